/*
 * Maps the settings block of the radio image to and from the values of the function setting
 * window, driven by one constant table that describes every control. LoadSettings turns the stored
 * bytes into entry indexes, flags and the gain level. StoreSettings writes those values back over
 * the same bytes and keeps any byte or nibble that a list cannot show. FunSetText renders a value
 * with the table's built-in entries, and callers walk the same table through FunSetControls and
 * FunSetReportRows.
 */
#include "editors/FunctionSettings.h"

#include "app/TALL.h"
#include "lang/ItemTags.h"
#include "radio/RadioImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using S = RadioImage::Setting;

constexpr std::string_view OffOn[] = {"Off", "On"};
constexpr std::string_view Languages[] = {"English", "Chinese"};
constexpr std::string_view FmEntries[] = {"Interdict", "Turn on"};
constexpr std::string_view Shapes[] = {"OFF", "Type-1", "Type-2"};
constexpr std::string_view Rates[] = {"OFF", "1:1", "1:2", "1:3", "1:4"};
constexpr std::string_view Whispers[] = {"On", "Off"};
constexpr std::string_view Squelches[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::string_view SideKeys[] = {"Off", "Monmome", "H/L Power", "Alarm"};
constexpr std::string_view TimeOuts[] = {"Off", "30",  "60",  "90",  "120", "150",
                                         "180", "210", "240", "270", "300"};

using K = FunSetKind;
using I = FunSetId;

// FunSetControl indexes this table by FunSetId, so each row must sit at the position of its Id in
// the enum. Start values are entry indexes for lists (4 picks "1:4" for battery save) and the gain
// level for the spin box (5).
constexpr TFunSetControl Controls[FunSetCount] = {
    {I::Voice, "cxWaveof", K::List, "L5", "Voice", OffOn, 1, 0, true},
    {I::VoiceLanguage, "cbVoice", K::List, "L6", "Voice Annunciation", Languages, 1, 0, true},
    {I::Scan, "cxScan", K::List, "L4", "Scan", OffOn, 1, 0, true},
    {I::VoxFunction, "chVoxFun", K::Check, "", "VOX Function", {}, 0, 0, true},
    {I::VoxGainLevel, "seVoxLevel", K::Spin, "lbVoxLevel", "VOX Gain Level", {}, 5, 0, true},
    {I::VoxInhibit, "chVoxInhibit", K::Check, "", "VOX Inhibit OnReceive", {}, 0, 0, true},
    {I::LowVolInhibit, "cbVolLow", K::Check, "", "Low Vol Inhibit Tx", {}, 0, 0, true},
    {I::HighVolInhibit, "cbVolhigh", K::Check, "", "High Vol Inhibit Tx", {}, 0, 0, true},
    {I::InceptAlarm, "cxAlt", K::List, "L7", "Incept Alarm", OffOn, 0, 0, true},
    {I::Fm, "cxFM", K::List, "L8", "FM", FmEntries, 1, 0, true},
    {I::RxShape, "cxRxShape", K::List, "L11", "RX Shape", Shapes, 0, 0, false},
    {I::TxShape, "cxTxShape", K::List, "L12", "TX Shape", Shapes, 0, 0, false},
    {I::Epilogue, "cxRevTx", K::List, "L10", "Epilogue", Shapes, 1, 0, true},
    {I::BatterySave, "cxRate", K::List, "L9", "Battery Save", Rates, 4, 0, true},
    {I::Whisper, "cxWhisper", K::List, "L13", "Whisper", Whispers, 0, 0, false},
    {I::ClewVoice, "cbBeepTone", K::Check, "", "Clew Voice", {}, 0, 0, true},
    {I::Squelch, "cbSQvelch", K::List, "L1", "Squelch level", Squelches, 0, TagData, true},
    {I::SideKey, "cbMonikey", K::List, "L2", "Side Key", SideKeys, 0, 0, true},
    {I::TxTimeOut, "cbTxTimeout", K::List, "L3", "TX Time Out", TimeOuts, 0, TagFirstItem, true},
};

// "VOX Inhibit OnReceive" is not printed.
constexpr FunSetId ReportRows[] = {
    I::Squelch,       I::SideKey,     I::TxTimeOut,   I::Scan,     I::Voice,     I::VoiceLanguage,
    I::InceptAlarm,   I::Fm,          I::BatterySave, I::Epilogue, I::ClewVoice, I::HighVolInhibit,
    I::LowVolInhibit, I::VoxFunction, I::VoxGainLevel};

// The signal shape byte packs two lists: the RX shape in the low nibble and the TX shape in the
// high one. Only the lowest bit of the clew voice byte belongs to this setting.
constexpr std::uint8_t NibbleMask = 0x0F;
constexpr std::uint8_t ClewVoiceBit = 0x01;

int EntryCount(FunSetId id) {
    return static_cast<int>(FunSetControl(id).Entries.size());
}

// The entry index a stored value stands for, or -1 when the list has none.
int IndexOf(FunSetId id, int stored) {
    // stored comes from an unsigned byte, so it is never negative. For example, a battery save
    // byte of 7 lies past the five rates and loads as -1, which shows no selection.
    return stored < EntryCount(id) ? stored : -1;
}

// The byte a list writes: its index, or the stored byte when nothing is selected.
std::uint8_t ListByte(const TFunctionSettings& s, FunSetId id, std::uint8_t stored) {
    // A value of -1, or one past the entries, falls back to stored. So a battery save byte of 7
    // that loaded as -1 is written back as 7 rather than lost.
    return s[id] >= 0 && s[id] < EntryCount(id) ? static_cast<std::uint8_t>(s[id]) : stored;
}

int Flag(const RadioImageView& image, S offset) {
    // Only a byte of exactly 1 reads as on. A byte of 0, 2 or 0xFF reads as off, and a later
    // StoreSettings writes 0 for it.
    return image.Byte(offset) == 1 ? 1 : 0;
}

} // namespace

