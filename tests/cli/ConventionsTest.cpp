/*
 * Tests the command-line conventions of the tool through CliRig, which runs it with a list of
 * arguments and returns its exit code, stdout and stderr. The tests cover help on stdout with code
 * 0, the version line, usage errors on stderr with code 2, and the JSON layout of show.
 */
#include "CliRig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <regex>

namespace {

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// Each of these must appear as an entry of the general help, and each must accept a help request
// of its own.
const std::vector<std::string> CommandNames = {"ports", "read",   "write",  "verify", "new",
                                               "show",  "export", "import", "report"};

// A parse failure is recorded as a test failure that shows the text. The object of a failed parse
// is empty, so the checks that follow fail as well.
QJsonObject ParseJson(const std::string& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.object();
}

} // namespace

TEST(Conventions, HelpGoesToStdoutWithExitCodeZero) {
    CliRig cli;
    // All three spellings of help must print the same listing.
    for (const std::string help : {"--help", "-h", "help"}) {
        const auto run = cli({help});
        EXPECT_EQ(run.Code, 0) << help;
        EXPECT_TRUE(run.Err.empty()) << help;
        for (const std::string& name : CommandNames) {
            // The leading newline and two spaces tie the name to the start of an entry, so the
            // name appearing inside another command's text does not count.
            EXPECT_TRUE(Contains(run.Out, "\n  " + name + " ")) << help << " " << name;
        }
        // The general help also explains the exit codes, including 3 for differences found by
        // verify.
        EXPECT_TRUE(Contains(run.Out, "3 verify found differences")) << run.Out;
    }
    for (const std::string& name : CommandNames) {
        // Help wins over whatever else is wrong on the line.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{name, "--help"}, {name, "x.dat", "-h"}, {"help", name}}) {
            // Each form prints that command's usage with code 0, even when a stray file argument
            // comes before -h.
            const auto run = cli(args);
            EXPECT_EQ(run.Code, 0) << name;
            EXPECT_TRUE(run.Out.starts_with("usage: kx40ctl " + name)) << run.Out;
            EXPECT_TRUE(run.Err.empty()) << run.Err;
        }
    }
}

TEST(Conventions, VersionIsPrintedOnStdout) {
    CliRig cli;
    const auto run = cli({"--version"});
    EXPECT_EQ(run.Code, 0);
    // regex_match needs the whole output to be the name, three dot-separated numbers and a
    // newline.
    EXPECT_TRUE(std::regex_match(run.Out, std::regex("kx40ctl [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << run.Out;
}

TEST(Conventions, BadArgumentsPrintTheUsageOnStderrWithExitCodeTwo) {
    CliRig cli;
    // Each case pairs arguments with the start of the expected stderr. The show cases carry the
    // command's own usage line and the hint to run its own help.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "usage: kx40ctl COMMAND"},
        {{"frobnicate"}, "kx40ctl: unknown command \"frobnicate\"\nusage: kx40ctl COMMAND"},
        {{"-x"}, "kx40ctl: unknown option \"-x\""},
        {{"--version", "extra"}, "kx40ctl: too many arguments"},
        {{"help", "frobnicate"}, "kx40ctl: unknown command \"frobnicate\""},
        {{"show", "-x", "a.dat"},
         "kx40ctl: unknown option -x\nusage: kx40ctl show FILE.dat [--json]\n"
         "Run \"kx40ctl show --help\" for its options.\n"},
        {{"show", "--json=yes", "a.dat"}, "kx40ctl: --json takes no value"},
    };
    for (const auto& [args, message] : cases) {
        const auto run = cli(args);
        EXPECT_EQ(run.Code, 2);
        EXPECT_TRUE(run.Out.empty()) << run.Out;
        // A prefix check, so further usage text may follow the message.
        EXPECT_TRUE(run.Err.starts_with(message)) << run.Err;
    }
}

TEST(Conventions, ShowJsonHoldsIdentitySettingsByNameAndChannelsAsCsvFields) {
    CliRig cli;
    // KX40_TEST_DATA must be a string literal, since it is joined to the file name by literal
    // concatenation.
    const std::string file = KX40_TEST_DATA "/kx40_two_channels.dat";
    const auto run = cli({"show", file, "--json"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    const QJsonObject shown = ParseJson(run.Out);
    // The file field echoes the path as it was given.
    EXPECT_EQ(shown["file"].toString().toStdString(), file);
    EXPECT_EQ(shown["model"].toString(), "KX-40(UHF)");
    EXPECT_EQ(shown["modelCode"].toString(), "WZRE");
    EXPECT_EQ(shown["band"].toString(), "400 - 470MHz");
    EXPECT_EQ(shown["serialNumber"].toString(), "KX40 0001");
    EXPECT_EQ(shown["writeTime"].toString(), "2026-12-09 08:38:10");
    const QJsonObject settings = shown["settings"].toObject();
    EXPECT_EQ(settings["Voice"].toString(), "On");
    EXPECT_EQ(settings["VOX Gain Level"].toString(), "6");
    EXPECT_EQ(settings["TX Time Out"].toString(), "180");
    // Whisper is left out of the settings object.
    EXPECT_FALSE(settings.contains("Whisper")); // not shown by the window either

    const QJsonArray channels = shown["channels"].toArray();
    ASSERT_EQ(channels.size(), 2);
    const QJsonObject second = channels[1].toObject();
    // Every channel field is a string, as in the CSV export, including Location and the frequency
    // with six decimals.
    EXPECT_EQ(second["Location"].toString(), "2");
    EXPECT_EQ(second["Frequency"].toString(), "400.125000");
    EXPECT_EQ(second["Tone"].toString(), "Cross");
    EXPECT_EQ(second["Power"].toString(), "1.0W");
    EXPECT_EQ(second["Mode"].toString(), "NFM");
}
