/*
 * Builds the channel grid's columns from a flat list of strings: titles, then widths, then
 * alignments, each block GridDataColumns long. An entry missing from the given list, or one that
 * fails to parse within range, falls back to the built-in entry at the same place. The window
 * width is the sum of the column widths plus 30.
 */
#include "editors/ChannelColumns.h"

#include <charconv>
#include <cstddef>
#include <optional>

namespace {

// Accepts only a whole decimal integer within low..high. An empty text, "12px", a leading space or
// "+" all give nullopt, and so does "3000" for a 1..2000 range.
std::optional<int> ParseInt(const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// The list has three blocks in the same column order: the titles, then the widths, then the
// alignments.
const std::vector<std::string>& DefaultColumnList() {
    static const std::vector<std::string> list = {"Channel No.",
                                                  "RX Frequency",
                                                  "TX Frequency",
                                                  "QT/DQT Dec",
                                                  "QT/DQT Enc",
                                                  "TX Power",
                                                  "W/N",
                                                  "Scan Add",
                                                  "Compander",
                                                  "Scrambler",
                                                  "Busy Lock",
                                                  "85",
                                                  "95",
                                                  "95",
                                                  "85",
                                                  "85",
                                                  "70",
                                                  "60",
                                                  "70",
                                                  "85",
                                                  "75",
                                                  "75",
                                                  "2",
                                                  "3",
                                                  "3",
                                                  "3",
                                                  "3",
                                                  "2",
                                                  "2",
                                                  "2",
                                                  "2",
                                                  "2",
                                                  "2"};
    return list;
}

std::vector<TGridColumn> BuildColumns(const std::vector<std::string>& list) {
    const std::vector<std::string>& builtIn = DefaultColumnList();
    const auto entry = [&](std::size_t i) -> const std::string& {
        // A list shorter than the built-in one takes the rest of its entries from it.
        return i < list.size() ? list[i] : builtIn[i];
    };
    std::vector<TGridColumn> columns(GridDataColumns);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        TGridColumn& column = columns[c];
        column.Title = entry(c);
        // The built-in entries must parse within range, because their fallback is dereferenced
        // unchecked. A width of "0" in the list becomes the built-in width.
        column.Width = ParseInt(entry(GridDataColumns + c), 1, 2000)
                           .value_or(*ParseInt(builtIn[GridDataColumns + c], 1, 2000));
        const int align = ParseInt(entry(2 * GridDataColumns + c), 1, 3)
                              .value_or(*ParseInt(builtIn[2 * GridDataColumns + c], 1, 3));
        // The values 1 to 3 are cast straight to ColumnAlign.
        column.Align = static_cast<ColumnAlign>(align);
    }
    return columns;
}

int GridWindowWidth(const std::vector<TGridColumn>& columns) {
    // For example, two columns of 85 and 95 give 30 + 180 = 210.
    int sum = 30;
    for (const TGridColumn& column : columns) {
        sum += column.Width;
    }
    return sum;
}
