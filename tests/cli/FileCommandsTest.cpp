/*
 * Tests the file commands new, show, export and import end to end through CliRig, writing outputs
 * into its temporary folder. The tests cover the bytes of a new data file, the text that show
 * prints, the CSV round trip between data files, the strict and --fit import modes, and how bad
 * arguments, failing inputs and FIFOs are handled. Several tests also check that a failed command
 * leaves existing outputs byte for byte as they were and creates no new file.
 */
#include "CliRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(FileCommands, NewThenShowPrintsModelBandAndTheChannelGrid) {
    CliRig cli;
    // The band is given in lower case and without spaces, and it still matches 440 - 530MHz.
    ASSERT_EQ(cli({"new", "--band", "440-530mhz", "--out", cli.Path("a.dat")}).Code, 0);
    const std::string file = cli.dir.Read("a.dat");
    // A new data file is 448 bytes long and opens with P followed by the model code WZRE.
    ASSERT_EQ(file.size(), 448u);
    EXPECT_EQ(file.substr(0, 5), "PWZRE");
    EXPECT_EQ(static_cast<unsigned char>(file[341]), 249); // band code of 440 - 530

    const auto shown = cli({"show", cli.Path("a.dat")});
    ASSERT_EQ(shown.Code, 0) << shown.Err;
    EXPECT_TRUE(Contains(shown.Out, "Model: KX-40(UHF)\nBand: 440 - 530MHz\n")) << shown.Out;
    EXPECT_TRUE(Contains(shown.Out, "\nChannel No.  RX Frequency  TX Frequency  QT/DQT Dec"))
        << shown.Out;
    // An unprogrammed channel prints only its number, so a bare 16 on its own line shows the grid
    // runs to channel 16.
    EXPECT_TRUE(Contains(shown.Out, "\n16\n")) << shown.Out;
    EXPECT_TRUE(shown.Err.empty());
}

TEST(FileCommands, ShowPrintsIdentitySettingsAndChannelsOfAFile) {
    CliRig cli;
    const auto shown = cli({"show", KX40_TEST_DATA "/kx40_two_channels.dat"});
    ASSERT_EQ(shown.Code, 0) << shown.Err;
    // The labels are padded to one column width, so the exact spacing is part of each check.
    for (const std::string_view line :
         {"\nSerial number: KX40 0001\nWrite time: 2026-12-09 08:38:10\n",
          "\nFunction settings\n  Voice:                 On\n", "\n  VOX Gain Level:        6\n",
          "\n  TX Time Out:           180\n",
          "\n2            400.12500     400.12500     D754I       None        Low       Narrow  "
          "Yes"}) {
        EXPECT_TRUE(Contains(shown.Out, line)) << line << "\n" << shown.Out;
    }
}

TEST(FileCommands, ExportAndImportCarryTheChannelPlanBetweenDataFiles) {
    CliRig cli;
    ASSERT_EQ(cli({"new", "--band", "400 - 470MHz", "--out", cli.Path("base.dat")}).Code, 0);
    // Only seven columns are given. Row 2 sets a + duplex with a 5 MHz offset, and row 16 gives a
    // frequency off the raster with every other field empty.
    cli.dir.Write("plan.csv", "Location,Frequency,Duplex,Offset,Tone,rToneFreq,Power\n"
                              "2,446.00625,+,5,Tone,67.0,Low\n"
                              "16,460.003,,,,,High\n");
    const auto imported = cli({"import", cli.Path("plan.csv"), "--out", cli.Path("plan.dat"),
                               "--base", cli.Path("base.dat")});
    ASSERT_EQ(imported.Code, 0) << imported.Err;
    // The off-raster frequency is only a warning: 460.003 is stored as 460.00000, both rows still
    // count as imported, and the exit code stays 0.
    EXPECT_EQ(imported.Err, "kx40ctl: warning: " + cli.Path("plan.csv") +
                                ": Line 3: the frequency 460.00300 MHz is off the channel raster; "
                                "stored as 460.00000 MHz.\n");
    EXPECT_EQ(imported.Out, cli.Path("plan.csv") + ": 2 channels imported\n");

    const auto shown = cli({"show", cli.Path("plan.dat")});
    // The transmit frequency is the receive one plus the offset, 446.00625 + 5 = 451.00625. The
    // 67.0 tone appears in the column after None.
    EXPECT_TRUE(Contains(shown.Out,
                         "\n2            446.00625     451.00625     None        67.0        Low "))
        << shown.Out;

    ASSERT_EQ(cli({"export", cli.Path("plan.dat"), "--csv", cli.Path("out.csv")}).Code, 0);
    const std::string csv = cli.dir.Read("out.csv");
    // Export writes every column, not just the seven that were imported, with frequencies and
    // offsets to six decimals.
    EXPECT_TRUE(Contains(csv, "\n2,,446.006250,+,5.000000,Tone,67.0,88.5,023,NN,023,Tone->Tone,FM,"
                              "6.25,S,1.0W,,,,,,No,No,No\n"))
        << csv;
    // Channel 16 comes out at the stored 460.000000, with no duplex and a zero offset.
    EXPECT_TRUE(Contains(csv, "\n16,,460.000000,,0.000000,,")) << csv;

    // Back in, the same plan gives the same file, apart from the save time.
    ASSERT_EQ(cli({"import", cli.Path("out.csv"), "--out", cli.Path("again.dat"), "--base",
                   cli.Path("plan.dat")})
                  .Code,
              0);
    // The second import uses plan.dat as its base and must reproduce it byte for byte.
    EXPECT_EQ(cli.dir.Read("again.dat"), cli.dir.Read("plan.dat"));
}

