#pragma once

#include "cli/CliContext.h"
#include "editors/RadioDifferences.h"
#include "radio/DateTimeCodec.h"
#include "radio/Result.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CliRadio;
class ProgramSession;
class TfMaindb;

// How every radio of a fleet is written.
struct FleetOptions {
    // Write to a radio of another model too.
    bool Force = false;
    // Read the serial number first and write it back unchanged.
    bool KeepSerial = false;
    // Read the radio back after the write and compare.
    bool Verify = false;
    // Where the whole memory is saved before the write; empty: no backup.
    std::string BackupDir;
};

// What became of one radio of a fleet.
struct FleetOutcome {
    // Not written; written; written and read back the same; written but read
    // back different; written, but the read-back failed.
    enum class State { Failed, Written, Verified, Differs, Unverified };
    std::string Port;
    // The model the radio reported, empty when it never identified itself.
    std::string Model;
    // The serial number the radio holds, empty when it is not known.
    std::string Serial;
    State Result = State::Failed;
    std::string Failure;
    std::string BackupFile;
    std::vector<TRadioDifference> Differences;
    double Seconds = 0;
};

// "written", "verified", "failed" ...: the result column of the table.
std::string ResultText(const FleetOutcome& outcome);

// One radio of a fleet write, on its own port with its own link and engines:
// the backup read, the read of the serial number, the write, the read-back.
// Its steps run on
// the event loop beside those of the other radios; a failure ends this radio
// alone, and nothing is written to a radio whose backup failed.
class FleetJob {
public:
    // `db` holds the image to write; `radio` is the port the user named.
    FleetJob(CliContext& ctx, std::string port, std::unique_ptr<TfMaindb> db,
             std::unique_ptr<CliRadio> radio, FleetOptions options);
    ~FleetJob();
    FleetJob(const FleetJob&) = delete;
    FleetJob& operator=(const FleetJob&) = delete;

    // Receives the text of this radio's progress line.
    void SetProgress(std::function<void(std::string_view text)> show) { show_ = std::move(show); }
    // Runs the steps; `finished` follows the last one.
    void Start(std::function<void()> finished);

    const FleetOutcome& Outcome() const { return outcome_; }

private:
    using Memory = std::vector<std::uint8_t>;

    // Reads the whole memory, or only the serial number's blocks, into an
    // image of its own: the one to write stays as it is.
    void ReadRadio(bool whole, std::string_view verb, std::function<void(const Memory&)> then);
    void SaveBackup(const Memory& memory);
    void KeepSerial(const Memory& memory);
    void Write();
    void Verify(const Memory& memory);
    void NoteModel();
    void Fail(std::string reason);
    void Finish();

    CliContext& ctx_;
    FleetOptions options_;
    std::unique_ptr<TfMaindb> db_;
    std::unique_ptr<TfMaindb> scratch_;
    std::unique_ptr<CliRadio> radio_;
    std::unique_ptr<ProgramSession> engine_;
    FleetOutcome outcome_;
    std::function<void(std::string_view)> show_;
    std::function<void()> finished_;
    std::chrono::steady_clock::time_point started_;
};

// The name of a backup: the serial number, or the port when the radio has
// none, then the time, made safe as a file name ("A1234_20261209-083810.dat").
std::string BackupFileName(std::string_view serial, std::string_view port,
                           const DateTimeBytes& now);
