/*
 * Compares a radio's memory with a data file. Run opens the file as the expected state, starts a
 * second TfMaindb for CliRadio::Read, and diffs the two with RadioDifferences. Every difference is
 * reported as text or JSON. Any difference also puts a count on stderr and gives ExitDiffers.
 */
#include "cli/VerifyCommand.h"

#include "app/Maindb.h"
#include "cli/CliRadio.h"
#include "cli/JsonOutput.h"

namespace {

// Makes a blank value visible in a line such as "file (empty), radio 5".
std::string Shown(const std::string& text) {
    return text.empty() ? "(empty)" : text;
}

} // namespace

void PrintDifferences(std::ostream& out, std::span<const TRadioDifference> differences,
                      std::string_view prefix) {
    for (const TRadioDifference& d : differences) {
        out << prefix << DifferencePlace(d) << ": file " << Shown(d.Expected) << ", radio "
            << Shown(d.Actual) << "\n";
    }
}

int VerifyCommand::Run(const ParsedArgs& args) {
    const std::string& file = args.Positionals[0];
    TfMaindb expected(ctx_.AppDir);
    if (auto opened = OpenDataFile(expected, file); !opened) {
        return Fail(opened.error().Reason);
    }
    // The read works on its own TfMaindb, started with StartImage, apart from the expected one.
    TfMaindb db(ctx_.AppDir);
    if (auto started = StartImage(db); !started) {
        return Fail(started.error().Reason);
    }
    // port is a required option in Rules, so the optional holds a value here.
    const std::string port = *args.Option("port");
    const auto memory = CliRadio::Read(ctx_, db, port);
    if (!memory) {
        return Fail(memory.error().Reason);
    }

    const auto differences = RadioDifferences(expected.All, *memory);
    if (args.Flag("json")) {
        PrintJson(ctx_.Out, {{"file", JsonText(file)},
                             {"port", JsonText(port)},
                             {"same", differences.empty()},
                             {"differences", DifferencesJson(differences)}});
    } else {
        PrintDifferences(ctx_.Out, differences);
        if (differences.empty()) {
            ctx_.Out << "the radio holds " << file << "\n";
        }
    }
    // The stderr summary is written in text and JSON mode alike, e.g. "in 1 place" or "in 4
    // places".
    if (!differences.empty()) {
        ctx_.Err << "kx40ctl: the radio differs from " << file << " in " << differences.size()
                 << (differences.size() == 1 ? " place" : " places") << "\n";
        return ExitDiffers;
    }
    return ExitOk;
}
