/*
 * Turns one data row of a CSV channel plan into a channel checked against the radio, and writes
 * such a channel into a record. RowReader reads each column by name. Each of its readers adds a
 * problem when the value cannot be held, which costs the row its channel, or a warning when the
 * value was adapted. Every reader still runs after a problem, so the row reports all of its
 * problems at once. StoreCsvChannel writes the result field by field through SetChannelField.
 * CsvTone converts between the codec's tone text and the CSV's kind, value and polarity, and Shown
 * makes cells fit to quote in messages.
 */
#include "editors/CsvChannel.h"

#include "app/TALL.h"
#include "editors/FreqEntry.h"
#include "lang/ProgramTexts.h"
#include "radio/ChannelCodec.h"
#include "radio/NumberText.h"
#include "radio/RadioImage.h"
#include "radio/ToneCodec.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace {

using Flag = RadioImage::ChannelFlag;

// Far beyond any radio a number is no frequency at all; this also keeps the
// sums of units in range.
constexpr double MaxMhz = 1e6;

// Each byte is passed as unsigned char, because std::tolower is undefined for negative values
// other than EOF.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Reads one data row.
class RowReader {
public:
    // Only references are held, so the table, row and texts must outlive the reader;
    // ReadCsvChannel uses it within one expression.
    RowReader(const TALL& all, const CsvTable& table, const CsvTable::Row& row,
              const TProgramTexts& texts)
        : all_(all), table_(table), row_(row), texts_(texts) {}

    CsvRowRead Read() {
        CsvChannel ch;
        ReadMode(ch);
        // Transmit is read only after receive succeeds, because offsets count from the receive
        // frequency.
        if (const auto rx = Receive()) {
            ch.Rx = *rx;
            if (const auto tx = Transmit(ch.Rx)) {
                ch.Tx = *tx;
            }
        }
        ReadTones(ch);
        ReadPower(ch);
        ReadSkip(ch);
        Choice("BusyLock", "Yes", "No", ch.BusyLock);
        Choice("Compander", "Yes", "No", ch.Compander);
        Choice("Scrambler", "Yes", "No", ch.Scrambler);
        // The channel is given only when no reader found a problem. Warnings are returned either
        // way.
        if (read_.Problems.empty()) {
            if (!ch.Tx && ch.Encode.Type != CsvTone::None) {
                Warn(TextId::CsvEncodeDropped);
                ch.Encode = {};
            }
            read_.Channel = ch;
        }
        // read_ is moved out, so a reader gives one result and is then spent.
        return std::move(read_);
    }

private:
    std::string Field(std::string_view name) const {
        const auto column = table_.Column(name);
        // A missing column and a row shorter than the header both read as an empty cell, which the
        // readers take as the default.
        if (!column || *column >= row_.Fields.size()) {
            return {};
        }
        return row_.Fields[*column];
    }

    void Problem(CsvSkip kind, TextId text, const std::vector<std::string>& args = {}) {
        read_.Problems.push_back({kind, texts_(text, args)});
    }
    void Warn(TextId text, const std::vector<std::string>& args = {}) {
        read_.Warnings.push_back(texts_(text, args));
    }

    // A number as the file writes it: where ',' does not separate the fields
    // it may be the decimal separator.
    std::string Decimal(std::string text) const {
        // For example, with ';' as the separator, "145,500" reads as "145.500".
        if (table_.Separator != ',') {
            std::ranges::replace(text, ',', '.');
        }
        return text;
    }

    // The radio has one analog mode in two bandwidths.
    void ReadMode(CsvChannel& ch) {
        const std::string mode = Field("Mode");
        // An empty Mode is wide FM, and "nfm" is the only narrow case.
        if (mode.empty() || Lower(mode) == "fm" || Lower(mode) == "nfm") {
            ch.Narrow = Lower(mode) == "nfm";
            return;
        }
        Problem(CsvSkip::Mode, TextId::CsvBadMode, {Shown(mode)});
    }

