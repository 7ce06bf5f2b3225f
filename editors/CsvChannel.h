#pragma once

#include "editors/CsvTable.h"
#include "radio/Result.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TALL;
class TProgramTexts;

// Frequencies in a plan are counted in the channel record's unit, 10 Hz, so
// that offsets add up exactly.
inline long long ToFreqUnits(double mhz) {
    return std::llround(mhz * 1e5);
}
inline double FromFreqUnits(long long units) {
    return static_cast<double>(units) / 1e5;
}

// Plans give the power in watts; the radio knows two levels. Below this many
// watts a channel is a low-power one, and the export writes the two levels
// as these watts.
inline constexpr double LowPowerBelowWatts = 2.0;
inline constexpr std::string_view LowPowerWatts = "1.0W";
inline constexpr std::string_view HighPowerWatts = "5.0W";

// One side of a channel's squelch as the CSV layout names it: nothing, a
// CTCSS tone or a DCS code with its polarity.
struct CsvTone {
    enum Kind { None, Ctcss, Dcs } Type = None;
    std::string Value;   // "88.5" or "023"
    char Polarity = 'N'; // N normal, R inverted

    // From the tone text of the codec: "88.5", "D023N", "D023I" or empty.
    static CsvTone FromText(const std::string& text);
    std::string Text() const;
    // "Tone", "DTCS" or empty, as CrossMode names the kinds.
    std::string KindWord() const;
};

// A channel as one row of a channel plan describes it, checked against the
// radio: every value fits the channel record.
struct CsvChannel {
    long long Rx = 0;            // 10 Hz units, as the record counts
    std::optional<long long> Tx; // nothing: the channel does not transmit
    CsvTone Encode;              // sent: TxTone
    CsvTone Decode;              // received: RxTone
    bool Narrow = false;
    bool HighPower = true;
    bool ScanAdd = false;
    bool BusyLock = false;
    bool Compander = false;
    bool Scrambler = false;
};

// Why a row gives no channel. The order is the order of the import summary.
enum class CsvSkip {
    None,
    NoFrequency,    // the row names no frequency
    OutsideLimits,  // a frequency beyond the radio's limits
    Mode,           // a mode other than FM and NFM
    ReverseSquelch, // TSQL-R, DTCS-R
    Tone,           // a tone the radio cannot store
    Invalid,        // a value that does not read
    NoRoom,         // every channel is taken
    NotChosen,      // left out in the preview
};

// One reason: "the Mode "DMR" is not ...".
struct CsvProblem {
    CsvSkip Kind = CsvSkip::Invalid;
    std::string Text;
};

// What one data row gives: a channel, or the reasons the radio cannot hold it
// (every one, in column order, with the row's kind of mode first). Warnings
// say what was adapted: a frequency snapped onto the raster or outside the
// band, a dropped encode tone. Neither names the line.
struct CsvRowRead {
    std::optional<CsvChannel> Channel;
    std::vector<CsvProblem> Problems;
    std::vector<std::string> Warnings;
};

// A cell as a message shows it: control characters become '?', and a long
// cell is cut, so that a hostile file cannot flood or steer a terminal.
std::string Shown(std::string_view cell);

// Reads the channel of one row by the rules of a channel grid entry, its
// problems and warnings worded by `texts`. A missing column or empty cell
// takes the new channel's default; Location is not read here, it is the
// caller's.
CsvRowRead ReadCsvChannel(const TALL& all, const CsvTable& table, const CsvTable::Row& row,
                          const TProgramTexts& texts);

// Writes the channel into record n (1..16) as the grid writes its cells:
// the bits of ChannelFlags and the bytes the layout does not carry keep
// their values.
Result<void> StoreCsvChannel(TALL& all, int n, const CsvChannel& channel);