TEST(FileCommands, ImportFitsAMixedPlanOrListsEveryErrorOfIt) {
    CliRig cli;
    // mixed_plan.csv holds rows this radio cannot take, so without --fit each of them is an error.
    const std::string plan = KX40_TEST_DATA "/csv/mixed_plan.csv";
    const auto strict = cli({"import", plan, "--out", cli.Path("plan.dat")});
    // Strict import lists every error, not just the first, exits with 1 and writes no file.
    EXPECT_EQ(strict.Code, 1);
    EXPECT_TRUE(strict.Out.empty());
    EXPECT_TRUE(Contains(strict.Err, "kx40ctl: " + plan + ": Line 6: the Mode \"DMR\" is not"));
    EXPECT_TRUE(Contains(strict.Err, "kx40ctl: " + plan + ": Line 28: the location \"27\""));
    EXPECT_FALSE(cli.Exists("plan.dat"));

    // --fit skips the unfit rows and imports the rest. The summary counts the skipped rows by
    // reason: 3+1+1+1+1+1+1+2 = 11.
    const auto fit = cli({"import", plan, "--out", cli.Path("plan.dat"), "--fit"});
    ASSERT_EQ(fit.Code, 0) << fit.Err;
    EXPECT_EQ(fit.Out, plan +
                           ": 16 channels imported, 11 rows skipped: 3 outside 300\u2013650 MHz, "
                           "1 DMR, 1 DN, 1 AM, 1 USB, 1 reverse squelch, 1 unusable tone, "
                           "2 no room\n");
    EXPECT_TRUE(Contains(fit.Err, "kx40ctl: warning: " + plan +
                                      ": Line 28: skipped: no channel is left for it.\n"));
    const auto shown = cli({"show", cli.Path("plan.dat")});
    // The fitted rows fill channels up to and including 16.
    EXPECT_TRUE(Contains(shown.Out, "\n16           433.60000     433.60000 ")) << shown.Out;

    // Nothing fits: an error with the reasons, and the old file stays.
    cli.dir.Write("vhf.csv", "Location,Frequency\n1,146.52\n");
    // The output of the fitted import is saved to show that a failed import does not overwrite it.
    const std::string before = cli.dir.Read("plan.dat");
    const auto none = cli({"import", cli.Path("vhf.csv"), "--out", cli.Path("plan.dat"), "--fit"});
    EXPECT_EQ(none.Code, 1);
    // Stderr holds the warning for the one row, an error that nothing fits, and a summary of zero
    // channels imported, and the exit code is 1.
    EXPECT_EQ(none.Err, "kx40ctl: warning: " + cli.Path("vhf.csv") +
                            ": Line 2: skipped: the frequency \"146.52\" is outside the radio's "
                            "limits 300.00000 to 650.00000 MHz.\nkx40ctl: " +
                            cli.Path("vhf.csv") +
                            ": No row fits this radio.\nkx40ctl: " + cli.Path("vhf.csv") +
                            ": No channel imported, 1 row skipped: 1 outside 300\u2013650 MHz\n");
    EXPECT_EQ(cli.dir.Read("plan.dat"), before);
}

