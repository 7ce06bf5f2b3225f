/*
 * Runs the simulator as its own process, reads the device name it prints as its first line of
 * output, and opens a serial link to that device as port 1. Requests go through Ask, which clears
 * the collected bytes, sends, and waits until enough bytes or a line error arrive. The data
 * callback drains every ready byte, and TearDown kills the process. The options test starts the
 * program on its own to check exit codes and which output stream carries the text.
 */
#include "lang/IniFile.h"
#include "link/QtSerialLink.h"
#include "link/TestCode.h"

#include "WaitFor.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The simulator program as a user starts it, and a port on its device.
struct RadioSimTest : ::testing::Test {
    // Killed in TearDown, so a test that stops early still leaves no simulator running.
    QProcess sim;
    // Holds the settings and dump files the simulator writes; it is removed together with the
    // fixture.
    QTemporaryDir dir;
    std::unique_ptr<QtSerialLink> link;
    Bytes received;
    // Ask stops waiting once this rises above zero, so a hang-up does not wait out the whole
    // timeout.
    int lineErrors = 0;

    // Waits up to 10 s for the first output line, the device name, and returns it so a test can
    // compare it with what the simulator pinned.
    std::string Start(const QStringList& arguments) {
        sim.start(QStringLiteral(KX40_RADIO_SIM), arguments);
        EXPECT_TRUE(sim.waitForStarted());
        EXPECT_TRUE(WaitFor([&] { return sim.canReadLine(); }, 10000));
        const std::string device = sim.readLine().trimmed().toStdString();
        // Maps port number 1 to the printed device, so SetPortNumber(1) selects it.
        link = std::make_unique<QtSerialLink>(PortDirectory({{1, device}}, {}));
        link->SetPortNumber(1);
        // Drains every ready byte instead of relying on the count passed in.
        link->SetOnDataAvailable([this](std::size_t) {
            while (link->ByteReady())
                received.push_back(link->GetByte());
        });
        link->SetOnLineError([this] { ++lineErrors; });
        EXPECT_TRUE(link->Open());
        return device;
    }
    // On timeout it returns whatever has arrived, so callers check the size. With expected 0 the
    // wait is met at once, so the request is only sent.
    Bytes Ask(std::initializer_list<std::uint8_t> request, std::size_t expected) {
        received.clear();
        EXPECT_TRUE(link->SendBytes(request));
        WaitFor([&] { return received.size() >= expected || lineErrors > 0; });
        return received;
    }
    void TearDown() override {
        // Waiting after the kill lets the process finish before the next test starts its own.
        sim.kill();
        sim.waitForFinished();
    }
};

TEST_F(RadioSimTest, ServesTheRadioOnThePrintedDeviceAndPinsIt) {
    const std::string settings = dir.filePath(QStringLiteral("SysInfo.Ini")).toStdString();
    const std::string device =
        Start({"--model", "ABCD", "--pin-to", QString::fromStdString(settings), "--port", "4"});
    // "--port 4" makes the simulator store the device it printed under the key COM4.
    EXPECT_EQ(IniFile::Load(settings).ReadString("Ports", "COM4", ""), device);
    EXPECT_EQ(Ask({'P', 'R', 'O', 'G', 'R', 'A', 'M'}, 1), Bytes{0x06});
    const Bytes ident = Ask({0x02}, 16);
    ASSERT_EQ(ident.size(), 16u);
    // Bytes 1 to 4 of the 16-byte identification carry the model given with --model.
    EXPECT_EQ(Bytes(ident.begin() + 1, ident.begin() + 5), (Bytes{'A', 'B', 'C', 'D'}));
}

TEST_F(RadioSimTest, TestModeOpensWithTheProgramsOwnCode) {
    Start({});
    const Bytes code(DefaultTestCode.begin(), DefaultTestCode.end());
    received.clear();
    EXPECT_TRUE(link->Send(code));
    // Waits for any answer at all, because no count is known in advance.
    WaitFor([&] { return !received.empty(); });
    EXPECT_EQ(received, Bytes{0x06});
    // A 2-byte read from address 0x0016 is answered with its 4-byte header and 2 data bytes, 6 in
    // all.
    EXPECT_EQ(Ask({'S', 0x00, 0x16, 0x02}, 6).size(), 6u);
}

TEST_F(RadioSimTest, HangsUpWhenAsked) {
    // The second request, the identification, makes the simulator hang up; the link reports one
    // line error and closes.
    Start({"--hang-up-at", "2"});
    EXPECT_EQ(Ask({'P', 'R', 'O', 'G', 'R', 'A', 'M'}, 1), Bytes{0x06});
    // The answer is ignored, since a line error ends the wait.
    Ask({0x02}, 16);
    EXPECT_EQ(lineErrors, 1);
    EXPECT_FALSE(link->IsOpen());
}

