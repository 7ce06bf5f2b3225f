#include "CliRig.h"

#include "WaitFor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The radio window of a data file: file offsets equal image offsets.
std::string RadioWindow(const std::string& file) {
    return file.substr(16, 368);
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// kx40ctl in-process against kx40-radio-sim on a pseudo-terminal.
class RadioCommandsTest : public ::testing::Test {
protected:
    void StartSim(QStringList arguments) {
        arguments << "--dump" << QString::fromStdString(cli.Path("radio.bin"));
        sim.start(QStringLiteral(KX40_RADIO_SIM), arguments);
        ASSERT_TRUE(sim.waitForStarted());
        ASSERT_TRUE(WaitFor([&] { return sim.canReadLine(); }, 10000));
        device = sim.readLine().trimmed().toStdString();
    }
    // What the radio holds after its last session, as it dumps it.
    std::string Dumped() {
        WaitFor([&] { return cli.dir.Read("radio.bin").size() == 368; });
        return cli.dir.Read("radio.bin");
    }
    void ForgetDump() { std::filesystem::remove(cli.Path("radio.bin")); }
    void TearDown() override {
        sim.kill();
        sim.waitForFinished();
    }

    CliRig cli;
    QProcess sim;
    std::string device;
};

const std::string Fixture = KX40_TEST_DATA "/kx40_two_channels.dat";

} // namespace

TEST_F(RadioCommandsTest, ReadSavesTheRadioMemoryByteForByte) {
    StartSim({"--memory", QString::fromStdString(Fixture)});
    const auto run = cli({"read", "--port", device, "--out", cli.Path("read.dat")});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Out, "read KX-40(UHF), 400 - 470MHz into " + cli.Path("read.dat") + "\n");
    const std::string read = cli.dir.Read("read.dat");
    ASSERT_EQ(read.size(), 448u);
    EXPECT_EQ(RadioWindow(read), RadioWindow(Read(Fixture)));
    EXPECT_EQ(read.substr(384, 48), std::string(48, '\0'));

    const auto shown = cli({"show", cli.Path("read.dat")});
    EXPECT_TRUE(
        Contains(shown.Out, "\n1            446.00625     446.00625     67.0        D023N"));
}

TEST_F(RadioCommandsTest, WriteSendsTheFileAndVerifyFindsItThere) {
    StartSim({});
    ASSERT_EQ(cli({"new", "--band", "440-530MHz", "--out", cli.Path("plan.dat")}).Code, 0);
    cli.dir.Write("plan.csv", "Location,Frequency,Tone,cToneFreq\n1,446.00625,TSQL,71.9\n");
    ASSERT_EQ(cli({"import", cli.Path("plan.csv"), "--out", cli.Path("plan.dat"), "--base",
                   cli.Path("plan.dat")})
                  .Code,
              0);
    const auto written = cli({"write", "--port", device, cli.Path("plan.dat")});
    ASSERT_EQ(written.Code, 0) << written.Err;
    const std::string plan = RadioWindow(cli.dir.Read("plan.dat"));
    const std::string radio = Dumped();
    ASSERT_EQ(radio.size(), 368u);
    // Everything but the write time, which the write stamps.
    EXPECT_EQ(radio.substr(0, 352), plan.substr(0, 352));
    EXPECT_EQ(radio.substr(359), plan.substr(359));

    const auto verified = cli({"verify", "--port", device, cli.Path("plan.dat")});
    EXPECT_EQ(verified.Code, 0) << verified.Err;
    EXPECT_EQ(verified.Out, "the radio holds " + cli.Path("plan.dat") + "\n");

    const auto other = cli({"verify", "--port", device, Fixture});
    EXPECT_EQ(other.Code, 3);
    EXPECT_TRUE(Contains(other.Out, "\nChannel 2 RX Frequency: file 400.12500, radio (empty)\n"))
        << other.Out;
    EXPECT_TRUE(Contains(other.Err, "the radio differs from " + Fixture + " in ")) << other.Err;
}

TEST_F(RadioCommandsTest, VerifyJsonNamesTheDifferencesByChannelAndSetting) {
    StartSim({"--memory", QString::fromStdString(Fixture)});
    const auto same = cli({"verify", "--port", device, Fixture, "--json"});
    EXPECT_EQ(same.Code, 0) << same.Err;
    const QJsonObject agreed =
        QJsonDocument::fromJson(QByteArray::fromStdString(same.Out)).object();
    EXPECT_TRUE(agreed["same"].toBool());
    EXPECT_TRUE(agreed["differences"].toArray().isEmpty());

    ASSERT_EQ(cli({"new", "--band", "400-470MHz", "--out", cli.Path("new.dat")}).Code, 0);
    const auto other = cli({"verify", "--port", device, cli.Path("new.dat"), "--json"});
    EXPECT_EQ(other.Code, 3) << other.Err;
    const QJsonObject result =
        QJsonDocument::fromJson(QByteArray::fromStdString(other.Out)).object();
    EXPECT_FALSE(result["same"].toBool());
    EXPECT_EQ(result["port"].toString().toStdString(), device);
    bool channelNamed = false;
    bool settingNamed = false;
    for (const QJsonValue& value : result["differences"].toArray()) {
        const QJsonObject d = value.toObject();
        channelNamed |= d["part"] == "channel" && d["channel"] == 2 &&
                        d["name"] == "RX Frequency" && d["file"] == "" &&
                        d["radio"] == "400.12500" && d["address"] == 0x20;
        settingNamed |= d["part"] == "setting" && d["name"] == "RX Shape" && d["file"] == "OFF" &&
                        d["radio"] == "Type-1";
    }
    EXPECT_TRUE(channelNamed) << other.Out;
    EXPECT_TRUE(settingNamed) << other.Out;
}