std::span<const TFunSetControl> FunSetControls() {
    return Controls;
}

const TFunSetControl& FunSetControl(FunSetId id) {
    // There is no range check, so id must be one of the FunSetCount enumerators.
    return Controls[static_cast<std::size_t>(id)];
}

std::optional<FunSetId> FunSetControlOfLabel(std::string_view label) {
    // This is a linear search in table order, and the first control whose Label matches wins.
    for (const auto& c : Controls) {
        if (c.Label == label)
            return c.Id;
    }
    return std::nullopt;
}

std::span<const FunSetId> FunSetReportRows() {
    return ReportRows;
}

TFunctionSettings StartSettings() {
    TFunctionSettings s;
    for (const auto& c : Controls)
        s[c.Id] = c.Start;
    return s;
}

TFunctionSettings LoadSettings(const RadioImageView& image) {
    TFunctionSettings s;
    auto list = [&](FunSetId id, int stored) { s[id] = IndexOf(id, stored); };
    // Only bit 0 counts. StoreSettings keeps the other bits of this byte.
    s[I::ClewVoice] = (image.Byte(S::ClewVoice) & ClewVoiceBit) != 0 ? 1 : 0;
    list(I::Squelch, image.Byte(S::SquelchLevel));
    list(I::SideKey, image.Byte(S::SideKey));
    list(I::TxTimeOut, image.Byte(S::TxTimeOut));
    list(I::Voice, image.Byte(S::VoiceSwitch));
    list(I::VoiceLanguage, image.Byte(S::VoiceLanguage));
    list(I::Scan, image.Byte(S::ScanSwitch));
    s[I::VoxFunction] = Flag(image, S::VoxFunction);
    // The byte holds the level minus one. A byte of 4 loads as level 5, and a byte of 20 gives 21,
    // which clamps to 9.
    s[I::VoxGainLevel] = ValidateGainLevel(image.Byte(S::VoxGainLevel) + 1);
    s[I::VoxInhibit] = Flag(image, S::VoxInhibitOnReceive);
    s[I::LowVolInhibit] = Flag(image, S::LowVolInhibitTx);
    s[I::HighVolInhibit] = Flag(image, S::HighVolInhibitTx);
    list(I::InceptAlarm, image.Byte(S::InceptAlarm));
    list(I::Fm, image.Byte(S::FmRadio));
    const std::uint8_t shape = image.Byte(S::SignalShape);
    // For example, a shape byte of 0x21 loads as RX Type-1 and TX Type-2. A nibble of 3 or more
    // lies past the three shapes and loads as -1.
    list(I::RxShape, shape & NibbleMask);
    list(I::TxShape, shape >> 4);
    list(I::Epilogue, image.Byte(S::Epilogue));
    list(I::BatterySave, image.Byte(S::BatterySave));
    list(I::Whisper, image.Byte(S::WhisperSetting));
    return s;
}

