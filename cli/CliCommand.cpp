/*
 * Gives every subcommand the same frame. execute parses the arguments against the subclass's
 * Rules. When they do not fit, it prints the usage and returns ExitUsage; with --help it prints
 * the usage and Help; otherwise it passes the parsed arguments to the subclass's Run. The helpers
 * give subclasses one way to fail, warn, start or open a data module image, save it and write
 * output.
 */
#include "cli/CliCommand.h"

#include "app/AtomicFile.h"
#include "app/Maindb.h"
#include "radio/DataFile.h"

int CliCommand::execute() {
    const auto parsed = ParseArgs(args_, Rules());
    if (!parsed) {
        // "kx40ctl NAME" of the usage line.
        const std::string_view usage = Usage();
        // The usage is cut at its second space: for "kx40ctl export FILE.dat --csv OUT.csv" the
        // first space is at 7, the search resumes at 8 and finds 14, giving "kx40ctl export"; with
        // no second space find returns npos and the whole usage is kept.
        const std::string_view command = usage.substr(0, usage.find(' ', usage.find(' ') + 1));
        ctx_.Err << "kx40ctl: " << parsed.error().Reason << "\nusage: " << usage << "\n"
                 << "Run \"" << command << " --help\" for its options.\n";
        return ExitUsage;
    }
    if (parsed->Help) {
        ctx_.Out << "usage: " << Usage() << "\n\n" << Help();
        return ExitOk;
    }
    return Run(*parsed);
}

int CliCommand::Fail(std::string_view reason) {
    ctx_.Err << "kx40ctl: " << reason << "\n";
    return ExitFailed;
}

void CliCommand::Warn(std::string_view text) {
    ctx_.Err << "kx40ctl: warning: " << text << "\n";
}

Result<void> CliCommand::StartImage(TfMaindb& db) {
    return db.CompleteStartup(ctx_.Now());
}

Result<void> CliCommand::OpenDataFile(TfMaindb& db, const std::string& fileName) {
    // Startup runs first, so the file is loaded into a freshly started image; a startup error is
    // returned as it is.
    if (auto started = StartImage(db); !started) {
        return started;
    }
    if (auto loaded = LoadDataFile(db.All, db.Models, db.Bands, fileName); !loaded) {
        // Only the loader's reason is kept, rewrapped as this Result's Error.
        return Error{loaded.error().Reason};
    }
    return {};
}

Result<void> CliCommand::SaveDataFile(TfMaindb& db, const std::string& fileName) {
    return ::SaveDataFile(db.All, fileName, ctx_.Now());
}

Result<void> CliCommand::WriteOutput(const std::string& path, std::string_view bytes) {
    if (path != "-") {
        return WriteFileAtomic(path, bytes);
    }
    ctx_.Out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here makes a lost write to stdout, such as a closed pipe or a full disk, this
    // command's failure.
    if (!ctx_.Out.flush()) {
        return Error{"Cannot write to the standard output."};
    }
    return {};
}