    // A frequency in MHz as written in a cell, checked as a grid entry is,
    // except that a frequency beyond the radio's limits is refused rather
    // than moved to the band edge.
    // `what` names the frequency: TextId::CsvFrequencyWord, CsvTransmitWord
    // or CsvOffsetWord.
    std::optional<long long> Frequency(const std::string& text, TextId what) {
        const auto mhz = ParseFreqText(Decimal(text));
        if (!mhz) {
            Problem(CsvSkip::Invalid, TextId::CsvNotAFrequency, {texts_(what), Shown(text)});
            return std::nullopt;
        }
        // The MaxMhz test comes first, so a huge number is refused before LimitFreqValue sees it.
        if (*mhz > MaxMhz || LimitFreqValue(*mhz, all_).Msg == FreqMsg::ErrRange) {
            OutsideLimits(TextId::CsvTypedOutsideLimits, what, Shown(text));
            return std::nullopt;
        }
        // For example, "145.5" becomes 14,550,000 units.
        return Checked(ToFreqUnits(*mhz), what);
    }

    void OutsideLimits(TextId text, TextId what, const std::string& value) {
        Problem(CsvSkip::OutsideLimits, text,
                {texts_(what), value, FormatFreq(all_.MinFreq), FormatFreq(all_.MaxFreq)});
    }

    std::optional<long long> Checked(long long units, TextId what) {
        // Converts units to MHz for the check and back, and returns the checked frequency in
        // units. An ErrRange refuses the value. OutRange only warns, naming the band. A different
        // result after conversion is reported as snapped to the raster.
        const FreqCheck check = CheckFreqValue(FromFreqUnits(units), all_);
        const std::string shown = FormatFreq(FromFreqUnits(units));
        if (check.Msg == FreqMsg::ErrRange) {
            OutsideLimits(TextId::CsvOutsideLimits, what, shown);
            return std::nullopt;
        }
        if (check.Msg == FreqMsg::OutRange) {
            Warn(TextId::CsvOutsideBand, {texts_(what), shown, all_.BandText});
        }
        const long long snapped = ToFreqUnits(check.Freq);
        if (snapped != units) {
            Warn(TextId::CsvOffRaster, {texts_(what), shown, FormatFreq(check.Freq)});
        }
        return snapped;
    }

    std::optional<long long> Receive() {
        const std::string text = Field("Frequency");
        if (text.empty()) {
            // An empty Frequency cell has its own skip kind, apart from a cell that does not read.
            Problem(CsvSkip::NoFrequency, TextId::CsvNoFrequency);
            return std::nullopt;
        }
        return Frequency(text, TextId::CsvFrequencyWord);
    }

    // The transmit frequency, or nothing when the row has none; on a problem
    // nothing as well, and the problem is recorded.
    std::optional<long long> Transmit(long long rx) {
        const std::string duplex = Lower(Field("Duplex"));
        const std::string offsetText = Field("Offset");
        // "off" means the channel does not transmit, which is not a problem.
        if (duplex == "off") {
            return std::nullopt;
        }
        if (duplex == "split") {
            // With split, the Offset cell holds the transmit frequency itself, so it gets the same
            // limit checks as receive.
            if (offsetText.empty()) {
                Problem(CsvSkip::Invalid, TextId::CsvSplitNoOffset);
                return std::nullopt;
            }
            return Frequency(offsetText, TextId::CsvTransmitWord);
        }
        if (!duplex.empty() && duplex != "+" && duplex != "-") {
            Problem(CsvSkip::Invalid, TextId::CsvBadDuplex, {Shown(Field("Duplex"))});
            return std::nullopt;
        }
        long long offset = 0;
        // An empty Duplex ignores the Offset cell, and an empty offset gives 0, so both cases give
        // transmit equal to receive.
        if (!duplex.empty() && !offsetText.empty()) {
            const auto mhz = ParseFreqText(Decimal(offsetText));
            if (!mhz || *mhz > MaxMhz) {
                Problem(CsvSkip::Invalid, TextId::CsvNotAFrequency,
                        {texts_(TextId::CsvOffsetWord), Shown(offsetText)});
                return std::nullopt;
            }
            offset = ToFreqUnits(*mhz);
        }
        // Only the sum is checked against the limits. For example, receive 14,560,000 with "-" and
        // offset "0.6" (60,000 units) gives 14,500,000 units, 145.5 MHz.
        return Checked(duplex == "-" ? rx - offset : rx + offset, TextId::CsvTransmitWord);
    }