void StoreSettings(const TFunctionSettings& s, TALL& all) {
    RadioImage image(all.Image);
    auto list = [&](FunSetId id, S offset) {
        // The current byte is read first so that ListByte can keep it when the list has no
        // selection.
        image.SetByte(offset, ListByte(s, id, image.Byte(offset)));
    };
    // Any nonzero value stores 1, so a check box byte only ever becomes 0 or 1.
    auto flag = [&](FunSetId id, S offset) { image.SetByte(offset, s[id] != 0 ? 1 : 0); };
    list(I::Voice, S::VoiceSwitch);
    list(I::VoiceLanguage, S::VoiceLanguage);
    list(I::Scan, S::ScanSwitch);
    flag(I::VoxFunction, S::VoxFunction);
    // The level is validated again before writing, so even an out-of-range value in s stores a
    // byte from 0 to 8. Level 5 stores 4.
    image.SetByte(S::VoxGainLevel,
                  static_cast<std::uint8_t>(ValidateGainLevel(s[I::VoxGainLevel]) - GainLevelMin));
    flag(I::VoxInhibit, S::VoxInhibitOnReceive);
    flag(I::LowVolInhibit, S::LowVolInhibitTx);
    flag(I::HighVolInhibit, S::HighVolInhibitTx);
    list(I::InceptAlarm, S::InceptAlarm);
    list(I::Fm, S::FmRadio);
    const std::uint8_t shape = image.Byte(S::SignalShape);
    // Each nibble falls back to its own old value. With an old byte of 0x21, an RX of -1 and TX
    // set to OFF, RX keeps 1 and the byte becomes 0x01.
    const std::uint8_t rx = ListByte(s, I::RxShape, shape & NibbleMask);
    const std::uint8_t tx = ListByte(s, I::TxShape, shape >> 4);
    image.SetByte(S::SignalShape, static_cast<std::uint8_t>(tx << 4 | rx));
    list(I::Epilogue, S::Epilogue);
    list(I::BatterySave, S::BatterySave);
    list(I::Whisper, S::WhisperSetting);
    // This clears bit 0 and keeps the other seven bits, so only this setting changes.
    const std::uint8_t clew = image.Byte(S::ClewVoice) & static_cast<std::uint8_t>(~ClewVoiceBit);
    image.SetByte(S::ClewVoice, s[I::ClewVoice] != 0 ? clew | ClewVoiceBit : clew);
    list(I::Squelch, S::SquelchLevel);
    list(I::SideKey, S::SideKey);
    list(I::TxTimeOut, S::TxTimeOut);
    // Modified is set on every call, even when no byte changed.
    all.Modified = true;
}

int ValidateGainLevel(double entered) {
    if (std::isnan(entered))
        return GainLevelMin;
    // The value moves down onto the whole-number grid that starts at GainLevelMin and is then
    // clamped. For example, 4.7 gives 4 and 12 gives 9. An input of -3 floors to -3 and clamps to
    // 1, and positive infinity clamps to 9.
    const double onGrid = GainLevelMin + std::floor(entered - GainLevelMin);
    return static_cast<int>(std::clamp(onGrid, double{GainLevelMin}, double{GainLevelMax}));
}

std::string FunSetText(const TFunctionSettings& s, FunSetId id) {
    const auto& c = FunSetControl(id);
    switch (c.Kind) {
    case FunSetKind::List:
        // A -1 from LoadSettings gives empty text, so two stored bytes that no entry shows produce
        // the same text even when the bytes differ.
        return s[id] >= 0 && s[id] < EntryCount(id) ? std::string(c.Entries[s[id]]) : std::string();
    case FunSetKind::Spin:
        return std::to_string(s[id]);
    case FunSetKind::Check:
        // Any nonzero value counts as on.
        return s[id] != 0 ? "On" : "Off";
    }
    return {};
}
