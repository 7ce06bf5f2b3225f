// The CSV import on any text, strict and fit, and pasted into the grid: an
// import either fails with its reasons and leaves the image alone, or fills
// channels whose records decode back to the values their rows hold (the
// frequency to the channel raster, every tone exactly), empties the others
// (a paste leaves them) and changes no byte outside the channel records nor
// the bits and bytes of a record that the layout does not carry. An export
// of the result imports to the same image.

#include "app/Maindb.h"
#include "editors/ChannelClipboard.h"
#include "editors/ChannelCsv.h"
#include "editors/CsvImport.h"
#include "editors/FreqEntry.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzProgram.h"
#include "fuzz/FuzzTarget.h"
#include "radio/ChannelCodec.h"
#include "radio/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

namespace {

using Flag = RadioImage::ChannelFlag;

// A frequency is rounded to the 10 Hz the record holds, then moved down
// onto the fine raster when it is on neither raster.
constexpr double RoundUp = 0.000005 + 1e-9;
constexpr double SnapDown = 0.00625 + 0.000005;

bool Snapped(double stored, double typed) {
    return stored <= typed + RoundUp && typed - stored < SnapDown;
}

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool FlagOn(const TChannelData& channel, Flag flag) {
    return channel.Flags[static_cast<std::size_t>(flag)] != 0;
}

// The values one row holds, read from its cells as a person reads them.
class RowValues {
public:
    RowValues(const CsvImport& import, const CsvImportRow& row, char separator)
        : import_(import), row_(row), separator_(separator) {}

    std::string Cell(std::string_view column) const { return import_.Field(row_, column); }

    // A number as the file writes it: with a decimal comma where the comma
    // does not separate the fields.
    std::optional<double> Number(std::string text) const {
        if (separator_ != ',') {
            std::ranges::replace(text, ',', '.');
        }
        return ParseDecimalNumber(text);
    }
    std::optional<double> NumberIn(std::string_view column) const { return Number(Cell(column)); }