    std::optional<CsvTone> Ctcss(std::string_view column) {
        const std::string text = Field(column);
        const auto hz = ParseDecimalNumber(Decimal(text));
        if (!hz) {
            Problem(CsvSkip::Invalid, TextId::CsvNotACtcss, {std::string(column), Shown(text)});
            return std::nullopt;
        }
        // A tone the tone box keeps as it is: whole tenths inside its range.
        // The range is checked on the number, before it becomes an integer.
        const double tenths = std::round(*hz * 10);
        // For example, "88.55" gives 885.5 tenths, which rounds to 886 and is off by 0.5, so it is
        // not held. The NormalizeTone comparison refuses any tone the tone box would change.
        const bool held = tenths >= 0 && tenths <= 10000 && std::abs(*hz * 10 - tenths) < 1e-6 &&
                          NormalizeTone(TenthsText(static_cast<unsigned>(tenths))) ==
                              TenthsText(static_cast<unsigned>(tenths));
        if (!held) {
            Problem(CsvSkip::Tone, TextId::CsvCtcssNotHeld, {std::string(column), Shown(text)});
            return std::nullopt;
        }
        return CsvTone{CsvTone::Ctcss, TenthsText(static_cast<unsigned>(tenths)), 'N'};
    }

    std::optional<CsvTone> Dcs(std::string_view column, std::size_t polarityIndex) {
        const std::string code = Field(column);
        // Each of the two polarity letters covers one side: the first is the encode side and the
        // second the decode side. An empty cell is normal on both.
        const std::string polarity =
            Field("DtcsPolarity").empty() ? "nn" : Lower(Field("DtcsPolarity"));
        if (polarity.size() != 2 || polarity.find_first_not_of("nr") != std::string::npos) {
            Problem(CsvSkip::Invalid, TextId::CsvBadPolarity, {Shown(Field("DtcsPolarity"))});
            return std::nullopt;
        }
        const auto value = ParseDigits(code);
        if (!value) {
            Problem(CsvSkip::Invalid, TextId::CsvNotADcs, {std::string(column), Shown(code)});
            return std::nullopt;
        }
        // Codes of up to three digits are zero padded, so "23" becomes "023", and with an 'r'
        // letter it is D023I. Longer codes are refused, even "0023".
        const CsvTone tone{CsvTone::Dcs, code.size() <= 3 ? ZeroPadded(*value, 3) : code,
                           polarity[polarityIndex] == 'r' ? 'R' : 'N'};
        if (code.size() > 3 || !ToneToBytes(tone.Text())) {
            Problem(CsvSkip::Tone, TextId::CsvDcsNotHeld, {std::string(column), Shown(code)});
            return std::nullopt;
        }
        return tone;
    }

    // One side of a Cross row: the encode side reads rToneFreq and DtcsCode,
    // the decode side cToneFreq and RxDtcsCode.
    std::optional<CsvTone> CrossSide(const std::string& kind, bool encode) {
        // An empty side of the arrow means no tone on that side and is not a problem.
        if (kind.empty()) {
            return CsvTone{};
        }
        if (kind == "tone") {
            return Ctcss(encode ? "rToneFreq" : "cToneFreq");
        }
        if (kind == "dtcs") {
            return Dcs(encode ? "DtcsCode" : "RxDtcsCode", encode ? 0 : 1);
        }
        Problem(CsvSkip::Invalid, TextId::CsvBadCrossPair, {Shown(Field("CrossMode"))});
        return std::nullopt;
    }

