#include "app/Maindb.h"
#include "link/QtScheduler.h"
#include "link/QtSerialLink.h"
#include "link/RadioReader.h"
#include "link/RadioWriter.h"
#include "sim/PtyRadioLine.h"
#include "sim/VirtualRadio.h"

#include "LineFaultCases.h"
#include "ProgramRig.h"
#include "TempDir.h"
#include "WaitFor.h"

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

// A device path that can be pointed at another pseudo-terminal, as a cable
// pulled and plugged in again comes back under the same name; behind it a
// radio that hangs up at the 20th request, and a read started on it.
struct ReplugTest : ::testing::Test {
    TempDir tmp;
    std::string device = tmp.Path("ttyKX40");
    std::unique_ptr<PtyRadio> first = std::make_unique<PtyRadio>(RadioFaults{.HangUpAt = 20});
    PcSide pc{device, false};
    ImageBytes before = pc.db.All.Image;

    void SetUp() override {
        PointTo(first->line.DevicePath());
        pc.Start();
    }
    void PointTo(const std::string& target) {
        const std::string fresh = device + ".new";
        std::filesystem::create_symlink(target, fresh);
        std::filesystem::rename(fresh, device);
    }
};

TEST_F(ReplugTest, AReadSurvivesAHangUpWhenTheDeviceComesBack) {
    // The radio goes; a moment later it is back where it was.
    ASSERT_TRUE(WaitFor([&] { return first->radio.HungUp(); }));
    PtyRadio second;
    PointTo(second.line.DevicePath());
    ASSERT_TRUE(WaitFor([&] { return pc.Finished(); }, 30'000));

    EXPECT_EQ(pc.messages, std::vector<LinkMessage>{LinkMessage::ReadOk});
    EXPECT_EQ(pc.Window(), second.Memory());
    EXPECT_TRUE(static_cast<RadioReader&>(*pc.engine).ReadDone());
    EXPECT_NE(pc.db.All.Image, before);
    EXPECT_TRUE(WaitFor([&] { return second.radio.Requests().size() == 3u + 2 * 46 + 1; }))
        << "one whole read, then E";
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

} // namespace
