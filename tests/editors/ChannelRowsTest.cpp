/*
 * Drives the channel grid editor of a live main window with simulated clicks, key presses and menu
 * entries. It then checks the 16-byte channel records in the image, the grid's cells, the chosen
 * channels and the clipboard. The fixture looks up the grid editor and its table once. Its helpers
 * type a receive frequency into a row, click a row's number cell with optional modifiers, raise
 * the grid's context menu and click entries of an open menu. Several tests end with Ctrl+Z to show
 * that one action is undone in one step and that undo chooses the changed rows again.
 */
#include "Hand.h"
#include "LiveMainWindow.h"
#include "WaitFor.h"
#include "editors/ChInfo.h"
#include "radio/ChannelCodec.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <array>

namespace {

using Record = std::array<std::uint8_t, 16>;

// Rows of the channel grid chosen with the mouse and handled with the keys,
// the Edit menu and the grid's context menu.
class ChannelRowsTest : public LiveMainWindow {
protected:
    // Every helper works through grid and table, so both are set here before any test body runs.
    ChannelRowsTest() {
        grid = Editor<TfChInfo>(EditorKind::ChannelGrid);
        table = grid->Grid();
    }

    // Channels count from 1 and table rows from 0, so channel 10 is row 9. Column 1 is the receive
    // frequency, the cell the tests read back as text, and Return commits the typed value.
    void TypeChannel(int channel, const char* rx) {
        hand::ClickCell(*table, channel - 1, 1);
        hand::Type(rx);
        hand::Press(Qt::Key_Return);
    }
    // Clicks a channel number; Shift or Ctrl add to the rows chosen.
    void ClickNumber(int channel, Qt::KeyboardModifiers modifiers = {}) {
        // Column 0 holds the channel number. The modifiers go with the click, so Shift extends the
        // choice to a range and Ctrl toggles one row.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers,
                          hand::CellCentre(*table, channel - 1, 0));
        // Lets the click's effects happen before the next step reads the chosen rows.
        hand::Settle();
    }
    // A right click as the window system delivers it: the press, then the
    // request for the context menu.
    QMenu* RightClickNumber(int channel) {
        const QPoint at = hand::CellCentre(*table, channel - 1, 0);
        QTest::mouseClick(table->viewport(), Qt::RightButton, {}, at);
        // Under the test platform the mouse click alone opens no menu. The request is sent to the
        // viewport with both the local point and its global position, and it comes after the
        // press, so the press can change the chosen rows before the menu is built.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
        QApplication::sendEvent(table->viewport(), &request);
        // The menu is found by its object name among the editor's children, not returned by any
        // call.
        auto* menu = grid->findChild<QMenu*>(QStringLiteral("pmGrid"));
        EXPECT_TRUE(menu->isVisible());
        return menu;
    }
    // Clicks an entry of an open menu; an entry with a submenu opens it.
    void ClickEntry(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions()) {
            if (action->text() == text) {
                // Clicks the centre of the entry's rectangle, so the menu handles it as a real
                // click would rather than the test calling trigger().
                QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
                hand::Settle();
                if (QMenu* sub = action->menu()) {
                    // A submenu entry leaves the parent menu open. The caller then looks up the
                    // submenu by name and clicks in it, as the W/N test does.
                    EXPECT_TRUE(WaitFor([sub] { return sub->isVisible(); }));
                } else {
                    // The menu closed: the window system makes the window
                    // active again, which the offscreen platform leaves out.
                    EXPECT_TRUE(WaitFor([&menu] { return !menu.isVisible(); }));
                    // Later key presses in the test, such as Ctrl+Z, need the main window active
                    // again after the menu closes.
                    frm->activateWindow();
                    EXPECT_TRUE(
                        WaitFor([this] { return QApplication::activeWindow() == frm.get(); }));
                }
                return;
            }
        }
        // Texts must match exactly, mnemonic ampersand included: "&Paste" matches and "Paste" does
        // not.
        ADD_FAILURE() << "no entry " << text.toStdString();
    }
    // Copies channel n's bytes out of the image into a value. A test can keep the record from
    // before an action and compare it after, because the copy does not follow later changes.
    Record At(int n) const {
        Record bytes{};
        const auto span = RadioImageView(db.All.Image).Channel(n);
        std::copy(span.begin(), span.end(), bytes.begin());
        return bytes;
    }
    // Reads the stored Narrow flag bit, not the grid's text, so the check is on the image itself.
    bool Narrow(int n) const {
        return RadioImageView(db.All.Image).ChannelFlagBit(n, RadioImage::ChannelFlag::Narrow);
    }

    TfChInfo* grid = nullptr;
    QTableWidget* table = nullptr;
};

