#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TALL;
struct TLanguage;
class TProgramTexts;

// One line of a list of the differences between the image and a radio, in
// the words the windows use in the chosen language.
struct TDifferenceRow {
    // "Channel 2 RX Frequency", a setting's caption, "Serial Number", or the
    // radio address of a byte that no window shows.
    std::string Place;
    // What the image would write, and what the radio holds.
    std::string Image;
    std::string Radio;

    bool operator==(const TDifferenceRow&) const = default;
};

// Where `radio` (the memory as a radio sent it) differs from what the image
// would write to it, apart from the write time; `channelWord` stands before
// a channel's number, and a check box shows as the Open or Close text, as in
// the report; the identity fields are named by the program texts. Empty when
// the radio holds the image.
std::vector<TDifferenceRow> DifferenceRows(const TALL& all, std::span<const std::uint8_t> radio,
                                           std::string_view channelWord, const TLanguage& texts,
                                           const TProgramTexts& programTexts);
