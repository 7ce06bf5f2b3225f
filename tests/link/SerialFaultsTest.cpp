#include "app/Maindb.h"
#include "link/QtScheduler.h"
#include "link/QtSerialLink.h"
#include "link/RadioReader.h"
#include "link/RadioWriter.h"
#include "link/TestCode.h"
#include "link/TestFrm.h"
#include "sim/PtyRadioLine.h"
#include "sim/VirtualRadio.h"

#include "LineFaultCases.h"
#include "ProgramRig.h"
#include "TempDir.h"
#include "WaitFor.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A virtual radio on a pseudo-terminal of its own, with its own timers.
struct PtyRadio {
    PtyRadioLine line;
    QtScheduler scheduler;
    VirtualRadio radio{scheduler, line};

    explicit PtyRadio(const RadioFaults& faults = {}) {
        EXPECT_TRUE(line.Open());
        line.SetReceiver([this](std::uint8_t byte) { radio.Receive(byte); });
        radio.SetModelCode("WZRE");
        radio.SetTestCode(std::string(DefaultTestCode));
        radio.Faults() = faults;
        const auto memory = ProgramRig::PatternMemory();
        std::copy(memory.begin(), memory.end(), radio.Memory().begin());
    }
    Bytes Memory() { return {radio.Memory().begin(), radio.Memory().end()}; }
};

// The program's side: a data module on COM3, the real serial link to
// `device` and an engine on it, with what the engine reported.
struct PcSide {
    TempDir tmp;
    TfMaindb db{tmp.Dir()};
    QtSerialLink link;
    QtScheduler scheduler;
    std::unique_ptr<ProgramSession> engine;
    std::vector<LinkMessage> messages;
    std::vector<std::string> reasons;
    bool closeRequested = false;

    PcSide(const std::string& device, bool write) : link(PortDirectory({{3, device}}, {})) {
        EXPECT_TRUE(db.CompleteStartup({0xEA, 0x07, 1, 2, 3, 4, 5}));
        db.All.ComPort = "COM3";
        LinkEvents events;
        events.Message = [this](LinkMessage message, const std::string& reason) {
            messages.push_back(message);
            reasons.push_back(reason);
        };
        events.CloseRequest = [this] { closeRequested = true; };
        // No radio here is of another model: being asked is a failure too.
        events.AskForce = [this] {
            messages.push_back(LinkMessage::ModError);
            reasons.push_back("asked whether to write anyway");
            return false;
        };
        if (write) {
            const auto memory = ProgramRig::PatternMemory();
            std::copy(memory.begin(), memory.end(), db.All.Image.begin() + 16);
            engine = std::make_unique<RadioWriter>(db, link, scheduler, events, nullptr);
        } else {
            engine = std::make_unique<RadioReader>(db, link, scheduler, events);
        }
    }
    // Opens the port as the dialog does when it shows, then presses Ok.
    void Start() {
        engine->Open();
        ASSERT_TRUE(WaitFor([&] { return link.IsOpen(); }));
        engine->Start();
    }
    bool Finished() const { return !messages.empty(); }
    Bytes Window() const { return {db.All.Image.begin() + 16, db.All.Image.begin() + 384}; }
};

