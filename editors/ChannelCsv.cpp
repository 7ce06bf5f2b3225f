/*
 * Writes channel records as CSV rows in a fixed column layout. Each channel is decoded from the
 * image, and its frequencies become Frequency, Duplex and Offset. Its two tones are mapped onto
 * one tone mode with its value columns, and its flags onto Mode, TStep, Skip, Power and the three
 * Yes/No columns. Channels that do not decode are left out, and the header is written even when no
 * row follows.
 */
#include "editors/ChannelCsv.h"

#include "app/TALL.h"
#include "editors/CsvChannel.h"
#include "radio/ChannelCodec.h"
#include "radio/RadioImage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>

namespace {

using Flag = RadioImage::ChannelFlag;

constexpr long long CoarseRasterUnits = 500; // 5 kHz

std::string SixDecimals(long long units) {
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", FromFreqUnits(units));
    return text;
}

// The enumerator order is the order of the header names in ChannelCsvColumns, since rows and
// header are both written by index; the two must change together.
enum Col {
    Location,
    Name,
    Frequency,
    Duplex,
    Offset,
    ToneMode,
    RToneFreq,
    CToneFreq,
    DtcsCode,
    DtcsPolarity,
    RxDtcsCode,
    CrossMode,
    Mode,
    TStep,
    Skip,
    Power,
    Comment,
    UrCall,
    Rpt1Call,
    Rpt2Call,
    DvCode,
    BusyLock,
    Compander,
    Scrambler,
    ColumnCount
};

// Written into the tone columns a row does not use, as other programs expect.
constexpr std::string_view PlaceholderCtcss = "88.5";
constexpr std::string_view PlaceholderDcs = "023";

std::string YesNo(bool on) {
    return on ? "Yes" : "No";
}

void ExportTones(const CsvTone& encode, const CsvTone& decode,
                 std::array<std::string, ColumnCount>& f) {
    // Every tone column starts with a placeholder and CrossMode with Tone->Tone, so a row without
    // tones still fills each field.
    f[RToneFreq] = f[CToneFreq] = PlaceholderCtcss;
    f[DtcsCode] = f[RxDtcsCode] = PlaceholderDcs;
    f[DtcsPolarity] = "NN";
    f[CrossMode] = "Tone->Tone";
    if (encode.Type == CsvTone::None && decode.Type == CsvTone::None) {
        return;
    }
    if (encode.Type == CsvTone::Ctcss && decode.Type == CsvTone::None) {
        f[ToneMode] = "Tone";
        f[RToneFreq] = encode.Value;
        return;
    }
    // One CTCSS tone used both ways is TSQL. A different decode tone, or a decode tone alone,
    // falls through to Cross.
    if (encode.Type == CsvTone::Ctcss && decode.Type == CsvTone::Ctcss &&
        encode.Value == decode.Value) {
        f[ToneMode] = "TSQL";
        f[RToneFreq] = f[CToneFreq] = encode.Value;
        return;
    }
    // From here on, the polarity column holds the encode character followed by the decode
    // character.
    f[DtcsPolarity] = std::string{encode.Polarity, decode.Polarity};
    if (encode.Type == CsvTone::Dcs && decode.Type == CsvTone::Dcs &&
        encode.Value == decode.Value) {
        f[ToneMode] = "DTCS";
        f[DtcsCode] = f[RxDtcsCode] = encode.Value;
        return;
    }
    f[ToneMode] = "Cross";
    // For example, encode DCS with decode CTCSS gives Cross, with the DCS code in DtcsCode and the
    // CTCSS value in cToneFreq; rToneFreq keeps its placeholder.
    f[CrossMode] = encode.KindWord() + "->" + decode.KindWord();
    if (encode.Type == CsvTone::Ctcss) {
        f[RToneFreq] = encode.Value;
    }
    if (decode.Type == CsvTone::Ctcss) {
        f[CToneFreq] = decode.Value;
    }
    if (encode.Type == CsvTone::Dcs) {
        f[DtcsCode] = encode.Value;
    }
    if (decode.Type == CsvTone::Dcs) {
        f[RxDtcsCode] = decode.Value;
    }
}

std::string ExportRow(int channel, const TChannelData& data, char separator) {
    const auto flagOn = [&](Flag flag) { return data.Flags[static_cast<std::size_t>(flag)] == 0; };
    std::array<std::string, ColumnCount> f;
    f[Location] = std::to_string(channel);
    const long long rx = ToFreqUnits(data.RxFreq);
    f[Frequency] = SixDecimals(rx);
    f[Offset] = SixDecimals(0);
    // A negative transmit frequency means transmit off, and an equal one leaves Duplex empty with
    // offset 0. A transmit frequency 60000 units above receive gives "+" with an offset of 60000
    // units, in six decimals.
    if (data.TxFreq < 0) {
        f[Duplex] = "off";
    } else if (const long long tx = ToFreqUnits(data.TxFreq); tx != rx) {
        f[Duplex] = tx > rx ? "+" : "-";
        f[Offset] = SixDecimals(tx > rx ? tx - rx : rx - tx);
    }
    ExportTones(CsvTone::FromText(data.TxTone), CsvTone::FromText(data.RxTone), f);
    // The flags hold 1 for Narrow and High but 0 for the Yes/No options that are on.
    f[Mode] = flagOn(Flag::Narrow) ? "FM" : "NFM";
    // A receive frequency that is a multiple of CoarseRasterUnits gets step 5.00 and any other
    // gets 6.25; 1250 units leave 250 and give 6.25.
    f[TStep] = rx % CoarseRasterUnits == 0 ? "5.00" : "6.25";
    f[Skip] = flagOn(Flag::ScanAdd) ? "" : "S";
    f[Power] = flagOn(Flag::HighPower) ? LowPowerWatts : HighPowerWatts;
    f[BusyLock] = YesNo(flagOn(Flag::BusyLock));
    f[Compander] = YesNo(flagOn(Flag::Compander));
    f[Scrambler] = YesNo(flagOn(Flag::Scrambler));
    std::string line;
    for (std::size_t i = 0; i < f.size(); ++i) {
        line += (i ? std::string(1, separator) : std::string()) + f[i];
    }
    return line + "\n";
}

// The count is clamped to 0..MaxChannels, so no channel past the image is read.
int ChannelRows(const TALL& all) {
    return std::clamp(all.ChannelCount, 0, RadioImage::MaxChannels);
}

} // namespace

