/*
 * Tests TUndoHistory, which holds snapshots of the radio memory image. Reset starts a history and
 * says whether the image counts as saved. Commit records a changed image as a step, and Undo and
 * Redo walk the steps, returning nullopt at either end. Modified compares against the saved state,
 * and Absorb folds a write stamp into every state. ChangedChannels lists the channel records that
 * differ between two images.
 */
#include "app/UndoHistory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Images that differ where the editors write: a channel record, the settings,
// the password kept only in memory, the write time a write stamps.
ImageBytes Image(std::uint8_t channel1, std::uint8_t squelch = 5) {
    // Every byte starts at 0xFF, so each helper's single change stands out against the rest.
    ImageBytes image{};
    image.fill(0xFF);
    image[RadioImage::ChannelOffset(1)] = channel1;
    image[RadioImage::SquelchLevel] = squelch;
    return image;
}

ImageBytes WithPassword(ImageBytes image, std::uint8_t first) {
    image[RadioImage::Password.Offset] = first;
    return image;
}

ImageBytes Stamped(ImageBytes image) {
    image[RadioImage::WriteTime.Offset] = 0x24;
    return image;
}

TEST(UndoHistory, StepsGoBackAndForthAndANewEditDropsWhatWasUndone) {
    TUndoHistory history;
    history.Reset(Image(0), true);
    // Committing an image equal to the current one returns false and adds no step.
    EXPECT_FALSE(history.Commit(Image(0))) << "no change, no step";
    ASSERT_TRUE(history.Commit(Image(1)));
    ASSERT_TRUE(history.Commit(Image(1, 7)));

    EXPECT_EQ(history.Undo(), Image(1));
    EXPECT_EQ(history.Undo(), Image(0));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Undo(), std::nullopt);
    EXPECT_EQ(history.Redo(), Image(1));
    EXPECT_EQ(history.Current(), Image(1));

    // A commit after an undo drops the redo step that held Image(1, 7).
    ASSERT_TRUE(history.Commit(Image(2)));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Undo(), Image(1));
    EXPECT_EQ(history.Redo(), Image(2));
    EXPECT_EQ(history.Redo(), std::nullopt);

    history.Reset(Image(3), true);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST(UndoHistory, ModifiedMeansTheFileWouldChange) {
    TUndoHistory history;
    history.Reset(Image(0), true);
    EXPECT_FALSE(history.Modified(Image(0)));
    EXPECT_TRUE(history.Modified(Image(1)));
    // A settings byte such as the squelch level counts as a change, just like a channel byte.
    EXPECT_TRUE(history.Modified(Image(0, 9)));
    // The passwords are not part of a data file.
    EXPECT_FALSE(history.Modified(WithPassword(Image(0), 'A')));

    history.MarkSaved(Image(1));
    EXPECT_FALSE(history.Modified(Image(1)));
    EXPECT_TRUE(history.Modified(Image(0)));

    // A read from the radio was never saved, whatever the edits.
    history.Reset(Image(0), false);
    // Reset with false marks the image as never saved, so even the unchanged image reports
    // Modified.
    EXPECT_TRUE(history.Modified(Image(0)));
}

TEST(UndoHistory, AStampIsPartOfEveryStateAndNoChangeOfTheUser) {
    TUndoHistory history;
    history.Reset(Image(0), true);
    history.Commit(Image(1));
    history.Undo();
    // Absorb applies the stamp without adding a step. Modified and Commit then see no change, and
    // the redone Image(1) carries the stamp too.
    history.Absorb(Stamped(Image(0)));
    EXPECT_FALSE(history.Modified(Stamped(Image(0))));
    EXPECT_FALSE(history.Commit(Stamped(Image(0))));
    EXPECT_EQ(history.Redo(), Stamped(Image(1)));
    EXPECT_EQ(history.Undo(), Stamped(Image(0)));
}

TEST(UndoHistory, TheOldestStepsGoBeyondTheLimit) {
    TUndoHistory history;
    history.Reset(Image(0), true);
    // The squelch byte takes the value of i, so neighbouring commits differ. After MaxSteps + 5
    // commits, only MaxSteps steps can still be undone.
    for (std::size_t i = 1; i <= TUndoHistory::MaxSteps + 5; ++i) {
        history.Commit(Image(static_cast<std::uint8_t>(i % 200), static_cast<std::uint8_t>(i)));
    }
    std::size_t undone = 0;
    while (history.Undo()) {
        ++undone;
    }
    EXPECT_EQ(undone, TUndoHistory::MaxSteps);
}

TEST(UndoHistory, ChangedChannels) {
    ImageBytes changed = Image(0);
    EXPECT_TRUE(ChangedChannels(Image(0), changed).empty());
    changed[RadioImage::SquelchLevel] = 1;
    EXPECT_TRUE(ChangedChannels(Image(0), changed).empty()) << "settings are no channel";
    // The changes sit at byte 15 of channel 16, byte 12 of channel 9 and the first byte of channel
    // 1. They come back sorted by channel number.
    changed[RadioImage::ChannelOffset(16) + 15] = 1;
    changed[RadioImage::ChannelOffset(9) + 12] = 1;
    changed[RadioImage::ChannelOffset(1)] = 1;
    EXPECT_EQ(ChangedChannels(Image(0), changed), (std::vector<int>{1, 9, 16}));
}

} // namespace
