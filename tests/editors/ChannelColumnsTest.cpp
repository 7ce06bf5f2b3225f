/*
 * Checks BuildColumns, which turns a flat list of strings into the grid's eleven column titles,
 * widths and alignments, both for the built-in list and for a translated list with bad or missing
 * entries.
 */
#include "editors/ChannelColumns.h"

#include <gtest/gtest.h>

TEST(ChannelColumns, BuiltInLayout) {
    const auto columns = BuildColumns(DefaultColumnList());
    ASSERT_EQ(columns.size(), 11u);
    EXPECT_EQ(columns[0].Title, "Channel No.");
    EXPECT_EQ(columns[0].Width, 85);
    EXPECT_EQ(columns[0].Align, ColumnAlign::Centre);
    EXPECT_EQ(columns[1].Title, "RX Frequency");
    EXPECT_EQ(columns[1].Align, ColumnAlign::Right);
    EXPECT_EQ(columns[4].Width, 85);
    EXPECT_EQ(columns[10].Title, "Busy Lock");
    EXPECT_EQ(columns[10].Align, ColumnAlign::Centre);
    // The window width derived from these columns is 910, the width the grid window test expects.
    EXPECT_EQ(GridWindowWidth(columns), 910);
}

TEST(ChannelColumns, BrokenTranslatedListKeepsBuiltInValues) {
    // A short list with a width that is no number and an unknown alignment.
    std::vector<std::string> list = DefaultColumnList();
    list[0] = "Kanal";
    // By these indexes, entries 0 to 10 are titles, widths start at 11 and alignments at 22.
    // "wide" is no number and -5 is refused, so columns 0 and 1 keep 85 and 95.
    list[11] = "wide";
    list[12] = "-5";
    list[23] = "9";
    // Cutting the list to 30 entries drops the alignment of column 10, which keeps Centre.
    list.resize(30);
    const auto columns = BuildColumns(list);
    ASSERT_EQ(columns.size(), 11u);
    EXPECT_EQ(columns[0].Title, "Kanal");
    EXPECT_EQ(columns[0].Width, 85);
    EXPECT_EQ(columns[1].Width, 95);
    EXPECT_EQ(columns[1].Align, ColumnAlign::Right);
    EXPECT_EQ(columns[10].Align, ColumnAlign::Centre);
}
