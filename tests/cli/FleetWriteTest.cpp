/*
 * Tests writing one data file to several radios in one run. Each test starts simulator processes
 * on pseudo-terminals, each seeded with a new radio's memory and a chosen serial number. It then
 * runs the write command with one --port per radio and checks each simulator's memory dump and the
 * result table on stdout. The fixture owns the simulators until it is destroyed, and each Sim's
 * destructor kills its process.
 */
#include "link/QtScheduler.h"
#include "sim/PtyRadioLine.h"
#include "sim/VirtualRadio.h"

#include "CliRig.h"
#include "WaitFor.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

namespace {

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// Every write in these tests sends this two-channel data file.
const std::string Plan = KX40_TEST_DATA "/kx40_two_channels.dat";

// The columns of the table row of `port` but the seconds: port, model, serial
// number and result, whatever the widths of the columns.
std::vector<std::string> Row(const std::string& out, const std::string& port) {
    // Returns the fields of the first line that starts with the port and a space, or an empty
    // vector when no line does.
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(port + " ")) {
            continue;
        }
        std::vector<std::string> fields;
        // Columns stand two spaces apart at least; a field has single spaces.
        for (std::size_t at = 0; at < line.size();) {
            // For example, "a  b c  9s" splits into a, b c and 9s, and the seconds field 9s is
            // dropped afterwards.
            const std::size_t gap = line.find("  ", at);
            fields.push_back(line.substr(at, gap - at));
            // At the end of the line, find_first_not_of returns npos, which ends the loop.
            at = line.find_first_not_of(' ', gap == std::string::npos ? line.size() : gap);
        }
        // Drops the last field, the seconds column.
        fields.pop_back();
        return fields;
    }
    return {};
}

using Fields = std::vector<std::string>;

// One kx40-radio-sim on its pseudo-terminal, dumping its memory after every
// session.
struct Sim {
    QProcess process;
    std::string device;
    std::string dump;

    // Waiting after the kill keeps the process from outliving the test.
    ~Sim() {
        process.kill();
        process.waitForFinished();
    }
};

class FleetWriteTest : public ::testing::Test {
protected:
    // A radio whose memory is a new radio's with serial number `serial`.
    Sim& StartSim(const std::string& name, const std::string& serial, QStringList arguments = {}) {
        // new.dat is made once per fixture and seeds every simulator.
        if (!cli.Exists("new.dat")) {
            EXPECT_EQ(cli({"new", "--band", "400-470MHz", "--out", cli.Path("new.dat")}).Code, 0);
        }
        std::string memory = cli.dir.Read("new.dat");
        // The serial number is the 16 bytes at offset 352 of the data file, padded with spaces or
        // cut to 16. The dumped memory lacks the file's first 16 bytes, which puts it at offset
        // 336 there.
        memory.replace(352, 16, (serial + std::string(16, ' ')).substr(0, 16));
        cli.dir.Write(name + ".dat", memory);

        // Each Sim is held by unique_ptr, so the references handed out stay valid as more are
        // added.
        auto& sim = *sims.emplace_back(std::make_unique<Sim>());
        sim.dump = cli.Path(name + ".bin");
        arguments << "--memory" << QString::fromStdString(cli.Path(name + ".dat")) << "--dump"
                  << QString::fromStdString(sim.dump);
        sim.process.start(QStringLiteral(KX40_RADIO_SIM), arguments);
        EXPECT_TRUE(sim.process.waitForStarted());
        // The simulator's first output line is its device path, awaited for up to 10000 ms.
        EXPECT_TRUE(WaitFor([&] { return sim.process.canReadLine(); }, 10000));
        sim.device = sim.process.readLine().trimmed().toStdString();
        return sim;
    }
    // The memory a radio holds after its last session.
    std::string Dumped(const Sim& sim) {
        // Waits until the dump reaches the full 368 bytes, since the simulator writes it only
        // after a session.
        WaitFor([&] { return Read(sim.dump).size() == 368; });
        return Read(sim.dump);
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // What the plan puts into a radio, apart from the write time and the
    // serial number.
    static void ExpectPlan(const std::string& radio) {
        ASSERT_EQ(radio.size(), 368u);
        // The data file's memory starts at offset 16. Bytes 336 to 358 of the memory, the serial
        // number and the write time, are left out of the comparison.
        const std::string plan = Read(Plan).substr(16, 368);
        EXPECT_EQ(radio.substr(0, 336), plan.substr(0, 336));
        EXPECT_EQ(radio.substr(359), plan.substr(359));
    }
    static std::string Serial(const std::string& radio) { return radio.substr(336, 16); }

    CliRig cli;
    std::vector<std::unique_ptr<Sim>> sims;
};

} // namespace