TEST_F(RadioCommandsTest, AnotherModelIsRefusedUnlessForced) {
    StartSim({"--model", "ABCD"});
    const auto read = cli({"read", "--port", device, "--out", cli.Path("read.dat")});
    EXPECT_EQ(read.Code, 1);
    EXPECT_TRUE(Contains(read.Err, "model")) << read.Err;
    EXPECT_FALSE(cli.Exists("read.dat"));

    Dumped(); // the "E" that ends the read reaches the radio after the command
    ForgetDump();
    const auto refused = cli({"write", "--port", device, Fixture});
    EXPECT_EQ(refused.Code, 1);
    EXPECT_TRUE(Contains(refused.Err, "--force writes it anyway")) << refused.Err;
    // The radio dumps its memory at the end of every session, the refused one
    // too, and a dump of the failed read may still arrive late: what counts is
    // that the memory did not take the file.
    if (cli.Exists("radio.bin")) {
        EXPECT_NE(Dumped().substr(0, 0x30), RadioWindow(Read(Fixture)).substr(0, 0x30));
    }

    const auto forced = cli({"write", "--port", device, Fixture, "--force"});
    EXPECT_EQ(forced.Code, 0) << forced.Err;
    EXPECT_EQ(Dumped().substr(0x30, 16), RadioWindow(Read(Fixture)).substr(0x30, 16));
}

// A radio at the real line rate that sends a stray byte before the answer to
// the first block request, or 13 bytes that look like the next answers after
// its identification: the read passes over them.
TEST_F(RadioCommandsTest, StrayAndExtraBytesNeverShiftTheImageRead) {
    const QStringList faults[] = {
        {"--garbage-at", "4"},
        {"--extra-at", "2", "--extra", "06 57 00 08 08 06 55 50 57 5A 52 45 06"},
    };
    for (const QStringList& fault : faults) {
        SCOPED_TRACE(fault.join(' ').toStdString());
        StartSim(QStringList{"--paced", "--memory", QString::fromStdString(Fixture)} + fault);
        const auto run = cli({"read", "--port", device, "--out", cli.Path("read.dat")});
        ASSERT_EQ(run.Code, 0) << run.Err;
        EXPECT_EQ(RadioWindow(cli.dir.Read("read.dat")), RadioWindow(Read(Fixture)));
        TearDown();
    }
}

// A radio busy storing each block, and a duplicate acknowledge after the
// first block's: a block sent on the duplicate would be lost, so the write
// fails rather than report blocks the radio never took.
TEST_F(RadioCommandsTest, ALateDuplicateAcknowledgeNeverPassesForAWrittenBlock) {
    StartSim(
        {"--paced", "--write-time", "20", "--extra-at", "4", "--extra", "06", "--extra-gap", "8"});
    const auto run = cli({"write", "--port", device, Fixture});
    EXPECT_EQ(run.Code, 1) << run.Out;
    EXPECT_TRUE(Contains(run.Err, "does not answer")) << run.Err;
}

TEST_F(RadioCommandsTest, ARadioThatHangsUpForGoodFailsTheReadCleanly) {
    StartSim({"--hang-up-at", "20"});
    const auto read = cli({"read", "--port", device, "--out", cli.Path("read.dat")});
    EXPECT_EQ(read.Code, 1);
    // Whether the restart finds the device gone or its number already taken by
    // another terminal (tests run side by side) is up to the system.
    EXPECT_TRUE(Contains(read.Err, "cannot open the port: COM1 (" + device + ") is not there") ||
                Contains(read.Err, "cannot open the port: COM1 (" + device + ") is in use"))
        << read.Err;
    EXPECT_FALSE(cli.Exists("read.dat"));
}

TEST_F(RadioCommandsTest, ASilentRadioOrABadPortFailsAndSavesNothing) {
    StartSim({"--silent"});
    const auto silent = cli({"read", "--port", device, "--out", cli.Path("read.dat")});
    EXPECT_EQ(silent.Code, 1);
    EXPECT_TRUE(Contains(silent.Err, "the radio does not answer")) << silent.Err;

    const auto missing = cli({"read", "--port", "COM200", "--out", cli.Path("read.dat")});
    EXPECT_EQ(missing.Code, 1);
    EXPECT_TRUE(Contains(missing.Err, "cannot open the port")) << missing.Err;

    const auto bad = cli({"read", "--port", "ttyUSB0", "--out", cli.Path("read.dat")});
    EXPECT_EQ(bad.Code, 1);
    EXPECT_TRUE(Contains(bad.Err, "\"ttyUSB0\" is neither a port COM1 to COM256 nor a device"));
    EXPECT_FALSE(cli.Exists("read.dat"));
}

