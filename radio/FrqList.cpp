/*
 * Keeps an ordered list of band text and code pairs and looks either one up from the other. A
 * lookup that misses falls back to the entry at a fixed position. FillBandTable sets the program's
 * bands in that order, and ParseBandRange splits a band text into its two edges in MHz.
 */
#include "radio/FrqList.h"

#include "lang/ProgramTexts.h"
#include "radio/NumberText.h"

#include <optional>
#include <utility>

void TFrqList::Add(std::string text, std::uint8_t code) {
    pairs_.push_back({std::move(text), code});
}

// The first matching text wins. A miss returns the code at UnknownTextPosition, or 0 when the list
// is not that long.
std::uint8_t TFrqList::CodeOf(std::string_view text) const {
    for (const Pair& pair : pairs_) {
        if (pair.Text == text) {
            return pair.Code;
        }
    }
    return pairs_.size() > UnknownTextPosition ? pairs_[UnknownTextPosition].Code : 0;
}

// The first matching code wins. A miss returns the text at UnknownCodePosition, or an empty text
// when the list is not that long.
std::string TFrqList::TextOf(std::uint8_t code) const {
    for (const Pair& pair : pairs_) {
        if (pair.Code == code) {
            return pair.Text;
        }
    }
    return pairs_.size() > UnknownCodePosition ? pairs_[UnknownCodePosition].Text : std::string();
}

// The order here fixes which entries the fallback positions of CodeOf and TextOf pick.
void FillBandTable(TFrqList& bands) {
    bands.Add(" 27 -  72MHz", 0xFD);
    bands.Add("136 - 150MHz", 0xF1);
    bands.Add("136 - 174MHz", 0xF2);
    bands.Add("150 - 174MHz", 0xF0);
    bands.Add("216 - 223MHz", 0xF3);
    bands.Add("350 - 370MHz", 0xFA);
    bands.Add("350 - 390MHz", 0xFB);
    bands.Add("370 - 390MHz", 0xFC);
    bands.Add("400 - 420MHz", 0xF8);
    bands.Add("400 - 470MHz", 0xF7);
    bands.Add("440 - 530MHz", 0xF9);
    bands.Add("450 - 470MHz", 0xF4);
    bands.Add("450 - 490MHz", 0xF5);
    bands.Add("470 - 650MHz", 0xF6);
}

Result<BandRange> ParseBandRange(std::string_view text) {
    const auto dash = text.find('-');
    // "MHz" is looked for only after the dash, so "136 - 174MHz" gives 136 from the text before
    // the dash and 174 from the text between the dash and the unit. Anything after "MHz" is
    // ignored.
    const auto unit = text.find("MHz", dash == std::string_view::npos ? 0 : dash + 1);
    std::optional<double> low;
    std::optional<double> high;
    if (dash != std::string_view::npos && unit != std::string_view::npos) {
        low = ParseDecimalNumber(text.substr(0, dash));
        high = ParseDecimalNumber(text.substr(dash + 1, unit - dash - 1));
    }
    if (!low || !high) {
        return TextError(TextId::NotABand, {std::string(text)});
    }
    return BandRange{*low, *high};
}