TEST_F(FleetWriteTest, EveryRadioIsVerifiedKeepsItsSerialNumberAndGetsABackupOfItsOwn) {
    // c has a blank serial and d repeats a's, which exercises the naming of the backups.
    const Sim& a = StartSim("a", "SN-A1");
    const Sim& b = StartSim("b", "SN-B2");
    const Sim& c = StartSim("c", "");
    const Sim& d = StartSim("d", "SN-A1");
    const auto run =
        cli({"write", "--port", a.device, "--port", b.device, "--port", c.device, "--port",
             d.device, Plan, "--verify", "--keep-serial", "--backup", cli.Path("backups")});
    ASSERT_EQ(run.Code, 0) << run.Err;

    for (const auto& [sim, serial] :
         {std::pair{&a, "SN-A1"}, {&b, "SN-B2"}, {&c, ""}, {&d, "SN-A1"}}) {
        const std::string radio = Dumped(*sim);
        ExpectPlan(radio);
        // The expected serial is padded to 16 bytes, just as StartSim wrote it.
        EXPECT_EQ(Serial(radio), (serial + std::string(16, ' ')).substr(0, 16));
    }
    EXPECT_EQ(Row(run.Out, "port"), (Fields{"port", "model", "serial number", "result"}));
    // The table prints the serial with a space in place of the hyphen, and prints a blank serial
    // as -.
    EXPECT_EQ(Row(run.Out, a.device), (Fields{a.device, "KX-40(UHF)", "SN A1", "verified"}));
    EXPECT_EQ(Row(run.Out, b.device), (Fields{b.device, "KX-40(UHF)", "SN B2", "verified"}));
    EXPECT_EQ(Row(run.Out, c.device), (Fields{c.device, "KX-40(UHF)", "-", "verified"}));

    // One readable data file per radio, named after its serial number or,
    // without one, its port; each holds the radio as it was. A name already
    // taken gets a number.
    std::vector<std::string> backups;
    for (const auto& entry : std::filesystem::directory_iterator(cli.Path("backups")))
        backups.push_back(entry.path().filename().string());
    std::ranges::sort(backups);
    const std::string stamp = "_20261209-083810.dat";
    // A radio without a serial gets a backup named after the last element of its port path,
    // prefixed with pts_.
    const std::string port = "pts_" + c.device.substr(c.device.rfind('/') + 1);
    ASSERT_EQ(backups, (std::vector<std::string>{"SN_A1_20261209-083810-2.dat", "SN_A1" + stamp,
                                                 "SN_B2" + stamp, port + stamp}));
    const auto shown = cli({"show", cli.Path("backups/SN_B2" + stamp)});
    EXPECT_EQ(shown.Code, 0) << shown.Err;
    EXPECT_TRUE(Contains(shown.Out, "Serial number: SN B2\n")) << shown.Out;
    // The backup of a matches a's starting memory over bytes 16 to 303.
    EXPECT_EQ(Read(cli.Path("backups/SN_A1" + stamp)).substr(16, 288),
              cli.dir.Read("a.dat").substr(16, 288));
}

