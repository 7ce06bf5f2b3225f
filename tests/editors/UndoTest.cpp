/*
 * Exercises undo and redo across the main window's editors (the channel grid, the channel edit
 * window, function settings and the serial number) on one database. The fixture builds the real
 * main frame with a fake desktop, waits for it to become active, and keeps the grid editor. The
 * helpers click grid cells at their centre, send keys to whatever widget has the focus, and copy a
 * channel's 16 bytes out of the image. The tests check that each entered value, cut or setting
 * change is one undo step, that undo restores the image, the widgets and the Modified flag, and
 * that redo replays the steps in order.
 */
#include "ShellFakes.h"
#include "app/MainFrm.h"
#include "app/Maindb.h"
#include "editors/BFunSet.h"
#include "editors/BInfoEdit.h"
#include "editors/ChInfo.h"
#include "editors/IdentityFields.h"

#include "EditorFixture.h"
#include "ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The real main window with the real editors, driven by clicks and keys.
class UndoTest : public ::testing::Test {
protected:
    UndoTest() {
        // FakeDesktop stands in for the desktop services the frame is given.
        frm = std::make_unique<TfMainFrm>(db, DefaultWindows(), std::make_unique<FakeDesktop>());
        frm->show();
        frm->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frm.get()));
        // grid stays null if the frame opened no grid; tests that rely on it assert this first.
        grid = Editor<TfChInfo>(EditorKind::ChannelGrid);
    }

    template <class W> W* Editor(EditorKind kind) const {
        QMdiSubWindow* frame = frm->ChildWindow(kind);
        // dynamic_cast returns null when the sub-window holds a widget of another type, and the
        // frame check covers a kind with no open window.
        return frame != nullptr ? dynamic_cast<W*>(frame->widget()) : nullptr;
    }
    QAction* Action(const char* name) const {
        return frm->findChild<QAction*>(QString::fromLatin1(name));
    }
    QString Panel(int i) const {
        // Status-bar panels are found by the object name MainBarPanel followed by the index; panel
        // 6 reads Modified while the image is changed.
        return frm->findChild<QLabel*>(QStringLiteral("MainBarPanel%1").arg(i))->text();
    }
    QString Cell(int channel, int column) const {
        // channel and column are 1-based and are turned into the table's 0-based row and column.
        return grid->Grid()->item(channel - 1, column - 1)->text();
    }
    Bytes16 Record(int n) const {
        Bytes16 bytes{};
        const auto span = RadioImageView(db.All.Image).Channel(n);
        // Copies the bytes out of the image, so the saved record stays fixed while later edits
        // change the image.
        std::copy(span.begin(), span.end(), bytes.begin());
        return bytes;
    }

    void ClickCell(int channel, int column) {
        QTableWidget* table = grid->Grid();
        const QRect rect = table->visualItemRect(table->item(channel - 1, column - 1));
        // visualItemRect is in viewport coordinates, so the click is sent to the viewport and not
        // to the table.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Keys go where the user's keys go: to the widget with the focus.
    void Keys(const char* text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        // Return ends the entry, so the typed value is committed and becomes an undo step.
        Press(Qt::Key_Return);
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        // A cell edit ends in a posted event, and the undo step is taken in
        // one posted after it.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Ctrl+Z and Ctrl+Y go to the focused widget, so a line edit with unentered typing gets the
    // first chance to undo.
    void Undo() { Press(Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { Press(Qt::Key_Y, Qt::ControlModifier); }

    QTemporaryDir dir;
    TfMaindb db{dir.path().toStdString() + "/"};
    ScriptedMessages messages{db};
    std::unique_ptr<TfMainFrm> frm;
    TfChInfo* grid = nullptr;
};

TEST_F(UndoTest, ANewChannelIsOneStepThatUndoTakesBackWhole) {
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(Action("miUndo")->isEnabled());
    ClickCell(4, 2);
    Keys("446.5");
    const Bytes16 created = Record(4);
    // One entry of an RX frequency on an empty row creates the whole channel record.
    EXPECT_NE(created, EmptyRecord);
    EXPECT_TRUE(db.All.Modified);
    EXPECT_EQ(Panel(6), "Modified");
    EXPECT_TRUE(Action("miUndo")->isEnabled());

    Undo();
    EXPECT_EQ(Record(4), EmptyRecord);
    EXPECT_FALSE(db.All.Modified);
    EXPECT_EQ(Panel(6), "");
    EXPECT_EQ(Cell(4, 2), "");
    // Undo takes back the whole channel in one step, so nothing is left to undo and Modified is
    // cleared.
    EXPECT_FALSE(Action("miUndo")->isEnabled()) << "the channel was one step";

    Redo();
    EXPECT_EQ(Record(4), created);
    EXPECT_EQ(Cell(4, 2), "446.50000");
    // Redo also restores what the creation filled in besides the typed frequency, such as Wide in
    // column 7, and makes channel 4 current again.
    EXPECT_EQ(Cell(4, 7), "Wide");
    EXPECT_TRUE(db.All.Modified);
    EXPECT_EQ(db.All.CurrentChannel, 4);
}

TEST_F(UndoTest, UndoAndRedoWalkThroughTheGridTheEditWindowAndTheSettings) {
    ClickCell(1, 2);
    Keys("446");
    const Bytes16 created = Record(1);

    Action("miChannelEdit")->trigger();
    auto* edit = Editor<TfBInfoEdit>(EditorKind::ChannelEdit);
    ASSERT_NE(edit, nullptr);
    auto* tx = edit->findChild<QLineEdit*>(QStringLiteral("eTX"));
    tx->setFocus();
    tx->selectAll();
    // Entering 447 in the edit window updates the grid's column 3 for the same channel.
    Keys("447");
    const Bytes16 moved = Record(1);
    EXPECT_EQ(Cell(1, 3), "447.00000");

    // Typing not yet entered is the field's own to undo; past that, undo and
    // redo in the field go to the image.
    QTest::mouseClick(tx, Qt::LeftButton);
    QTest::keyClick(tx, Qt::Key_End);
    QTest::keyClicks(tx, "9");
    ASSERT_EQ(tx->text(), "447.000009");
    // The first Ctrl+Z removes only the unentered 9; the image still holds the entered 447.
    Undo();
    EXPECT_EQ(tx->text(), "447.00000");
    EXPECT_EQ(Record(1), moved);
    Undo();
    EXPECT_EQ(Record(1), created);
    // The second Ctrl+Z reaches the image and restores the record as it was created, where TX
    // shows 446.00000.
    EXPECT_EQ(tx->text(), "446.00000");
    Redo();
    EXPECT_EQ(Record(1), moved);

    Action("miFunction")->trigger();
    auto* settings = Editor<TfBFunSet>(EditorKind::FunctionSetting);
    ASSERT_NE(settings, nullptr);
    auto* squelch = static_cast<QComboBox*>(settings->Control(FunSetId::Squelch));
    const int level = squelch->currentIndex();
    squelch->setFocus();
    Press(Qt::Key_Down);
    // One Down step raises the stored squelch byte from level to level + 1.
    EXPECT_EQ(db.All.Image[RadioImage::SquelchLevel], level + 1);

    Undo();
    EXPECT_EQ(db.All.Image[RadioImage::SquelchLevel], level);
    EXPECT_EQ(squelch->currentIndex(), level);
    // Undo walks back across windows: first the squelch, then the TX edit, then the channel
    // creation, updating the grid and the edit field each time.
    Undo();
    EXPECT_EQ(Record(1), created);
    EXPECT_EQ(tx->text(), "446.00000");
    EXPECT_EQ(Cell(1, 3), "446.00000");
    Undo();
    EXPECT_EQ(Record(1), EmptyRecord);
    EXPECT_EQ(tx->text(), "");
    EXPECT_FALSE(db.All.Modified);

    // Ctrl+Shift+Z also redoes; three presses replay creation, the TX edit and the squelch change.
    for (int i = 0; i < 3; ++i) {
        Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
    EXPECT_EQ(Record(1), moved);
    EXPECT_EQ(squelch->currentIndex(), level + 1);
    EXPECT_EQ(Cell(1, 3), "447.00000");
    EXPECT_TRUE(db.All.Modified);
}

TEST_F(UndoTest, TheSerialNumberAndACutAreOneStepEach) {
    db.All.SerialEditable = true;
    ClickCell(3, 2);
    Keys("446");
    const Bytes16 created = Record(3);

    Action("miRadioInfo")->trigger();
    auto* serial = frm->findChild<QLineEdit*>(QStringLiteral("cxSerial"));
    ASSERT_NE(serial, nullptr);
    const std::string blank = SerialNumberText(RadioImageView(db.All.Image));
    QTest::mouseClick(serial, Qt::LeftButton);
    serial->selectAll();
    Keys("ab12");
    // The entered serial is turned into capitals and padded with spaces to sixteen characters.
    EXPECT_EQ(SerialNumberText(RadioImageView(db.All.Image)), "AB12            ");

    // Entered, the serial number is a step of the image: Ctrl+Z in its field
    // takes it back, and the next one the channel before it.
    ASSERT_EQ(QApplication::focusWidget(), serial);
    // The focus is still in the serial field, and since the serial was entered, this Ctrl+Z undoes
    // the image step rather than the field's typing.
    Undo();
    EXPECT_EQ(SerialNumberText(RadioImageView(db.All.Image)), blank);
    EXPECT_EQ(serial->text().toStdString(), blank);
    EXPECT_EQ(Record(3), created);
    Undo();
    EXPECT_EQ(Record(3), EmptyRecord);
    EXPECT_EQ(SerialNumberText(RadioImageView(db.All.Image)), blank);
    EXPECT_FALSE(db.All.Modified);
    // Both steps are undone, so Modified is false and the undo action is disabled.
    EXPECT_FALSE(Action("miUndo")->isEnabled());
    Redo();
    Redo();
    EXPECT_EQ(Record(3), created);
    EXPECT_EQ(serial->text(), "AB12            ");

    // Shift+Delete on the chosen row: the channel goes to the clipboard and
    // leaves its row empty.
    ClickCell(3, 1);
    Press(Qt::Key_Delete, Qt::ShiftModifier);
    // The cut empties the record and the row in one step, which one Undo restores.
    EXPECT_EQ(Record(3), EmptyRecord);
    EXPECT_EQ(Cell(3, 2), "");
    Undo();
    EXPECT_EQ(Record(3), created);
    EXPECT_EQ(Cell(3, 2), "446.00000");
}

} // namespace
