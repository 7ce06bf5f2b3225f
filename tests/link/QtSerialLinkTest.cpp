/*
 * Tests QtSerialLink against a VirtualRadio on a pseudo-terminal. The radio runs on a QtScheduler,
 * so both ends trade bytes on the real event loop, and each check waits with WaitFor. The fixture
 * pins the terminal as COM3 at 2400 baud 8N2. It collects every byte the link delivers and counts
 * line errors through the link's callbacks. The tests cover a round trip, a hang-up, exclusive
 * opening and port listing, why an open fails, and QSerialPort's own error texts.
 */
#include "link/QtSerialLink.h"
#include "lang/ProgramTexts.h"
#include "lang/QtLocale.h"
#include "link/QtScheduler.h"
#include "link/SystemPorts.h"
#include "sim/PtyRadioLine.h"
#include "sim/VirtualRadio.h"

#include "EnglishWords.h"
#include "WaitFor.h"

#include <QSerialPort>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A virtual radio on a pseudo-terminal, pinned as COM3, and a port to it.
struct QtSerialLinkTest : ::testing::Test {
    PtyRadioLine line;
    QtScheduler radioScheduler;
    VirtualRadio radio{radioScheduler, line};
    std::unique_ptr<QtSerialLink> link;
    Bytes received;
    int lineErrors = 0;

    void SetUp() override {
        ASSERT_TRUE(line.Open());
        // Whatever the link writes to the terminal reaches the radio byte by byte.
        line.SetReceiver([this](std::uint8_t byte) { radio.Receive(byte); });
        radio.SetModelCode("WZRE");
        link = MakeLink();
        // Each notification must report at least one byte, and the handler drains every ready
        // byte, so nothing is left waiting for a later notification.
        link->SetOnDataAvailable([this](std::size_t count) {
            EXPECT_GT(count, 0u);
            while (link->ByteReady())
                received.push_back(link->GetByte());
        });
        link->SetOnLineError([this] { ++lineErrors; });
    }
    std::unique_ptr<QtSerialLink> MakeLink() {
        // The directory holds only the pin and no found devices, so COM3 is the only number this
        // link can open.
        auto made = std::make_unique<QtSerialLink>(PortDirectory({{3, line.DevicePath()}}, {}));
        made->SetPortNumber(3);
        made->SetBaud(2400);
        made->SetParity(Parity::None);
        made->SetDataBits(8);
        made->SetStopBits(2);
        return made;
    }
};

TEST_F(QtSerialLinkTest, RoundTripAt2400Baud8N2) {
    ASSERT_TRUE(link->Open());
    ASSERT_TRUE(link->SendBytes({'P', 'R', 'O', 'G', 'R', 'A', 'M'}));
    // The radio answers "PROGRAM" with a single 06.
    ASSERT_TRUE(WaitFor([&] { return received.size() == 1; }));
    EXPECT_EQ(received, Bytes{0x06});
    received.clear();
    ASSERT_TRUE(link->SendBytes({0x02}));
    ASSERT_TRUE(WaitFor([&] { return received.size() >= 16; }));
    // The model code starts one byte into the reply to 0x02.
    EXPECT_EQ(Bytes(received.begin() + 1, received.begin() + 5), (Bytes{'W', 'Z', 'R', 'E'}));
    // The radio has seen 8 bytes: the 7 of "PROGRAM" and the 0x02.
    EXPECT_EQ(radio.Received().size(), 8u);
    EXPECT_TRUE(WaitFor([&] { return link->OutputQueued() == 0; }));
    EXPECT_EQ(lineErrors, 0);
}

TEST_F(QtSerialLinkTest, HangUpIsOneLineErrorAndClosesThePort) {
    ASSERT_TRUE(link->Open());
    line.HangUp();
    ASSERT_TRUE(WaitFor([&] { return lineErrors > 0; }));
    EXPECT_FALSE(link->IsOpen());
    // The 100 ms wait gives any further line error time to arrive, so the count below shows a
    // hang-up gives exactly one.
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(lineErrors, 1);
    EXPECT_FALSE(link->SendBytes({0x02}));
}

TEST_F(QtSerialLinkTest, APortHeldOpenIsInUseAndNotListed) {
    ASSERT_TRUE(link->Open());
    auto second = MakeLink();
    // A second link on the same device is refused while the first holds it, and the port is left
    // out of the listing until it is closed.
    const auto refused = second->Open();
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().Reason.find("in use"), std::string::npos) << refused.error().Reason;
    EXPECT_FALSE(CanOpenExclusively(line.DevicePath()));
    std::vector<std::string> listed;
    EnumerateSystemPorts(&listed, {{3, line.DevicePath()}});
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "COM3"), 0);
    link->Close();
    EXPECT_TRUE(CanOpenExclusively(line.DevicePath()));
    listed.clear();
    EnumerateSystemPorts(&listed, {{3, line.DevicePath()}});
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "COM3"), 1);
    EXPECT_TRUE(second->Open());
}

TEST_F(QtSerialLinkTest, OpenFailuresSayWhy) {
    link->SetPortNumber(9);
    const auto unknown = link->Open();
    ASSERT_FALSE(unknown);
    EXPECT_NE(unknown.error().Reason.find("No serial device is known as COM9"), std::string::npos);
    // A pin to a path that does not exist fails with a reason that names that path.
    QtSerialLink gone(PortDirectory({{4, "/dev/kx40-no-such-device"}}, {}));
    gone.SetPortNumber(4);
    const auto missing = gone.Open();
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().Reason.find("/dev/kx40-no-such-device"), std::string::npos);
}

// The serial port's own reasons for a failure follow the language of the
// windows.
TEST_F(QtSerialLinkTest, TheSerialPortsOwnReasonsSpeakTheUsersLanguage) {
    TProgramTexts chinese;
    chinese.Load(KX40_LANG_DIR, "Chinese");
    // The Qt locale follows the loaded texts; it is set back to the built-in texts before
    // checking, so later tests run with the built-in texts.
    UseQtLocale(chinese);
    QSerialPort port(QString::fromStdString(line.DevicePath()));
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    // Opening the same QSerialPort again while it is open fails, which leaves a Qt-made
    // errorString to check.
    EXPECT_FALSE(port.open(QIODevice::ReadWrite));
    const std::string reason = port.errorString().toStdString();
    UseQtLocale(BuiltInTexts());
    // EnglishWords is expected to find no English word in the reason.
    EXPECT_EQ(EnglishWords(reason), std::vector<std::string>{}) << reason;
}

} // namespace
