/*
 * Carries one radio of a fleet through a chain of steps, each started from the completion callback
 * of the one before. Start picks the first step from the options: a whole-memory backup read, a
 * read of the serial blocks only, or the write. A backup can go on to the serial copy, both lead
 * to Write, and Write can go on to a verifying read. Reads go into a separate scratch module, and
 * every path ends in Finish.
 */
#include "cli/FleetJob.h"

#include "app/Maindb.h"
#include "cli/CliRadio.h"
#include "cli/ProgressBoard.h"
#include "editors/IdentityFields.h"
#include "link/RadioReader.h"
#include "link/RadioWriter.h"
#include "radio/DataFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace {

// SerialFirst and SerialEnd turn the serial number's image region into radio addresses; they limit
// a serial-only read and index the received memory.
constexpr ImageRegion SerialRegion = RadioImageView::SerialNumber;
// The blocks that hold the serial number, as radio addresses.
constexpr int SerialFirst = static_cast<int>(RadioImageView::ToRadioAddress(SerialRegion.Offset));
constexpr int SerialEnd = static_cast<int>(RadioImageView::ToRadioAddress(SerialRegion.End()));

constexpr std::string_view DeviceFolder = "/dev/";

std::string Trimmed(std::string text) {
    // For "  A12 " the result is "A12"; text made only of spaces becomes empty, because npos + 1
    // wraps to 0.
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

std::string SerialOf(const ImageBytes& image) {
    return Trimmed(SerialNumberText(RadioImageView(image)));
}

} // namespace

std::string ResultText(const FleetOutcome& outcome) {
    switch (outcome.Result) {
    case FleetOutcome::State::Written:
        return "written";
    case FleetOutcome::State::Verified:
        return "verified";
    case FleetOutcome::State::Differs:
        return "differs";
    case FleetOutcome::State::Unverified:
        return "not verified";
    case FleetOutcome::State::Failed:
        break;
    }
    return "failed";
}

std::string BackupFileName(std::string_view serial, std::string_view port,
                           const DateTimeBytes& now) {
    // Only the /dev/ prefix is stripped: "/dev/ttyUSB0" becomes "ttyUSB0", while the slashes of a
    // deeper path are replaced below.
    if (port.starts_with(DeviceFolder)) {
        port.remove_prefix(DeviceFolder.size());
    }
    std::string name(serial.empty() ? port : serial);
    // Anything but letters, digits, '-' and '.' becomes '_', so "A 12/3" gives "A_12_3".
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '-' && c != '.') {
            c = '_';
        }
    }
    // A leading '.' would hide the file: ".x" becomes "radio.x", and an empty name becomes
    // "radio".
    if (name.empty() || name.front() == '.') {
        name.insert(0, "radio");
    }
    char stamp[32];
    // The year takes bytes 0 and 1, low byte first, and each other field takes one byte padded to
    // two digits.
    std::snprintf(stamp, sizeof stamp, "_%04d%02d%02d-%02d%02d%02d", now[0] | (now[1] << 8), now[2],
                  now[3], now[4], now[5], now[6]);
    return name + stamp + ".dat";
}

FleetJob::FleetJob(CliContext& ctx, std::string port, std::unique_ptr<TfMaindb> db,
                   std::unique_ptr<CliRadio> radio, FleetOptions options)
    : ctx_(ctx), options_(std::move(options)), db_(std::move(db)), radio_(std::move(radio)) {
    outcome_.Port = std::move(port);
    // Progress goes to this job's own line through show_ instead of the shared error stream, so
    // jobs running side by side do not overwrite each other's bars.
    radio_->SetProgressSink([this](std::string_view verb, int value) {
        if (show_) {
            show_(ProgressBar(verb, value, 30));
        }
    });
}

// The engine goes before the port it runs on.
FleetJob::~FleetJob() {
    engine_.reset();
}

void FleetJob::Start(std::function<void()> finished) {
    finished_ = std::move(finished);
    started_ = std::chrono::steady_clock::now();
    if (!options_.BackupDir.empty()) {
        ReadRadio(true, "backing up", [this](const Memory& memory) { SaveBackup(memory); });
    } else if (options_.KeepSerial) {
        ReadRadio(false, "reading serial", [this](const Memory& memory) { KeepSerial(memory); });
    } else {
        Write();
    }
}

