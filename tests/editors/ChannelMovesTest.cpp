#include "editors/ChannelMoves.h"
#include "editors/ChannelClipboard.h"

#include "EditorFixture.h"
#include "radio/ChannelCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Channels 1..5 with receive frequencies out of order, each with its number
// in the spare bytes the editors never write, so a record is known wherever
// it goes; channels 6..16 empty.
class ChannelMovesTest : public EditorFixture {
protected:
    ChannelMovesTest() {
        const char* rx[] = {"446.5", "440.0", "446.5", "430.125", "460.0"};
        for (int n = 1; n <= 5; ++n) {
            EXPECT_TRUE(SetChannelField(db.All, n, FieldRxFreq, rx[n - 1]));
            RadioImage(db.All.Image).Channel(n)[15] = static_cast<std::uint8_t>(n);
            original.push_back(Record(n));
        }
    }
    // The channels 1..16 by the record that stood first at each: 0 for empty.
    std::vector<int> Order() {
        std::vector<int> order;
        for (int n = 1; n <= 16; ++n) {
            const auto found = std::ranges::find(original, Record(n));
            order.push_back(found == original.end()
                                ? (Record(n) == EmptyRecord ? 0 : -1)
                                : static_cast<int>(found - original.begin()) + 1);
        }
        return order;
    }
    // What a CSV row carries of a record: frequencies, tones and the option
    // bits, not the spare bits and bytes.
    Bytes16 Carried(int n) {
        Bytes16 bytes = Record(n);
        bytes[12] &= 0x7D;
        bytes[13] = bytes[14] = bytes[15] = 0;
        return bytes;
    }
    static std::vector<int> Then(std::vector<int> first) {
        first.resize(16, 0);
        return first;
    }

    std::vector<Bytes16> original;
};

TEST_F(ChannelMovesTest, MovesTakeWholeRecordsAndStopAtTheEdges) {
    EXPECT_EQ(MoveChannels(db.All, {3, 2}, -1), (ChannelList{1, 2}));
    EXPECT_EQ(Order(), Then({2, 3, 1, 4, 5}));
    EXPECT_EQ(MoveChannels(db.All, {1, 2}, -1), std::nullopt);
    EXPECT_EQ(MoveChannels(db.All, {1, 2}, +1), (ChannelList{2, 3}));
    EXPECT_EQ(Order(), Then({1, 2, 3, 4, 5}));
    EXPECT_EQ(MoveChannels(db.All, {16}, +1), std::nullopt);
    EXPECT_EQ(MoveChannels(db.All, {2, 4}, +1), (ChannelList{3, 5}));
    EXPECT_EQ(Order(), Then({1, 3, 2, 5, 4}));
}

TEST_F(ChannelMovesTest, SortPutsTheChannelsInOrderOfReceiveFrequencyAndEmptyOnesLast) {
    ClearChannels(db.All, {2});
    SetRecord(9, {0x00, 0x00, 0x00, 0x44}); // 440.00000 further down
    SortChannelsByRx(db.All);
    std::vector<int> order = Order();
    EXPECT_EQ(order[0], 4);
    EXPECT_EQ(order[1], -1) << "the channel from 9, 440 MHz";
    EXPECT_EQ(std::vector<int>(order.begin() + 2, order.begin() + 5), (std::vector<int>{1, 3, 5}))
        << "equal frequencies keep their order";
    EXPECT_TRUE(std::all_of(order.begin() + 5, order.end(), [](int n) { return n == 0; }));
}

TEST_F(ChannelMovesTest, InsertDeleteAndDuplicateShiftTheRestWhileThereIsRoom) {
    ASSERT_TRUE(InsertEmptyChannel(db.All, 2));
    EXPECT_EQ(Order(), Then({1, 0, 2, 3, 4, 5}));
    DeleteChannels(db.All, {1, 2, 5});
    EXPECT_EQ(Order(), Then({2, 3, 5}));
    EXPECT_EQ(DuplicateChannels(db.All, {1, 2}), (ChannelList{3, 4}));
    EXPECT_EQ(Order(), Then({2, 3, 2, 3, 5}));

    // Nothing drops off the end: with channel 16 in use there is no room.
    SetRecord(16, {0x00, 0x00, 0x00, 0x44});
    const ImageBytes full = db.All.Image;
    EXPECT_FALSE(InsertEmptyChannel(db.All, 1));
    EXPECT_EQ(DuplicateChannels(db.All, {1}), std::nullopt);
    EXPECT_EQ(db.All.Image, full);
}

TEST_F(ChannelMovesTest, CopiedChannelsPasteElsewhereAsTheyWere) {
    const std::string copied = CopyChannels(db.All, {4, 2});
    EXPECT_EQ(std::ranges::count(copied, '\n'), 3) << "header and two rows";
    EXPECT_NE(copied.find("Location\tName\tFrequency"), std::string::npos);
    EXPECT_EQ(copied.find(','), std::string::npos);

    const auto pasted = PasteChannels(db.All, copied, 10);
    ASSERT_TRUE(pasted) << pasted.error().Reason;
    EXPECT_EQ(pasted->Filled, (ChannelList{10, 11}));
    EXPECT_EQ(Carried(10), Carried(2));
    EXPECT_EQ(Carried(11), Carried(4));
    EXPECT_EQ(Record(12), EmptyRecord);
    EXPECT_EQ(Record(1), original[0]) << "other channels keep what they hold";
}

TEST_F(ChannelMovesTest, PastedRowsFollowTheImportRules) {
    // Rows from a spreadsheet: no header, the export's columns.
    const std::string rows = "7\t\t430.000000\t\t0.000000\tTone\t100.0\n"
                             "8\t\t431.000000\n"
                             "9\t\t432.000000\n";
    auto pasted = PasteChannels(db.All, rows, 15);
    ASSERT_TRUE(pasted) << pasted.error().Reason;
    EXPECT_EQ(pasted->Filled, (ChannelList{15, 16}));
    ASSERT_EQ(pasted->Warnings.size(), 1u);
    EXPECT_NE(pasted->Warnings[0].find("Line 3"), std::string::npos) << pasted->Warnings[0];
    EXPECT_EQ(DecodeChannel(Record(15))->TxTone, "100.0");

    // One row the radio cannot hold refuses the paste; the image stays.
    const ImageBytes before = db.All.Image;
    for (const std::string& text :
         std::vector<std::string>{"Location,Frequency\n1,446.0\n2,700.0\n", "no channels here",
                                  std::string(2000000, 'x')}) {
        const auto refused = PasteChannels(db.All, text, 1);
        ASSERT_FALSE(refused);
        EXPECT_FALSE(refused.error().Reason.empty());
        EXPECT_EQ(db.All.Image, before);
    }
    EXPECT_FALSE(PasteChannels(db.All, rows, 17));
}

} // namespace