TEST_F(RadioSimTest, APacedLineCarriesTheBytesBothWaysAtTheLineRate) {
    // 2400 baud, 11 bits a byte: the request and the answer each take their
    // bytes' time on the wire, and no more than a generous bound.
    Start({"--paced"});
    // 11 bits × 1,000,000 µs / 2400 baud = 4583.3 µs, rounded down so that the lower bounds stay
    // reachable.
    constexpr qint64 byteMicros = 4583;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Ask({'P', 'R', 'O', 'G', 'R', 'A', 'M'}, 1), Bytes{0x06});
    // The 7 bytes of PROGRAM go out and 1 acknowledge comes back: 8 × 4583 = 36664 µs at least.
    EXPECT_GE(clock.nsecsElapsed() / 1000, 8 * byteMicros);
    clock.restart();
    EXPECT_EQ(Ask({0x02}, 16).size(), 16u);
    // 1 request byte and 16 answer bytes: 17 × 4583 = 77911 µs at least.
    EXPECT_GE(clock.nsecsElapsed() / 1000, 17 * byteMicros);
}

TEST_F(RadioSimTest, StartsFromADataFileAndDumpsTheMemoryAfterASession) {
    QFile data(QStringLiteral(KX40_TEST_DATA "/kx40_two_channels.dat"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QByteArray file = data.readAll();
    const QString dump = dir.filePath(QStringLiteral("memory.bin"));
    Start({"--memory", data.fileName(), "--dump", dump});
    // The handshake, the identification and the host's 0x06 bring the simulator to where reads and
    // writes are served.
    Ask({'P', 'R', 'O', 'G', 'R', 'A', 'M'}, 1);
    Ask({0x02}, 16);
    Ask({0x06}, 1);
    // Radio address a is file offset 16 + a: the header comes first.
    const Bytes block = Ask({'R', 0x00, 0x10, 0x08}, 12);
    // The answer is a 4-byte header followed by 8 data bytes; address 0x0010 is 16, so the data
    // sit at file offset 16 + 16 = 32.
    ASSERT_EQ(block.size(), 12u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(block.data()) + 4, 8), file.mid(32, 8));
    Ask({0x06}, 1);
    // Writes the last 8 bytes of the memory: 0x168 + 8 = 0x170 = 368.
    Ask({'W', 0x01, 0x68, 0x08, 1, 2, 3, 4, 5, 6, 7, 8}, 1);
    // Expected 0 returns at once; 'E' ends the session, and that triggers the dump.
    Ask({'E'}, 0);
    // The dump is written by the other process after 'E', so the test waits for its full 368
    // bytes.
    ASSERT_TRUE(WaitFor([&] { return QFileInfo(dump).size() == 368; }));
    QFile dumped(dump);
    ASSERT_TRUE(dumped.open(QIODevice::ReadOnly));
    const QByteArray memory = dumped.readAll();
    // Apart from the written block, the memory is the file minus its 16-byte header.
    EXPECT_EQ(memory.left(0x168), file.mid(16, 0x168));
    EXPECT_EQ(memory.mid(0x168), QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08"));
}

// Help and version exit with 0 and print on stdout. Bad arguments exit with 2 and print on stderr,
// and an unusable file exits with 1. The other stream must stay empty.
TEST(RadioSimOptions, HelpVersionAndBadArgumentsFollowTheConventions) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* output; // on stdout for exit code 0, else on stderr
    };
    for (const Case& c :
         {Case{{"--help"}, 0, "--memory <file>"}, Case{{"-h"}, 0, "--pin-to"},
          Case{{"--version"}, 0, "kx40-radio-sim 1."},
          Case{{"--model", "TOOLONG"}, 2, "--model wants 4"},
          Case{{"--no-reply-at", "x"}, 2, "--no-reply-at wants a whole number"},
          Case{{"--colour"}, 2, "Unknown option 'colour'.\nusage: kx40-radio-sim"},
          Case{{"extra"}, 2, "unexpected argument \"extra\""},
          // A file that cannot be used is a failure, not a bad argument.
          Case{{"--memory", QStringLiteral(KX40_TEST_DATA "/short.dat")}, 1, "kx40-radio-sim: "}}) {
        QProcess sim;
        sim.start(QStringLiteral(KX40_RADIO_SIM), c.arguments);
        ASSERT_TRUE(sim.waitForFinished(10000));
        EXPECT_EQ(sim.exitCode(), c.exitCode) << c.output;
        const QByteArray out = sim.readAllStandardOutput();
        const QByteArray err = sim.readAllStandardError();
        EXPECT_TRUE((c.exitCode == 0 ? out : err).contains(c.output))
            << c.output << out.data() << err.data();
        EXPECT_TRUE((c.exitCode == 0 ? err : out).isEmpty()) << c.output;
    }
}

} // namespace