    void Take(std::optional<CsvTone> tone, CsvTone& into) {
        // When a read fails, the target keeps its default; the problem is already recorded and
        // stops the channel.
        if (tone) {
            into = *tone;
        }
    }

    void ReadTones(CsvChannel& ch) {
        const std::string mode = Lower(Field("Tone"));
        if (mode.empty()) {
            return;
        }
        if (mode == "tone") {
            Take(Ctcss("rToneFreq"), ch.Encode);
        } else if (mode == "tsql") {
            // cToneFreq is preferred, falling back to rToneFreq, and both sides get the same tone.
            Take(Ctcss(Field("cToneFreq").empty() ? "rToneFreq" : "cToneFreq"), ch.Encode);
            ch.Decode = ch.Encode;
        } else if (mode == "dtcs") {
            // Both sides read the one code: a wrong code is one problem.
            if (const auto encode = Dcs("DtcsCode", 0)) {
                ch.Encode = *encode;
                Take(Dcs("DtcsCode", 1), ch.Decode);
            }
        } else if (mode == "cross") {
            const std::string cross = Lower(Field("CrossMode"));
            // For example, "tone->dtcs" reads the encode CTCSS from rToneFreq and the decode DCS
            // from RxDtcsCode, and "->tone" gives a decode tone only.
            const auto arrow = cross.find("->");
            if (arrow == std::string::npos) {
                Problem(CsvSkip::Invalid, TextId::CsvBadCrossForm, {Shown(Field("CrossMode"))});
                return;
            }
            Take(CrossSide(cross.substr(0, arrow), true), ch.Encode);
            Take(CrossSide(cross.substr(arrow + 2), false), ch.Decode);
        } else if (mode == "tsql-r" || mode == "dtcs-r") {
            // Reverse squelch gets its own skip kind so that the summary counts it apart.
            Problem(CsvSkip::ReverseSquelch, TextId::CsvReverseSquelch, {Field("Tone")});
        } else {
            Problem(CsvSkip::Invalid, TextId::CsvUnknownToneMode, {Shown(Field("Tone"))});
        }
    }

    // A word of `column` that must be one of two; an empty cell or a missing
    // column keeps the new-channel default.
    void Choice(std::string_view column, std::string_view on, std::string_view off, bool& value) {
        const std::string word = Lower(Field(column));
        if (word.empty()) {
            return;
        }
        if (word != Lower(on) && word != Lower(off)) {
            Problem(CsvSkip::Invalid, TextId::CsvNotChoice,
                    {std::string(column), Shown(Field(column)), std::string(on), std::string(off)});
            return;
        }
        // Both sides of the comparison are lowercased, so "YES", "yes" and "Yes" all match.
        value = word == Lower(on);
    }

    // High or Low, or the watts of the plan: "0.5W", "5", "4.0 W".
    void ReadPower(CsvChannel& ch) {
        const std::string text = Field("Power");
        std::string watts = Lower(text);
        if (watts == "high" || watts == "low") {
            ch.HighPower = watts == "high";
            return;
        }
        if (watts.ends_with('w')) {
            // For example, "0.5W" becomes "0.5" and is below LowPowerBelowWatts, so the channel is
            // low power.
            watts.pop_back();
        }
        if (const auto value = ParseFreqText(Decimal(watts))) {
            ch.HighPower = *value >= LowPowerBelowWatts;
        } else if (!text.empty()) {
            Problem(CsvSkip::Invalid, TextId::CsvBadPower, {Shown(text)});
        }
    }