void FleetJob::ReadRadio(bool whole, std::string_view verb,
                         std::function<void(const Memory&)> then) {
    // Later reads run from Begin's done callback, which comes from the event loop after Conclude
    // has stopped the previous engine; that engine is destroyed here.
    engine_.reset();
    scratch_ = std::make_unique<TfMaindb>(ctx_.AppDir);
    if (auto started = scratch_->CompleteStartup(ctx_.Now()); !started) {
        Fail(started.error().Reason);
        return;
    }
    scratch_->All.ComPort = db_->All.ComPort;
    auto reader = std::make_unique<RadioReader>(*scratch_, radio_->Link(), radio_->Timers(),
                                                radio_->Events(verb, false));
    if (!whole) {
        reader->ReadOnlyBlocks(SerialFirst, SerialEnd);
    }
    // The reference is taken before the move empties the unique_ptr; the callback uses it while
    // engine_ still owns the reader.
    RadioReader& running = *reader;
    engine_ = std::move(reader);
    radio_->Begin(
        running, LinkMessage::ReadOk,
        [this, &running, verb = std::string(verb), then = std::move(then)](Result<void> read) {
            // The model is noted even on failure, so a radio that identified itself before failing
            // still shows its model.
            NoteModel();
            if (!read) {
                Fail(verb + ": " + read.error().Reason);
                return;
            }
            then(Memory(running.RxData().begin(), running.RxData().end()));
        });
}

void FleetJob::SaveBackup(const Memory& memory) {
    namespace fs = std::filesystem;
    outcome_.Serial = SerialOf(scratch_->All.Image);
    const fs::path name = BackupFileName(outcome_.Serial, outcome_.Port, ctx_.Now());
    fs::path path = fs::path(options_.BackupDir) / name;
    // Radios may share a serial number (or have none, behind ports of the same
    // name): an earlier backup is never overwritten.
    for (int n = 2; fs::exists(fs::symlink_status(path)); ++n) {
        path = fs::path(options_.BackupDir) /
               (name.stem().string() + "-" + std::to_string(n) + ".dat");
    }
    if (auto saved = SaveDataFile(scratch_->All, path.string(), ctx_.Now()); !saved) {
        Fail("the backup was not saved, so nothing was written: " + saved.error().Reason);
        return;
    }
    outcome_.BackupFile = path.string();
    if (options_.KeepSerial) {
        KeepSerial(memory);
        return;
    }
    Write();
}

void FleetJob::KeepSerial(const Memory& memory) {
    RadioImage image(db_->All.Image);
    // The received memory is indexed by radio address, so the region is copied from SerialFirst
    // into the image to write.
    const auto from = memory.begin() + SerialFirst;
    std::copy(from, from + static_cast<std::ptrdiff_t>(SerialRegion.Size),
              image.Bytes(SerialRegion).begin());
    outcome_.Serial = SerialOf(db_->All.Image);
    Write();
}

void FleetJob::Write() {
    engine_.reset();
    auto writer =
        std::make_unique<RadioWriter>(*db_, radio_->Link(), radio_->Timers(),
                                      radio_->Events("writing", options_.Force), ctx_.Now);
    RadioWriter& running = *writer;
    engine_ = std::move(writer);
    // Without --force, a radio of another model ends the write as a failure.
    radio_->Begin(running, LinkMessage::WriteOk, [this](Result<void> written) {
        NoteModel();
        if (!written) {
            Fail("writing: " + written.error().Reason);
            return;
        }
        outcome_.Serial = SerialOf(db_->All.Image);
        outcome_.Result = FleetOutcome::State::Written;
        if (!options_.Verify) {
            Finish();
            return;
        }
        // The verifying read replaces the writer as engine; Result stays Written until Verify or
        // Fail changes it.
        ReadRadio(true, "verifying", [this](const Memory& memory) { Verify(memory); });
    });
}

void FleetJob::Verify(const Memory& memory) {
    // Against the image as this radio was written: its time stamp, its own
    // serial number, the new password.
    outcome_.Differences = RadioDifferences(db_->All, memory);
    outcome_.Result =
        outcome_.Differences.empty() ? FleetOutcome::State::Verified : FleetOutcome::State::Differs;
    Finish();
}

void FleetJob::NoteModel() {
    // engine_ is the reader or writer that ran last, so the model comes from the latest transfer;
    // a code the model list lacks is shown in quotes.
    const std::string& code = engine_->ReportedModelCode();
    if (code.empty()) {
        return;
    }
    const TMacType* model = db_->Models.FindByCode(code);
    outcome_.Model = model != nullptr ? model->Name : "\"" + code + "\"";
}

void FleetJob::Fail(std::string reason) {
    // A radio written but not read back stays written.
    outcome_.Result = outcome_.Result == FleetOutcome::State::Written
                          ? FleetOutcome::State::Unverified
                          : FleetOutcome::State::Failed;
    outcome_.Failure = std::move(reason);
    Finish();
}

void FleetJob::Finish() {
    // The steady clock makes the seconds immune to changes of the wall clock.
    outcome_.Seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    if (show_) {
        show_(ResultText(outcome_) +
              (outcome_.Failure.empty() ? std::string() : ": " + outcome_.Failure));
    }
    if (finished_) {
        finished_();
    }
}