    // Where the oracle fails, which row and which field.
    std::string Where(std::string_view what) const {
        return "line " + std::to_string(row_.Line) + " (channel " + std::to_string(row_.Target) +
               "): " + std::string(what);
    }

private:
    const CsvImport& import_;
    const CsvImportRow& row_;
    char separator_;
};

// The tone text of the record ("88.5", "D023N", "D023I") against a CTCSS
// cell or a DCS code with its polarity letter.
bool SameCtcss(const std::string& stored, std::optional<double> hz) {
    const auto value = ParseDecimalNumber(stored);
    return hz && value && !stored.starts_with('D') && std::abs(*value - *hz) < 1e-6;
}

bool SameDcs(const std::string& stored, const std::string& code, char polarity) {
    const auto digits = ParseDigits(code);
    return digits && stored.size() == 5 && stored[0] == 'D' &&
           ParseDigits(stored.substr(1, 3)) == digits && stored[4] == (polarity == 'r' ? 'I' : 'N');
}

char Polarity(const RowValues& row, std::size_t side) {
    const std::string polarity = Lower(row.Cell("DtcsPolarity"));
    return polarity.size() == 2 ? polarity[side] : 'n';
}

// One side of the squelch: the kind the row names ("tone", "dtcs", "") and
// the tone the record holds for it.
void CheckSide(const RowValues& row, const std::string& kind, const std::string& stored,
               std::string_view ctcssColumn, std::string_view dcsColumn, std::size_t side) {
    const bool ok = kind.empty()     ? stored.empty()
                    : kind == "tone" ? SameCtcss(stored, row.NumberIn(ctcssColumn))
                    : kind == "dtcs" ? SameDcs(stored, row.Cell(dcsColumn), Polarity(row, side))
                                     : false;
    FuzzCheck(ok, [&] {
        return row.Where("the tone \"" + stored + "\" is not the row's " + kind + " in " +
                         std::string(kind == "dtcs" ? dcsColumn : ctcssColumn));
    });
}

void CheckTones(const RowValues& row, const TChannelData& channel) {
    const std::string mode = Lower(row.Cell("Tone"));
    std::string encode;
    std::string decode;
    std::string_view ctcss = "rToneFreq";
    std::string_view decodeCtcss = "cToneFreq";
    std::string_view decodeDcs = "RxDtcsCode";
    if (mode == "tone") {
        encode = "tone";
    } else if (mode == "tsql") {
        encode = decode = "tone";
        ctcss = decodeCtcss = row.Cell("cToneFreq").empty() ? "rToneFreq" : "cToneFreq";
    } else if (mode == "dtcs") {
        encode = decode = "dtcs";
        decodeDcs = "DtcsCode";
    } else if (mode == "cross") {
        const std::string cross = Lower(row.Cell("CrossMode"));
        const auto arrow = cross.find("->");
        FuzzCheck(arrow != std::string::npos, [&] { return row.Where("a CrossMode without ->"); });
        encode = cross.substr(0, arrow);
        decode = cross.substr(arrow + 2);
    } else {
        FuzzCheck(mode.empty(), [&] { return row.Where("the tone mode " + mode + " is taken"); });
    }
    // Without a transmit frequency the record holds no encode tone.
    CheckSide(row, channel.TxFreq < 0 ? "" : encode, channel.TxTone, ctcss, "DtcsCode", 0);
    CheckSide(row, decode, channel.RxTone, decodeCtcss, decodeDcs, 1);
}

void CheckFrequencies(const RowValues& row, const TChannelData& channel) {
    const auto rx = row.NumberIn("Frequency");
    FuzzCheck(rx && Snapped(channel.RxFreq, *rx),
              [&] { return row.Where("stored as " + FormatFreq(channel.RxFreq)); });
    const std::string duplex = Lower(row.Cell("Duplex"));
    if (duplex == "off") {
        FuzzCheck(channel.TxFreq < 0, [&] { return row.Where("Duplex off transmits"); });
        return;
    }
    std::optional<double> tx = channel.RxFreq;
    if (duplex == "split") {
        tx = row.NumberIn("Offset");
    } else if (!duplex.empty() && !row.Cell("Offset").empty()) {
        const auto offset = row.NumberIn("Offset");
        tx = offset ? std::optional(channel.RxFreq + (duplex == "-" ? -*offset : *offset))
                    : std::nullopt;
    }
    FuzzCheck(tx && channel.TxFreq >= 0 && Snapped(channel.TxFreq, *tx),
              [&] { return row.Where("transmits on " + FormatFreq(channel.TxFreq)); });
}

void CheckOptions(const RowValues& row, const TChannelData& channel) {
    const std::string mode = Lower(row.Cell("Mode"));
    FuzzCheck(mode.empty() || mode == "fm" || mode == "nfm",
              [&] { return row.Where("the Mode " + mode + " is taken"); });
    FuzzCheck(FlagOn(channel, Flag::Narrow) == (mode == "nfm"),
              [&] { return row.Where("the bandwidth is not the Mode's"); });

    std::string power = Lower(row.Cell("Power"));
    if (power.ends_with('w')) {
        power.pop_back();
    }
    bool high = power != "low";
    if (power != "high" && power != "low" && !power.empty()) {
        const auto watts = row.Number(power);
        high = watts && *watts >= LowPowerBelowWatts;
    }
    FuzzCheck(FlagOn(channel, Flag::HighPower) == high,
              [&] { return row.Where("the power level is not the row's"); });

    // The yes/no options are stored inverted.
    for (const auto& option : {std::pair{"BusyLock", Flag::BusyLock},
                               {"Compander", Flag::Compander},
                               {"Scrambler", Flag::Scrambler}}) {
        const std::string word = Lower(row.Cell(option.first));
        FuzzCheck(word.empty() || (word == "yes") == !FlagOn(channel, option.second),
                  [&] { return row.Where(std::string(option.first) + " is not the row's"); });
    }
    const std::string skip = Lower(row.Cell("Skip"));
    FuzzCheck(skip.empty() || (skip == "s") == FlagOn(channel, Flag::ScanAdd),
              [&] { return row.Where("the scan list is not the row's Skip"); });
}

// The bits of the flags and the bytes after them that no column carries.
bool KeptBeyondLayout(const ImageBytes& before, const ImageBytes& after, int n) {
    const std::size_t at = RadioImage::ChannelOffset(n);
    constexpr std::uint8_t kept = 1U << static_cast<unsigned>(Flag::SpareFlag) |
                                  1U << static_cast<unsigned>(Flag::ChannelWhisper);
    const std::size_t flags = at + RadioImage::Record::ChannelFlags;
    return (before[flags] & kept) == (after[flags] & kept) &&
           std::equal(before.begin() + static_cast<std::ptrdiff_t>(flags + 1),
                      before.begin() + static_cast<std::ptrdiff_t>(at + RadioImage::ChannelSize),
                      after.begin() + static_cast<std::ptrdiff_t>(flags + 1));
}

bool InChannelRecords(std::size_t offset) {
    return offset >= RadioImage::ChannelOffset(1) &&
           offset < RadioImage::ChannelOffset(RadioImage::MaxChannels) + RadioImage::ChannelSize;
}

// Strict rows go to the channel their Location names, one higher in a file
// that counts from 0.
void CheckLocations(const CsvImport& import) {
    const auto& rows = import.Rows();
    const bool fromZero = std::ranges::any_of(rows, [&](const CsvImportRow& row) {
        return ParseDigits(import.Field(row, "Location")) == 0U;
    });
    for (const CsvImportRow& row : rows) {
        const auto location = ParseDigits(import.Field(row, "Location"));
        FuzzCheck(row.Target == 0 || (location && *location + (fromZero ? 1 : 0) ==
                                                      static_cast<std::uint32_t>(row.Target)),
                  [&] {
                      return "line " + std::to_string(row.Line) + " fills channel " +
                             std::to_string(row.Target) + ", not its Location";
                  });
    }
}

void CheckImport(TALL& all, const CsvImport& import, char separator, bool keepOthers,
                 const ImageBytes& before) {
    std::set<int> filled;
    for (const CsvImportRow& row : import.Rows()) {
        if (row.Target == 0) {
            FuzzCheck(!import.SkipReason(row).empty(), [&] {
                return "line " + std::to_string(row.Line) + " is left without reason";
            });
            continue;
        }
        FuzzCheck(row.Target >= 1 && row.Target <= all.ChannelCount &&
                      filled.insert(row.Target).second,
                  [&] { return "two rows fill channel " + std::to_string(row.Target); });
        const RowValues values(import, row, separator);
        const auto channel = DecodeChannel(
            RadioImageView(all.Image).Channel(row.Target).first<RadioImage::ChannelSize>());
        FuzzCheck(channel.has_value(), [&] { return values.Where("the record is empty"); });
        CheckFrequencies(values, *channel);
        CheckTones(values, *channel);
        CheckOptions(values, *channel);
        FuzzCheck(KeptBeyondLayout(before, all.Image, row.Target),
                  [&] { return values.Where("bits the layout does not carry changed"); });
    }
    for (int n = 1; n <= RadioImage::MaxChannels; ++n) {
        if (filled.contains(n)) {
            continue;
        }
        const auto record = RadioImage::ChannelRecord(n);
        const bool kept =
            std::equal(before.begin() + static_cast<std::ptrdiff_t>(record.Offset),
                       before.begin() + static_cast<std::ptrdiff_t>(record.End()),
                       all.Image.begin() + static_cast<std::ptrdiff_t>(record.Offset));
        const bool empty =
            !DecodeChannel(RadioImageView(all.Image).Channel(n).first<RadioImage::ChannelSize>());
        FuzzCheck(keepOthers ? kept : empty,
                  [&] { return "channel " + std::to_string(n) + ", filled by no row, changed"; });
    }
    for (std::size_t i = 0; i < all.Image.size(); ++i) {
        FuzzCheck(InChannelRecords(i) || all.Image[i] == before[i],
                  [&] { return "the import changed image byte " + std::to_string(i); });
    }
}

// What the import made exports and imports again to the same image.
void CheckRoundTrip(TALL& all) {
    const ImageBytes imported = all.Image;
    const std::string exported = ExportChannelCsv(all);
    const CsvImport again = CsvImport::Read(all, exported);
    FuzzCheck(again.CanApply() && again.Apply(all).has_value(), [&] {
        return "the export does not import: " + Printable(exported) + " " +
               (again.Errors().empty() ? std::string() : again.Errors().front());
    });
    FuzzCheck(all.Image == imported,
              [&] { return "the export imports as another image: " + Printable(exported); });
}

void CheckFailure(const TALL& all, const std::vector<std::string>& errors, const ImageBytes& before,
                  bool modified) {
    FuzzCheck(!errors.empty() && std::ranges::none_of(errors, &std::string::empty),
              "an import failed without a reason");
    FuzzCheck(all.Image == before && all.Modified == modified, "a failed import changed the image");
}

// A plan in the image before the import: channels of every kind, and bits
// beyond the layout set, so that what the import keeps or empties shows.
void Prefill(TALL& all) {
    for (int n = 1; n <= RadioImage::MaxChannels; n += 3) {
        (void)SetChannelField(all, n, FieldRxFreq, "446.00625");
        (void)SetChannelField(all, n, FieldTxTone, n % 2 ? "67.0" : "D023I");
        const std::size_t at = RadioImage::ChannelOffset(n);
        all.Image[at + RadioImage::Record::ChannelFlags] ^= 0x82;
        all.Image[at + RadioImage::Record::Spare.Offset] = static_cast<std::uint8_t>(n);
    }
}

} // namespace