TEST(FileCommands, ImportKeepsTheChannelBitsOfTheBaseThatTheCsvDoesNotCarry) {
    CliRig cli;
    std::ifstream in(KX40_TEST_DATA "/kx40_two_channels.dat", std::ios::binary);
    std::string base{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The mask 0x7D clears bits 7 and 1 of this byte and keeps the other six.
    base[16 + 16 * 2 + 12] = static_cast<char>(base[16 + 16 * 2 + 12] & 0x7D); // bits 7 and 1
    cli.dir.Write("base.dat", base);
    ASSERT_EQ(cli({"export", cli.Path("base.dat"), "--csv", cli.Path("plan.csv")}).Code, 0);
    const auto imported = cli({"import", cli.Path("plan.csv"), "--out", cli.Path("again.dat"),
                               "--base", cli.Path("base.dat")});
    ASSERT_EQ(imported.Code, 0) << imported.Err;
    // The export and import through the CSV, onto the same base, must leave every byte from offset
    // 16 onward as it was in the base, including the cleared bits.
    EXPECT_EQ(cli.dir.Read("again.dat").substr(16), base.substr(16));
}

TEST(FileCommands, BadArgumentsPrintTheUsageAndCreateNothing) {
    CliRig cli;
    // Each case lacks a required option or the file, has an extra argument or unknown option, or
    // gives an empty --out value. None of them may create x.dat.
    const std::vector<std::vector<std::string>> cases = {
        {"new", "--band", "400-470MHz"},
        {"new", "--out", cli.Path("x.dat")},
        {"new", "--band", "400-470MHz", "--out", cli.Path("x.dat"), "extra"},
        {"new", "--band", "400-470MHz", "--out", cli.Path("x.dat"), "--colour", "red"},
        {"new", "--band", "400-470MHz", "--out="},
        {"show"},
        {"export", cli.Path("x.dat")},
        {"import", "--out", cli.Path("x.dat")},
    };
    for (const auto& args : cases) {
        const auto run = cli(args);
        EXPECT_EQ(run.Code, 2);
        // The usage line must name the command that was given first.
        EXPECT_TRUE(Contains(run.Err, "\nusage: kx40ctl " + args[0] + " ")) << run.Err;
        EXPECT_FALSE(cli.Exists("x.dat"));
    }
}

TEST(FileCommands, FailuresExitNonZeroAndLeaveTheOutputAlone) {
    CliRig cli;
    ASSERT_EQ(cli({"new", "--band", "400-470MHz", "--out", cli.Path("keep.dat")}).Code, 0);
    const std::string kept = cli.dir.Read("keep.dat");
    // bad.csv gives channel 1 twice, and short.dat holds only five bytes.
    cli.dir.Write("bad.csv", "Location,Frequency\n1,446.0\n1,447.0\n");
    cli.dir.Write("short.dat", "PWZRE");
    // The cases are an unknown band, a duplicate channel, a missing CSV, a base that is too short,
    // a file to export that is too short, and a missing file to show. Each must exit with 1 and
    // print nothing to stdout.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"new", "--band", "136-174MHz", "--out", cli.Path("keep.dat")},
         "no model has the band \"136-174MHz\"; the bands are: 400 - 470MHz, 440 - 530MHz"},
        {{"import", cli.Path("bad.csv"), "--out", cli.Path("keep.dat")},
         ": Line 3: channel 1 is already given on line 2.\nkx40ctl: " + cli.Path("bad.csv") +
             ": No channel imported: 1 error (--fit skips the rows the radio cannot hold)\n"},
        {{"import", cli.Path("none.csv"), "--out", cli.Path("keep.dat")}, "Cannot open"},
        {{"import", cli.Path("bad.csv"), "--out", cli.Path("new.dat"), "--base",
          cli.Path("short.dat")},
         "too short"},
        {{"export", cli.Path("short.dat"), "--csv", cli.Path("new.csv")}, "too short"},
        {{"show", cli.Path("none.dat")}, "Cannot open"},
    };
    for (const auto& [args, reason] : cases) {
        const auto run = cli(args);
        EXPECT_EQ(run.Code, 1) << args[0];
        EXPECT_TRUE(Contains(run.Err, reason)) << run.Err;
        EXPECT_TRUE(run.Out.empty());
    }
    // keep.dat was named as the output of two failing commands and must be unchanged.
    EXPECT_EQ(cli.dir.Read("keep.dat"), kept);
    EXPECT_FALSE(cli.Exists("new.dat"));
    EXPECT_FALSE(cli.Exists("new.csv"));
}

TEST(FileCommands, OutputsThatAreNoRegularFileAndInputsThatAreFifos) {
    CliRig cli;
    const std::string data = KX40_TEST_DATA "/kx40_two_channels.dat";
    // A dash as the CSV path sends the export to stdout.
    const auto toStdout = cli({"export", data, "--csv", "-"});
    ASSERT_EQ(toStdout.Code, 0) << toStdout.Err;
    EXPECT_TRUE(toStdout.Out.starts_with("Location,Name,Frequency,")) << toStdout.Out;

    // --csv /dev/stdout when the output goes into a pipe.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The pipe's write end is given as a /dev/fd path, the way /dev/stdout appears when stdout is
    // a pipe.
    const auto piped = cli({"export", data, "--csv", "/dev/fd/" + std::to_string(fds[1])});
    ::close(fds[1]);
    ASSERT_EQ(piped.Code, 0) << piped.Err;
    std::string received(8192, '\0');
    // This is a single read of at most 8192 bytes. A failed read returns -1, which is clamped to
    // 0, so received becomes empty.
    received.resize(static_cast<std::size_t>(
        std::max<ssize_t>(0, ::read(fds[0], received.data(), received.size()))));
    ::close(fds[0]);
    EXPECT_EQ(received, toStdout.Out);

    // A FIFO as input is refused at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo(cli.Path("fifo").c_str(), 0600), 0);
    // Each command that reads a file refuses the FIFO with exit code 1, and import creates no
    // output.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"show", cli.Path("fifo")},
          {"import", cli.Path("fifo"), "--out", cli.Path("new.dat")},
          {"export", cli.Path("fifo"), "--csv", "-"}}) {
        const auto run = cli(args);
        EXPECT_EQ(run.Code, 1) << args[0];
        EXPECT_TRUE(Contains(run.Err, "is not a regular file")) << run.Err;
    }
    EXPECT_FALSE(cli.Exists("new.dat"));
}