    // An empty Skip cell means the channel is scanned; a missing column keeps
    // the new-channel default.
    void ReadSkip(CsvChannel& ch) {
        if (!table_.Column("Skip")) {
            return;
        }
        const std::string skip = Lower(Field("Skip"));
        // Only "s" leaves the channel out of the scan. An empty cell or "p" scans it, which
        // differs from the missing-column default of ScanAdd false.
        if (skip != "" && skip != "s" && skip != "p") {
            Problem(CsvSkip::Invalid, TextId::CsvBadSkip, {Shown(Field("Skip"))});
            return;
        }
        ch.ScanAdd = skip != "s";
    }

    const TALL& all_;
    const CsvTable& table_;
    const CsvTable::Row& row_;
    const TProgramTexts& texts_;
    CsvRowRead read_;
};

} // namespace

std::string Shown(std::string_view cell) {
    constexpr std::size_t MaxShown = 40;
    std::size_t length = std::min(cell.size(), MaxShown);
    // Not inside a UTF-8 character.
    while (length < cell.size() && length > 0 && (cell[length] & 0xC0) == 0x80) {
        --length;
    }
    std::string shown(cell.substr(0, length));
    std::ranges::replace_if(
        shown, [](unsigned char c) { return c < 0x20 || c == 0x7F; }, '?');
    // For example, a 50-byte ASCII cell shows as its first 40 bytes followed by "...".
    return length < cell.size() ? shown + "..." : shown;
}

CsvTone CsvTone::FromText(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    // Only a five-character text starting with 'D' is DCS. For example, "D023I" gives code "023"
    // with polarity R, and any other text is taken as a CTCSS value.
    if (text[0] == 'D' && text.size() == 5) {
        return {Dcs, text.substr(1, 3), text[4] == 'I' ? 'R' : 'N'};
    }
    return {Ctcss, text, 'N'};
}

std::string CsvTone::Text() const {
    switch (Type) {
    case Ctcss:
        return Value;
    case Dcs:
        // The reverse of FromText: polarity R is written as 'I'.
        return "D" + Value + (Polarity == 'R' ? 'I' : 'N');
    default:
        return {};
    }
}

std::string CsvTone::KindWord() const {
    return Type == Ctcss ? "Tone" : Type == Dcs ? "DTCS" : "";
}

CsvRowRead ReadCsvChannel(const TALL& all, const CsvTable& table, const CsvTable::Row& row,
                          const TProgramTexts& texts) {
    return RowReader(all, table, row, texts).Read();
}

// Fields are written in the listed order, and the first refusal returns its error with the earlier
// fields already written. An empty transmit text stores no transmit frequency. For example,
// BusyLock on is written as "0".
Result<void> StoreCsvChannel(TALL& all, int n, const CsvChannel& ch) {
    const auto bit = [](bool set) { return set ? "1" : "0"; };
    const auto flag = [](Flag f) { return FieldFirstFlag + static_cast<int>(f); };
    // The flags hold 1 for Narrow and HighPower but 0 for the Yes/No options
    // that are on.
    const std::array<std::pair<int, std::string>, 10> fields = {{
        {FieldRxFreq, FormatFreq(FromFreqUnits(ch.Rx))},
        {FieldTxFreq, ch.Tx ? FormatFreq(FromFreqUnits(*ch.Tx)) : std::string()},
        {FieldRxTone, ch.Decode.Text()},
        {FieldTxTone, ch.Encode.Text()},
        {flag(Flag::BusyLock), bit(!ch.BusyLock)},
        {flag(Flag::Narrow), bit(ch.Narrow)},
        {flag(Flag::HighPower), bit(ch.HighPower)},
        {flag(Flag::ScanAdd), bit(!ch.ScanAdd)},
        {flag(Flag::Compander), bit(!ch.Compander)},
        {flag(Flag::Scrambler), bit(!ch.Scrambler)},
    }};
    for (const auto& [kind, text] : fields) {
        if (auto stored = SetChannelField(all, n, kind, text); !stored) {
            return stored.error();
        }
    }
    return {};
}