KX40_FUZZ_TARGET(csv) {
    TfMaindb& db = FuzzProgram();
    TALL& all = db.All;
    const ImageBytes start = all.Image;
    const bool startModified = all.Modified;
    Prefill(all);
    all.Modified = false;
    const ImageBytes before = all.Image;
    const auto table = ReadCsvTable(input);
    const char separator = table ? table->Separator : ',';

    for (const CsvMode mode : {CsvMode::Strict, CsvMode::Fit}) {
        const CsvImport import = CsvImport::Read(all, input, {mode});
        if (!import.CanApply()) {
            FuzzCheck(!import.Apply(all).has_value(), "an import with errors applies");
            CheckFailure(all, import.Errors(), before, false);
            continue;
        }
        const auto applied = import.Apply(all);
        FuzzCheck(applied.has_value(),
                  [&] { return "the import fails: " + applied.error().Reason; });
        FuzzCheck(all.Modified, "an import leaves the image unmodified");
        CheckImport(all, import, separator, false, before);
        if (mode == CsvMode::Strict) {
            CheckLocations(import);
        }
        CheckRoundTrip(all);
        all.Image = before;
        all.Modified = false;
    }

    // The same text pasted into the grid from a channel on, with or without
    // its header.
    const int first = static_cast<int>(input.size() % RadioImage::MaxChannels) + 1;
    CsvImportOptions paste;
    paste.FirstChannel = first;
    paste.HeaderOptional = true;
    paste.KeepOtherChannels = true;
    const CsvImport import = CsvImport::Read(all, input, paste);
    const auto pasted = PasteChannels(all, input, first);
    if (!pasted) {
        CheckFailure(all, {pasted.error().Reason}, before, false);
    } else {
        const auto pastedTable = ReadCsvTable(input, ChannelCsvColumns());
        CheckImport(all, import, pastedTable ? pastedTable->Separator : ',', true, before);
    }
    all.Image = start;
    all.Modified = startModified;
}