TEST_F(RadioCommandsTest, ANewPasswordTravelsScrambledInPlaceOfTheRadioPassword) {
    StartSim({"--memory", QString::fromStdString(Fixture)});
    const auto written = cli({"write", "--port", device, Fixture, "--new-password", "1234"});
    ASSERT_EQ(written.Code, 0) << written.Err;
    EXPECT_NE(Dumped().substr(0x148, 8), RadioWindow(Read(Fixture)).substr(0x148, 8));

    // A password the radio cannot hold as typed is a bad argument: nothing is sent.
    const std::string before = Dumped();
    for (const char* refused : {"中文", "ab-cd", "123456789"}) {
        const auto bad = cli({"write", "--port", device, Fixture, "--new-password", refused});
        EXPECT_EQ(bad.Code, 2) << refused;
        EXPECT_TRUE(Contains(bad.Err, "--new-password")) << bad.Err;
    }
    EXPECT_EQ(Dumped(), before);
}

TEST(ReportCommand, TheProgramWritesTheReportOfAFileWithoutADisplay) {
    CliRig cli;
    QProcess ctl;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    ctl.setProcessEnvironment(env);
    ctl.start(QStringLiteral(KX40CTL), {"report", QString::fromStdString(Fixture), "--pdf",
                                        QString::fromStdString(cli.Path("report.pdf"))});
    ASSERT_TRUE(ctl.waitForFinished(60000));
    EXPECT_EQ(ctl.exitCode(), 0) << ctl.readAllStandardError().toStdString();

    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {"-layout", QString::fromStdString(cli.Path("report.pdf")), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const std::string pages = text.readAllStandardOutput().toStdString();
    EXPECT_TRUE(Contains(pages, "446.00625")) << pages;
    EXPECT_TRUE(Contains(pages, "D754I")) << pages;
    // The tree's kx40ctl words the report from the language files of the
    // window program, English as shipped, and not the built-in texts.
    EXPECT_TRUE(Contains(pages, "Channel Information")) << pages;
    for (const char* builtIn : {"已启动", "已关闭", "信道"}) {
        EXPECT_FALSE(Contains(pages, builtIn)) << builtIn;
    }

    // A file that does not open: no report.
    EXPECT_EQ(cli({"report", cli.Path("none.dat"), "--pdf", cli.Path("none.pdf")}).Code, 1);
    EXPECT_FALSE(cli.Exists("none.pdf"));
}

TEST(ReportCommand, AFullDiskFailsTheReport) {
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty()) {
        GTEST_SKIP() << "mounting a small disk needs root and unshare";
    }
    CliRig cli;
    std::filesystem::create_directory(cli.Path("disk"));
    // A disk of one page in a mount namespace of its own.
    const std::string script = "mount -t tmpfs -o size=4k tmpfs '" + cli.Path("disk") + "' && '" +
                               KX40CTL + "' report '" + Fixture + "' --pdf '" +
                               cli.Path("disk/report.pdf") + "'; code=$?; ls -A '" +
                               cli.Path("disk") + "'; exit $code";
    QProcess ctl;
    ctl.start(QStringLiteral("unshare"), {"-m", "sh", "-c", QString::fromStdString(script)});
    ASSERT_TRUE(ctl.waitForFinished(60000));
    EXPECT_EQ(ctl.exitCode(), 1);
    EXPECT_EQ(ctl.readAllStandardOutput().toStdString(), "") << "files left on the disk";
    EXPECT_TRUE(Contains(ctl.readAllStandardError().toStdString(), "No space left on device"));
}

// Printed output that never arrives (stdout on a full disk) fails the
// command with a message, whatever prints it.
TEST(StandardOutput, AnOutputThatCannotBeWrittenFailsTheCommand) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    const std::vector<QStringList> commands = {
        {"show", QString::fromStdString(Fixture)},
        {"show", QString::fromStdString(Fixture), "--json"},
        {"export", QString::fromStdString(Fixture), "--csv", "-"},
        {"--help"},
        {"show", "--help"},
    };
    for (const QStringList& arguments : commands) {
        QProcess ctl;
        ctl.setStandardOutputFile(QStringLiteral("/dev/full"));
        ctl.start(QStringLiteral(KX40CTL), arguments);
        ASSERT_TRUE(ctl.waitForFinished(30000));
        const std::string err = ctl.readAllStandardError().toStdString();
        EXPECT_EQ(ctl.exitCode(), 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(err, "kx40ctl: Cannot write to the standard output.\n")
            << arguments.join(' ').toStdString();
    }
}