TEST_F(ChannelRowsTest, TwoChannelsCopiedPasteAtChannelTen) {
    TypeChannel(1, "446.5");
    TypeChannel(2, "440.125");
    // Channel 2 gets a decode tone, so its record differs from channel 1's in more than the
    // frequency.
    hand::ClickCell(*table, 1, 3); // the Dec tone of channel 2
    hand::Type("88.5");
    hand::Press(Qt::Key_Return);
    const Record one = At(1);
    const Record two = At(2);

    ClickNumber(1);
    ClickNumber(2, Qt::ShiftModifier);
    hand::Press(Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("Location\tName\tFrequency\t")))
        << copied.toStdString();
    // A header line plus two channel lines, each ending in a newline, gives three newlines.
    EXPECT_EQ(copied.count(QLatin1Char('\n')), 3);

    ClickNumber(10);
    // Shift+Insert pastes from the chosen channel 10 on: the two records land on channels 10 and
    // 11, and both become chosen.
    hand::Press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(At(10), one);
    EXPECT_EQ(At(11), two);
    // Row 10 is channel 11, which now holds channel 2's record, so its tone cell shows 88.5.
    EXPECT_EQ(table->item(10, 3)->text(), "88.5");
    EXPECT_EQ(grid->ChosenChannels(), (ChannelList{10, 11}));
    EXPECT_EQ(At(1), one) << "the copied channels stay";

    // One paste, one step.
    hand::Press(Qt::Key_Z, Qt::ControlModifier);
    // Channel 10 is back to the empty record, sixteen 0xFF bytes, as it was before the paste, and
    // its frequency cell reads empty.
    EXPECT_EQ(At(10), (Record{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(table->item(10, 1)->text(), "");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ChannelRowsTest, RowsFromASpreadsheetPasteAtTheRowRightClicked) {
    // Two rows as a spreadsheet of a German desktop copies them: tabs, decimal
    // commas, line ends of either kind, no header.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("1\tRPT A\t446,500000\t\t0,000000\tTone\t88,5\r\n2\tRPT B\t447,250000\n"));
    // Right-clicking channel 5 (row 4) chooses it, and the paste starts there, not at the Location
    // numbers 1 and 2 in the text.
    QMenu* menu = RightClickNumber(5);
    ClickEntry(*menu, QStringLiteral("&Paste"));
    // "446,500000" is read with its decimal comma and shown with five decimals. The "88,5" under
    // the Tone column lands in column 4 of row 4.
    EXPECT_EQ(table->item(4, 1)->text(), "446.50000");
    EXPECT_EQ(table->item(4, 4)->text(), "88.5");
    EXPECT_EQ(table->item(5, 1)->text(), "447.25000");
    // The text holds only two rows, so channel 7 (row 6) stays empty.
    EXPECT_EQ(table->item(6, 1)->text(), "");
    EXPECT_EQ(grid->ChosenChannels(), (ChannelList{5, 6}));
    EXPECT_TRUE(messages.shown.empty());
}

// Each channel gets a frequency first, so the rows are not empty channels.
TEST_F(ChannelRowsTest, NarrowSetOnThreeChosenRowsAtOnce) {
    for (int channel = 1; channel <= 4; ++channel) {
        TypeChannel(channel, "446");
    }
    ClickNumber(1);
    ClickNumber(2, Qt::ControlModifier);
    // Ctrl-clicks add channels 2 and 4 to channel 1 and leave channel 3 out.
    ClickNumber(4, Qt::ControlModifier);
    // The right click lands on channel 4, which is already chosen. The test relies on it keeping
    // all three chosen rows.
    QMenu* menu = RightClickNumber(4);
    ClickEntry(*menu, QStringLiteral("Set W/N"));
    // The W/N submenu is found by object name under the grid menu once ClickEntry has seen it
    // open.
    ClickEntry(*menu->findChild<QMenu*>(QStringLiteral("pmSetWN")), QStringLiteral("Narrow"));
    EXPECT_TRUE(Narrow(1));
    EXPECT_TRUE(Narrow(2));
    EXPECT_FALSE(Narrow(3));
    EXPECT_TRUE(Narrow(4));
    // Column 6 of row 3 is channel 4's bandwidth.
    EXPECT_EQ(table->item(3, 6)->text(), "Narrow");

    // A single undo clears Narrow on all three channels.
    hand::Press(Qt::Key_Z, Qt::ControlModifier);
    for (int channel = 1; channel <= 4; ++channel) {
        EXPECT_FALSE(Narrow(channel)) << channel;
    }
}

TEST_F(ChannelRowsTest, MovesAndTheSortKeepEveryRecordWhole) {
    // The entry order 446.5, 440, 460, 430 differs from the sorted order, so the sort visibly
    // moves each record.
    const char* rx[] = {"446.5", "440", "460", "430"};
    for (int channel = 1; channel <= 4; ++channel) {
        TypeChannel(channel, rx[channel - 1]);
    }
    // Channel 3 gets a code in its tone cell, so a move that split records would show in the
    // comparisons.
    hand::ClickCell(*table, 2, 3);
    hand::Type("D023N");
    hand::Press(Qt::Key_Return);
    const std::array<Record, 4> first{At(1), At(2), At(3), At(4)};

    ClickNumber(2);
    // Alt+Down swaps channel 2 with channel 3. Channel 2's record (first[1]) is now channel 3, and
    // channel 3's is channel 2.
    hand::Press(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(At(3), first[1]);
    EXPECT_EQ(At(2), first[2]);
    // Two Alt+Ups take first[1] from channel 3 to channel 2 and then to channel 1. The second swap
    // pushes channel 1's record (first[0]) down to channel 2.
    hand::Press(Qt::Key_Up, Qt::AltModifier);
    hand::Press(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(At(1), first[1]);
    EXPECT_EQ(At(2), first[0]);
    EXPECT_EQ(grid->ChosenChannels(), ChannelList{1});
    // At channel 1 another Alt+Up changes nothing.
    hand::Press(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(At(1), first[1]) << "the first channel goes no higher";

    QMenu* edit = frm->findChild<QMenu*>(QStringLiteral("mEdit"));
    // Opens the Edit menu by clicking its title in the menu bar, so ClickEntry finds it open.
    QTest::mouseClick(frm->menuBar(), Qt::LeftButton, {},
                      frm->menuBar()->actionGeometry(edit->menuAction()).center());
    ClickEntry(*edit, QStringLiteral("Sort by R&X Frequency"));
    // Before the sort, channels 1 to 4 hold 440, 446.5, 460 and 430 (first[1], first[0], first[2],
    // first[3]). Ascending order gives first[3], first[1], first[0] and first[2].
    EXPECT_EQ(At(1), first[3]);
    EXPECT_EQ(At(2), first[1]);
    EXPECT_EQ(At(3), first[0]);
    EXPECT_EQ(At(4), first[2]);
    EXPECT_EQ(table->item(0, 1)->text(), "430.00000");

    // Undo restores the order just before the sort, the one left by the moves, not the order first
    // typed.
    hand::Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(At(1), first[1]);
    EXPECT_EQ(At(2), first[0]);
}

TEST_F(ChannelRowsTest, AltArrowsOpenAnOpenBoxsListAndOtherwiseMoveTheChannel) {
    TypeChannel(1, "446.5");
    TypeChannel(2, "440");
    const Record one = At(1);
    const Record two = At(2);
    // A tone box edits in a line edit of its own, an option box does not.
    for (const auto& [column, kind] :
         {std::pair{4, CellEditor::DecodeTone}, std::pair{7, CellEditor::Bandwidth}}) {
        SCOPED_TRACE(column);
        // The pair's column counts from 1, so cell columns 3 and 6 are the decode tone and the
        // bandwidth, the same cells the other tests read.
        hand::ClickCell(*table, 0, column - 1);
        QComboBox* box = grid->Box(kind);
        ASSERT_TRUE(box->isVisible());
        // With the box open on its cell, Alt+Down drops down the box's list instead of moving the
        // channel, so the record stays as it was.
        hand::Press(Qt::Key_Down, Qt::AltModifier);
        EXPECT_TRUE(box->view()->isVisible());
        EXPECT_EQ(At(1), one);
        // The first Escape closes the list and the second ends the cell edit, which hides the box.
        hand::Press(Qt::Key_Escape);
        hand::Press(Qt::Key_Escape);
        EXPECT_FALSE(box->isVisible());
    }

    // With the box closed the grid has the keys: the channel moves.
    ASSERT_EQ(QApplication::focusWidget(), table);
    // Now Alt+Down swaps channels 1 and 2, and Alt+Up swaps them back.
    hand::Press(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(At(1), two);
    EXPECT_EQ(At(2), one);
    hand::Press(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(At(1), one);
    EXPECT_EQ(At(2), two);

    // Undo, from wherever the user is, chooses the rows it changed back.
    hand::ClickCell(*table, 5, 1);
    // Undo reverts only the last move, the Alt+Up, leaving the state after Alt+Down. It chooses
    // channels 1 and 2 and makes channel 1 current.
    hand::Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(At(1), two);
    EXPECT_EQ(grid->ChosenChannels(), (ChannelList{1, 2}));
    EXPECT_EQ(db.All.CurrentChannel, 1);
}

} // namespace