const std::vector<std::string_view>& ChannelCsvColumns() {
    static const std::vector<std::string_view> columns = {
        "Location",  "Name",      "Frequency", "Duplex",       "Offset",     "Tone",
        "rToneFreq", "cToneFreq", "DtcsCode",  "DtcsPolarity", "RxDtcsCode", "CrossMode",
        "Mode",      "TStep",     "Skip",      "Power",        "Comment",    "URCALL",
        "RPT1CALL",  "RPT2CALL",  "DVCODE",    "BusyLock",     "Compander",  "Scrambler"};
    return columns;
}

std::string ExportChannelCsv(const TALL& all) {
    std::vector<int> channels(static_cast<std::size_t>(ChannelRows(all)));
    std::iota(channels.begin(), channels.end(), 1);
    return ExportChannelCsv(all, channels, ',');
}

std::string ExportChannelCsv(const TALL& all, const std::vector<int>& channels, char separator) {
    std::string csv;
    for (const std::string_view column : ChannelCsvColumns()) {
        csv += (csv.empty() ? "" : std::string(1, separator)) + std::string(column);
    }
    csv += "\n";
    const RadioImageView image(all.Image);
    for (const int channel : channels) {
        // The list's order and repeats are kept, and numbers out of range are skipped.
        if (channel < 1 || channel > ChannelRows(all)) {
            continue;
        }
        if (const auto data =
                DecodeChannel(image.Channel(channel).first<RadioImage::ChannelSize>())) {
            csv += ExportRow(channel, *data, separator);
        }
    }
    return csv;
}
