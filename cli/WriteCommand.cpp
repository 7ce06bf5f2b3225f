/*
 * Writes one data file to one or several radios at once and reports on each. Run checks the new
 * password and the backup folder, then builds one FleetJob per port, each owning a TfMaindb loaded
 * from the file and its CliRadio, and refuses two ports on one device. All jobs start together,
 * and a QEventLoop runs until each has called back. Afterwards a results table, backups,
 * differences and failures are printed; failed writes and failed read-backs decide the exit code
 * before differences do.
 */
#include "cli/WriteCommand.h"

#include "app/Maindb.h"
#include "cli/CliRadio.h"
#include "cli/FleetJob.h"
#include "cli/ProgressBoard.h"
#include "cli/VerifyCommand.h"
#include "editors/IdentityFields.h"

#include <QEventLoop>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>

namespace {

// One decimal, e.g. 3.14 gives "3.1".
std::string Seconds(double seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

// Port, model, serial number, result and seconds of every radio, in columns.
void PrintTable(std::ostream& out, const std::vector<std::unique_ptr<FleetJob>>& jobs) {
    using Row = std::array<std::string, 5>;
    // The header row takes part in the width count, so every column is at least as wide as its
    // title.
    std::vector<Row> rows{{"port", "model", "serial number", "result", "seconds"}};
    for (const auto& job : jobs) {
        const FleetOutcome& o = job->Outcome();
        rows.push_back({o.Port, o.Model.empty() ? "-" : o.Model, o.Serial.empty() ? "-" : o.Serial,
                        ResultText(o), Seconds(o.Seconds)});
    }
    std::array<std::size_t, 5> widths{};
    for (const Row& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], row[c].size());
        }
    }
    const auto pad = [&](const Row& row, std::size_t c) {
        return std::string(widths[c] - row[c].size(), ' ');
    };
    for (const Row& row : rows) {
        std::string line;
        // All but the last column are left-aligned and followed by two spaces.
        for (std::size_t c = 0; c + 1 < row.size(); ++c) {
            line += row[c] + pad(row, c) + "  ";
        }
        // The seconds are right-aligned.
        out << line << pad(row, row.size() - 1) << row.back() << "\n";
    }
}

} // namespace

int WriteCommand::Run(const ParsedArgs& args) {
    const std::string& file = args.Positionals[0];
    const std::optional<std::string> password = args.Option("new-password");
    // Without --new-password the check is an empty success; a password CheckPassword rejects is a
    // usage error, reported before any file or port is touched.
    if (auto storable = password ? CheckPassword(*password) : Result<void>{}; !storable) {
        ctx_.Err << "kx40ctl: --new-password: " << storable.error().Reason << "\n";
        return ExitUsage;
    }
    FleetOptions options;
    options.Force = args.Flag("force");
    options.KeepSerial = args.Flag("keep-serial");
    options.Verify = args.Flag("verify");
    if (const auto backup = args.Option("backup")) {
        std::error_code error;
        // The error_code overload does not throw; a path that exists as a file fails the
        // is_directory test.
        std::filesystem::create_directories(*backup, error);
        if (error || !std::filesystem::is_directory(*backup)) {
            return Fail("cannot make the backup folder " + *backup +
                        (error ? ": " + error.message() : std::string()));
        }
        options.BackupDir = *backup;
    }

    // Every port gets its own copy of the file: each radio's write stamps its
    // own time, and may keep its own serial number.
    std::vector<std::unique_ptr<FleetJob>> jobs;
    std::set<std::string> devices;
    for (const std::string& port : args.Values("port")) {
        // The file is opened once per port; a failure on any port returns before any job starts.
        auto db = std::make_unique<TfMaindb>(ctx_.AppDir);
        if (auto opened = OpenDataFile(*db, file); !opened) {
            return Fail(opened.error().Reason);
        }
        if (password) {
            db->All.NewPasswordEnabled = true;
            // StorePasswords gets the image's current password text and the new one, and changes
            // only this port's copy of the data.
            StorePasswords(PasswordText(RadioImageView(db->All.Image)), *password, db->All);
        }
        auto radio = CliRadio::ForPort(ctx_, *db, port);
        if (!radio) {
            return Fail(radio.error().Reason);
        }
        // Two engines on one device would garble both transfers.
        const std::string& device = radio.value()->Device();
        // Ports are compared by device: the canonical path when the radio names one, else the
        // database's ComPort; a symlink and its target give one key.
        const std::string key =
            device.empty() ? db->All.ComPort : std::filesystem::weakly_canonical(device).string();
        if (!devices.insert(key).second) {
            return Fail(port + " names a port given before");
        }
        jobs.push_back(std::make_unique<FleetJob>(ctx_, port, std::move(db),
                                                  std::move(radio.value()), options));
    }

    // The board draws on stderr, so stdout keeps only the table and report lines.
    std::optional<ProgressBoard> board;
    if (ctx_.Progress) {
        std::vector<std::string> labels;
        for (const auto& job : jobs) {
            labels.push_back(job->Outcome().Port);
        }
        board.emplace(ctx_.Err, std::move(labels));
    }
    QEventLoop loop;
    // Counts the jobs still running; each job's completion callback lowers it, and the last one
    // quits the loop.
    std::size_t running = jobs.size();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (board) {
            jobs[i]->SetProgress([&board, i](std::string_view text) { board->Show(i, text); });
        }
        jobs[i]->Start([&] {
            if (--running == 0) {
                loop.quit();
            }
        });
    }
    // When every job has finished during Start, or there are none, running is already 0 and exec
    // would wait with nothing left to quit it.
    if (running > 0) {
        loop.exec();
    }

    PrintTable(ctx_.Out, jobs);
    int notWritten = 0;
    int notRead = 0;
    int differing = 0;
    for (const auto& job : jobs) {
        const FleetOutcome& o = job->Outcome();
        if (!o.BackupFile.empty()) {
            ctx_.Out << o.Port << ": backup in " << o.BackupFile << "\n";
        }
        PrintDifferences(ctx_.Out, o.Differences, o.Port + ": ");
        if (!o.Failure.empty()) {
            // Fail only reports here; its result is dropped and the exit code is decided after all
            // jobs.
            Fail(o.Port + ": " + o.Failure);
        }
        notWritten += o.Result == FleetOutcome::State::Failed ? 1 : 0;
        notRead += o.Result == FleetOutcome::State::Unverified ? 1 : 0;
        differing += o.Result == FleetOutcome::State::Differs ? 1 : 0;
    }
    // Builds summaries such as "2 of 5 radios were not written" or "1 of 1 radio could not be read
    // back".
    const auto of = [&jobs](int count, std::string_view what) {
        return std::to_string(count) + " of " + std::to_string(jobs.size()) +
               (jobs.size() == 1 ? " radio " : " radios ") + std::string(what);
    };
    if (notWritten > 0) {
        Fail(of(notWritten, jobs.size() == 1 ? "was not written" : "were not written"));
    }
    if (notRead > 0) {
        Fail(of(notRead, "could not be read back"));
    }
    if (differing > 0) {
        Fail(of(differing, "hold other data than " + file));
    }
    // A radio not written or not read back outranks a differing one: ExitFailed is returned even
    // when others differ.
    if (notWritten > 0 || notRead > 0) {
        return ExitFailed;
    }
    return differing > 0 ? ExitDiffers : ExitOk;
}
