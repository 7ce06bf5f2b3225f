#pragma once

#include "editors/ChannelMoves.h"
#include "lang/ProgramTexts.h"
#include "radio/Result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct TALL;

// Channels on the clipboard: the header and rows of the CSV export,
// tab-separated so that a spreadsheet takes each value into a cell of its
// own. Empty channels are left out.
std::string CopyChannels(const TALL& all, const ChannelList& channels);

// A larger text is no channel plan that fits a radio.
inline constexpr std::size_t MaxPastedText = 1024 * 1024;

// What a paste did: the channels it filled and, line by line, what it adapted
// or left out.
struct PastedChannels {
    ChannelList Filled;
    std::vector<std::string> Warnings;
};

// Fills the channels from `first` on with the rows of `text` (CSV with ',' or
// ';', or tab-separated; with the export's header or without), read by the
// rules of the CSV import. Channels the rows do not reach keep what they
// hold; rows past the last channel are left out with a warning. A row the
// radio cannot hold refuses the whole paste with every reason, and the image
// stays as it was. The reasons and warnings are worded by `texts`.
Result<PastedChannels> PasteChannels(TALL& all, std::string_view text, int first,
                                     const TProgramTexts& texts = BuiltInTexts());
