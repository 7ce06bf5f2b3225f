/*
 * Builds a data file from a CSV channel plan. It starts from the --base file or a fresh image,
 * reads the CSV and reports the parser's notices, warnings and errors on stderr. The plan is
 * applied and saved only when no errors remain.
 */
#include "cli/ImportCommand.h"

#include "app/Maindb.h"
#include "app/TextFile.h"
#include "editors/CsvImport.h"

int ImportCommand::Run(const ParsedArgs& args) {
    TfMaindb db(ctx_.AppDir);
    const auto base = args.Option("base");
    // With --base the image comes from that file, otherwise a new one comes from startup; either
    // way the CSV later replaces its channel plan.
    if (auto started = base ? OpenDataFile(db, *base) : StartImage(db); !started) {
        return Fail(started.error().Reason);
    }
    const std::string& in = args.Positionals[0];
    const auto text = ReadTextFile(in);
    if (!text) {
        return Fail(text.error().Reason);
    }
    const CsvImport import =
        CsvImport::Read(db.All, *text, {args.Flag("fit") ? CsvMode::Fit : CsvMode::Strict});
    for (const std::string& notice : import.Notices()) {
        ctx_.Err << "kx40ctl: " << in << ": " << notice << "\n";
    }
    for (const std::string& warning : import.Warnings()) {
        Warn(in + ": " + warning);
    }
    // Every error is listed before the one failing summary, and nothing is saved.
    if (const auto errors = import.Errors(); !errors.empty()) {
        for (const std::string& error : errors) {
            ctx_.Err << "kx40ctl: " << in << ": " << error << "\n";
        }
        // The --fit hint is added only in Strict mode and only when rows were read, where skipping
        // some could still leave rows to import.
        const bool fitHelps = import.Mode() == CsvMode::Strict && !import.Rows().empty();
        return Fail(in + ": " + import.Summary() +
                    (fitHelps ? " (--fit skips the rows the radio cannot hold)" : ""));
    }
    if (auto applied = import.Apply(db.All); !applied) {
        return Fail(in + ": " + applied.error().Reason);
    }
    if (auto saved = SaveDataFile(db, *args.Option("out")); !saved) {
        return Fail(saved.error().Reason);
    }
    ctx_.Out << in << ": " << import.Summary() << "\n";
    return ExitOk;
}