// The table of line faults through QSerialPort on pseudo-terminals, all
// cases at once (each on its own line), so that the whole table takes about
// as long as one transfer at the line rate.
TEST(SerialFaults, StrayAndExtraBytesNeverGiveAWrongImageOrAFalseSuccess) {
    const auto cases = LineFaultCases();
    std::vector<std::unique_ptr<PtyRadio>> radios;
    std::vector<std::unique_ptr<PcSide>> pcs;
    std::vector<ImageBytes> before;
    for (const auto& c : cases) {
        radios.push_back(std::make_unique<PtyRadio>(c.Faults));
        if (c.Write)
            std::fill_n(radios.back()->radio.Memory().begin(), 368, 0xEE);
        pcs.push_back(std::make_unique<PcSide>(radios.back()->line.DevicePath(), c.Write));
        before.push_back(pcs.back()->db.All.Image);
    }
    for (auto& pc : pcs)
        pc->Start();
    ASSERT_TRUE(WaitFor(
        [&] {
            return std::all_of(pcs.begin(), pcs.end(), [](auto& pc) { return pc->Finished(); });
        },
        60'000));

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        const PcSide& pc = *pcs[i];
        ASSERT_EQ(pc.messages.size(), 1u);
        const LinkMessage success = cases[i].Write ? LinkMessage::WriteOk : LinkMessage::ReadOk;
        if (pc.messages[0] == success) {
            EXPECT_EQ(pc.Window(), radios[i]->Memory());
        } else {
            EXPECT_EQ(pc.messages[0], LinkMessage::ComError);
            if (!cases[i].Write) {
                EXPECT_EQ(pc.db.All.Image, before[i]);
            }
        }
    }
}

// Points the device path `device` at `target`, as a cable pulled and plugged
// in again comes back under the same name.
void PointTo(const std::string& device, const std::string& target) {
    const std::string fresh = device + ".new";
    std::filesystem::create_symlink(target, fresh);
    std::filesystem::rename(fresh, device);
}

// A device path that can be pointed at another pseudo-terminal; behind it a
// radio that hangs up at the 20th request, and a read started on it.
struct ReplugTest : ::testing::Test {
    TempDir tmp;
    std::string device = tmp.Path("ttyKX40");
    std::unique_ptr<PtyRadio> first = std::make_unique<PtyRadio>(RadioFaults{.HangUpAt = 20});
    PcSide pc{device, false};
    ImageBytes before = pc.db.All.Image;

    void SetUp() override {
        PointTo(device, first->line.DevicePath());
        pc.Start();
    }
};

TEST_F(ReplugTest, AReadSurvivesAHangUpWhenTheDeviceComesBack) {
    // The radio goes; a moment later it is back where it was.
    ASSERT_TRUE(WaitFor([&] { return first->radio.HungUp(); }));
    PtyRadio second;
    PointTo(device, second.line.DevicePath());
    ASSERT_TRUE(WaitFor([&] { return pc.Finished(); }, 30'000));

    EXPECT_EQ(pc.messages, std::vector<LinkMessage>{LinkMessage::ReadOk});
    EXPECT_EQ(pc.Window(), second.Memory());
    EXPECT_TRUE(static_cast<RadioReader&>(*pc.engine).ReadDone());
    EXPECT_NE(pc.db.All.Image, before);
    EXPECT_TRUE(WaitFor([&] { return second.radio.Requests().size() == 3u + 2 * 46 + 1; }))
        << "one whole read, then E";
}

TEST_F(ReplugTest, ASecondHangUpEndsTheReadWithComError) {
    ASSERT_TRUE(WaitFor([&] { return first->radio.HungUp(); }));
    PtyRadio second(RadioFaults{.HangUpAt = 10});
    PointTo(device, second.line.DevicePath());
    ASSERT_TRUE(WaitFor([&] { return pc.Finished(); }, 30'000));

    EXPECT_TRUE(second.radio.HungUp());
    EXPECT_EQ(pc.messages, std::vector<LinkMessage>{LinkMessage::ComError});
    ASSERT_TRUE(WaitFor([&] { return pc.closeRequested; }));
    EXPECT_EQ(pc.db.All.Image, before);
    EXPECT_FALSE(pc.db.All.Modified);
}

TEST_F(ReplugTest, AReadFailsCleanlyWhenTheDeviceIsGoneForGood) {
    // Unplugged, the device leaves its name behind.
    ASSERT_TRUE(WaitFor([&] { return first->radio.HungUp(); }));
    std::filesystem::remove(device);
    ASSERT_TRUE(WaitFor([&] { return pc.Finished(); }, 30'000));

    EXPECT_EQ(pc.messages, std::vector<LinkMessage>{LinkMessage::LPortError});
    EXPECT_NE(pc.reasons[0].find("is not there"), std::string::npos) << pc.reasons[0];
    ASSERT_TRUE(WaitFor([&] { return pc.closeRequested; }));
    EXPECT_EQ(pc.db.All.Image, before);
    EXPECT_FALSE(pc.db.All.Modified);
    EXPECT_FALSE(pc.link.IsOpen());
}

// The power test on line through the real serial link: a radio that goes
// away while the dialog waits for the user, or while a step waits for its
// reply, and comes back at the same path before the user presses Retry.
TEST(SerialFaults, APowerTestLineThatDropsIsShownAndRetryGoesOnlineAgain) {
    for (const bool duringStep : {false, true}) {
        SCOPED_TRACE(duringStep ? "during a step" : "while idle");
        TempDir tmp;
        const std::string device = tmp.Path("ttyKX40");
        auto first = std::make_unique<PtyRadio>();
        PtyRadio second;
        PointTo(device, first->line.DevicePath());
        TfMaindb db(tmp.Dir());
        ASSERT_TRUE(db.CompleteStartup({0xEA, 0x07, 1, 2, 3, 4, 5}));
        db.All.ComPort = "COM3";
        QtSerialLink link(PortDirectory({{3, device}}, {}));
        QtScheduler scheduler;
        TfTestFrm form(db, link, scheduler);
        // What the dialog shows while it asks; the radio is back before the
        // user answers.
        std::vector<std::string> asked;
        std::string statusWhileAsked;
        db.MessageBox = [&](const std::string&, const std::string& text, int style) {
            asked.push_back(text);
            statusWhileAsked = form.lbPort->text().toStdString();
            PointTo(device, second.line.DevicePath());
            return style == MsgRetryCancel ? IdRetry : IdOk;
        };
        form.show();
        QTest::mouseClick(form.btnTx, Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return form.btnPtt->isEnabled(); }, 10'000));
        if (duringStep) {
            first->radio.Faults().Silent = true;
            QTest::mouseClick(form.btnPtt, Qt::LeftButton);
            ASSERT_TRUE(WaitFor([&] {
                return !first->radio.Requests().empty() &&
                       first->radio.Requests().back()[0] == 0x05;
            }));
        }
        first.reset();

        ASSERT_TRUE(WaitFor([&] { return !asked.empty(); }, 10'000));
        EXPECT_EQ(asked, std::vector<std::string>{db.Language.ComError});
        EXPECT_EQ(statusWhileAsked, "    COM:Close");
        ASSERT_TRUE(WaitFor([&] { return form.btnPtt->isEnabled(); }, 10'000));
        EXPECT_EQ(second.radio.CurrentMode(), VirtualRadio::Mode::Test);
        EXPECT_EQ(form.lbPort->text().toStdString(), " COM:    " + db.Language.Open);
        EXPECT_TRUE(form.pMain->isEnabled());
        EXPECT_EQ(asked.size(), 1u);
        // On line again, the transmitter keys on the radio that came back.
        QTest::mouseClick(form.btnPtt, Qt::LeftButton);
        EXPECT_TRUE(WaitFor([&] { return second.radio.PttOn(); }));
        form.reject();
    }
}

} // namespace
