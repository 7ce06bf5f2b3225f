#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TALL;

// The channel plan as CSV in the column layout that repeater directories and
// other radio programmers read and write, plus the radio's own three options.

// The header of an exported file, in column order.
const std::vector<std::string_view>& ChannelCsvColumns();

// One row per existing channel, comma-separated, LF line ends. Power is
// written in watts (see CsvChannel.h), which the import reads back to the
// same level.
std::string ExportChannelCsv(const TALL& all);

// The same header and rows for the existing ones among `channels` only, the
// values separated by `separator`.
std::string ExportChannelCsv(const TALL& all, const std::vector<int>& channels, char separator);