TEST_F(FleetWriteTest, ASilentRadioFailsAloneAndAPortNotNamedHearsNothing) {
    const Sim& a = StartSim("a", "SN-A1");
    // The silent simulator does not answer. --verbose makes a simulator print what it hears, which
    // lets the unnamed one show that it heard nothing.
    const Sim& silent = StartSim("s", "SN-S", {"--silent", "--verbose"});
    const Sim& b = StartSim("b", "SN-B2");
    Sim& unnamed = StartSim("u", "SN-U", {"--verbose"});
    const auto run =
        cli({"write", "--port", a.device, "--port", silent.device, "--port", b.device, Plan});
    // One failed radio makes the exit code 1, while the other two are still written.
    EXPECT_EQ(run.Code, 1);
    ExpectPlan(Dumped(a));
    ExpectPlan(Dumped(b));
    EXPECT_EQ(Row(run.Out, silent.device), (Fields{silent.device, "-", "-", "failed"})) << run.Out;
    // Without --keep-serial, b takes the plan's serial number.
    EXPECT_EQ(Row(run.Out, b.device), (Fields{b.device, "KX-40(UHF)", "KX40 0001", "written"}))
        << run.Out;
    EXPECT_TRUE(
        Contains(run.Err, "kx40ctl: " + silent.device + ": writing: the radio does not answer"))
        << run.Err;
    EXPECT_TRUE(Contains(run.Err, "kx40ctl: 1 of 3 radios were not written\n")) << run.Err;
    // The handshake goes to the ports named, and nowhere else.
    EXPECT_EQ(unnamed.process.readAllStandardOutput().toStdString(), "");
    // The unnamed simulator had no session, so it never wrote a dump.
    EXPECT_FALSE(std::filesystem::exists(unnamed.dump));
}

TEST_F(FleetWriteTest, APortNamedTwiceOrAFolderThatCannotBeMadeWritesNothing) {
    const Sim& a = StartSim("a", "SN-A1");
    // Maps COM7 to a's device in the settings file, so com7 resolves to a port already named, even
    // in lower case.
    cli.dir.Write("SysInfo.Ini", "[Ports]\nCOM7=" + a.device + "\n");
    const auto twice = cli({"write", "--port", a.device, "--port", "com7", Plan});
    EXPECT_EQ(twice.Code, 1);
    EXPECT_EQ(twice.Err, "kx40ctl: com7 names a port given before\n");

    cli.dir.Write("file", "");
    // A plain file stands where the backup folder should be made. The write is refused before any
    // radio is touched, so a never dumps.
    const auto noFolder = cli({"write", "--port", a.device, Plan, "--backup", cli.Path("file")});
    EXPECT_EQ(noFolder.Code, 1);
    EXPECT_TRUE(Contains(noFolder.Err, "cannot make the backup folder")) << noFolder.Err;
    EXPECT_FALSE(std::filesystem::exists(a.dump));
}

TEST_F(FleetWriteTest, ARadioThatDoesNotKeepTheWriteIsNamedWithItsDifferences) {
    // A radio in this process that loses channel 1's receive frequency
    // (446.12500 MHz instead) as soon as the write has ended.
    PtyRadioLine line;
    // A virtual radio inside this process on its own pseudo-terminal, so its memory can be changed
    // during the session.
    ASSERT_TRUE(line.Open());
    QtScheduler scheduler;
    VirtualRadio radio(scheduler, line);
    radio.SetModelCode("WZRE");
    line.SetReceiver([&radio](std::uint8_t byte) { radio.Receive(byte); });
    bool written = false;
    // On the first request that consists of the single byte E, four bytes at memory offset 16 are
    // overwritten, the change to channel 1 described above. Any later E requests leave the memory
    // alone.
    radio.SetOnRequest([&](const std::vector<std::uint8_t>& request) {
        if (request == std::vector<std::uint8_t>{'E'} && !written) {
            written = true;
            std::ranges::copy(std::array<std::uint8_t, 4>{0x00, 0x25, 0x61, 0x44},
                              radio.Memory().begin() + 16);
        }
    });
    const Sim& good = StartSim("a", "SN-A1");

    const auto run =
        cli({"write", "--port", line.DevicePath(), "--port", good.device, Plan, "--verify"});
    // Exit code 3 marks a verify that found differences, as the help text lists.
    EXPECT_EQ(run.Code, 3) << run.Err;
    EXPECT_EQ(Row(run.Out, line.DevicePath()),
              (Fields{line.DevicePath(), "KX-40(UHF)", "KX40 0001", "differs"}))
        << run.Out;
    EXPECT_EQ(Row(run.Out, good.device),
              (Fields{good.device, "KX-40(UHF)", "KX40 0001", "verified"}))
        << run.Out;
    // The difference is named on stdout with the value from the file and the value from the radio.
    EXPECT_TRUE(Contains(
        run.Out, line.DevicePath() + ": Channel 1 RX Frequency: file 446.00625, radio 446.12500\n"))
        << run.Out;
    EXPECT_TRUE(Contains(run.Err, "kx40ctl: 1 of 2 radios hold other data than " + Plan))
        << run.Err;
}
