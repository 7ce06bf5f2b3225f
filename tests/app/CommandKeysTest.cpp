/*
 * Drives the main window's menu shortcuts with simulated clicks and key presses while a field of
 * the channel grid, the channel edit window or the radio information window holds the keyboard
 * focus. Before each test, the fixture types a frequency into channel 1's grid cell and keeps the
 * grid's table. The tests take a snapshot of counters before and after a press: log entries, save
 * and open dialogs, and shown messages. A command counts as run when the expected counter moved by
 * exactly one. Other tests cover Ctrl+W in each child window, Read and New rebuilding the editors,
 * and an unconfirmed entry being taken before Save or New.
 */
#include "Hand.h"
#include "LiveMainWindow.h"
#include "editors/ChInfo.h"
#include "lang/MessageBox.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

namespace {

// Menu shortcuts pressed while a field of an editor window has the focus.
class CommandKeysTest : public LiveMainWindow {
protected:
    // Runs before every test, so each test starts with the channel 1 entry already made.
    CommandKeysTest() {
        grid = Editor<TfChInfo>(EditorKind::ChannelGrid)->Grid();
        // Channel 1 at 446 MHz, typed in as a user does.
        hand::ClickCell(*grid, 0, 1);
        hand::Type("446");
        hand::Press(Qt::Key_Return);
    }

    // Looks the tree up by its object name on every call rather than keeping a pointer.
    QTreeWidget* Tree() const { return frm->findChild<QTreeWidget*>(QStringLiteral("cxQN7415")); }
    // Opens an editor window as the tree does.
    void DoubleClickNode(QTreeWidgetItem* node) {
        // Double-clicks the centre of the node's rectangle in viewport coordinates, which is where
        // the tree reacts to a user's double click.
        hand::DoubleClickAt(*Tree()->viewport(), Tree()->visualItemRect(node).center());
    }
    QWidget* Field(EditorKind kind, const char* name) const {
        // Finds a named child inside the MDI child window of that kind, so that window must
        // already be open. The channel edit tone box target relies on the receive box target,
        // listed just before it, having opened channel edit.
        return frm->ChildWindow(kind)->widget()->findChild<QWidget*>(QString::fromLatin1(name));
    }
    // Gives a line edit's text or a combo box's current text. Any other widget is recorded as a
    // failure but still returns an empty string, so the test goes on.
    static QString TextOf(const QWidget* field) {
        if (const auto* line = qobject_cast<const QLineEdit*>(field)) {
            return line->text();
        }
        if (const auto* box = qobject_cast<const QComboBox*>(field)) {
            return box->currentText();
        }
        ADD_FAILURE() << "not a text field: " << field->metaObject()->className();
        return {};
    }

    // The grid's table as it was when the fixture was built; the Read test checks that the rebuilt
    // editor has a different one.
    QTableWidget* grid = nullptr;
};

} // namespace

// Every key is pressed once for every target: 5 targets times 7 keys gives 35 presses.
TEST_F(CommandKeysTest, MenuShortcutsWinOverEveryFieldOfTheEditorWindows) {
    // Four counters read at one moment; comparing two snapshots shows what a single press did.
    struct Seen {
        std::size_t log, saveDialogs, openDialogs, questions;
    };
    // Open dialogs are derived as the fake desktop's recorded filters minus its save dialogs. For
    // example, 5 filters after 3 saves count as 2 open dialogs.
    const auto seen = [this] {
        return Seen{log.size(), static_cast<std::size_t>(desktop->saveDialogs),
                    desktop->filters.size() - static_cast<std::size_t>(desktop->saveDialogs),
                    messages.shown.size()};
    };
    struct Key {
        const char* name;
        Qt::Key key;
        std::function<bool(const Seen&, const Seen&)> ran;
    };
    // Builds a check that the press added exactly one log entry and that the newest entry is the
    // named one.
    const auto logged = [this](const char* entry) {
        return [this, entry](const Seen& before, const Seen& after) {
            return after.log == before.log + 1 && log.back() == entry;
        };
    };
    const auto saveDialog = [](const Seen& before, const Seen& after) {
        return after.saveDialogs == before.saveDialogs + 1;
    };
    // Ctrl+A and Ctrl+S pass on one new save dialog each, since both use the same check.
    const std::vector<Key> keys = {
        {"Ctrl+V", Qt::Key_V, logged("preview")},
        {"Ctrl+P", Qt::Key_P, logged("print")},
        {"Ctrl+W", Qt::Key_W, logged("write")},
        {"Ctrl+A", Qt::Key_A, saveDialog},
        {"Ctrl+S", Qt::Key_S, saveDialog},
        {"Ctrl+O", Qt::Key_O,
         [](const Seen& before, const Seen& after) {
             // Ctrl+O must both ask a question and show an open dialog, one of each.
             return after.openDialogs == before.openDialogs + 1 &&
                    after.questions == before.questions + 1;
         }},
        {"Ctrl+X", Qt::Key_X,
         [](const Seen& before, const Seen& after) {
             // The question is answered No by the scripted answers set before each press; the test
             // ends by checking that the main window is still visible.
             return after.questions == before.questions + 1;
         }},
    };

    // Each target opens its window as a user would and clicks into a field.
    struct Target {
        const char* name;
        std::function<QWidget*()> focus;
    };
    // Child 0 of this root opens radio information, and the first child of child 1 opens channel
    // edit, as the targets below use them.
    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    // The order of targets matters, because the fourth target reuses the window the third one
    // opened. Every target refocuses its field before each key, since the previous command may
    // have moved the focus or destroyed the field.
    const std::vector<Target> targets = {
        {"grid frequency cell",
         [&]() -> QWidget* {
             hand::ClickCell(*grid, 0, 1);
             QWidget* field = QApplication::focusWidget();
             // The click opens the grid's in-place editor. The focus widget is accepted only if it
             // lies inside the grid's viewport; otherwise null fails the assertion below.
             return grid->viewport()->isAncestorOf(field) ? field : nullptr;
         }},
        {"grid tone box",
         [&]() -> QWidget* {
             hand::ClickCell(*grid, 0, 3);
             // Returns the combo box that the cell editor shows for the decode tone column; the
             // assertion below then checks that it holds the focus.
             return Editor<TfChInfo>(EditorKind::ChannelGrid)->Box(CellEditor::DecodeTone);
         }},
        {"channel edit receive box",
         [&] {
             // The double click runs again before every key.
             DoubleClickNode(root->child(1)->child(0));
             QWidget* field = Field(EditorKind::ChannelEdit, "eRx");
             hand::ClickAt(*field, field->rect().center());
             return field;
         }},
        {"channel edit tone box",
         [&] {
             QWidget* field = Field(EditorKind::ChannelEdit, "cbQT");
             hand::ClickAt(*field, field->rect().center());
             return field;
         }},
        {"radio information field",
         [&] {
             DoubleClickNode(root->child(0));
             QWidget* field = Field(EditorKind::RadioInformation, "cxSerial");
             hand::ClickAt(*field, field->rect().center());
             return field;
         }},
    };
    for (const Target& target : targets) {
        for (const Key& key : keys) {
            SCOPED_TRACE(std::string(target.name) + " " + key.name);
            QWidget* field = target.focus();
            ASSERT_NE(field, nullptr);
            ASSERT_EQ(QApplication::focusWidget(), field);
            const QString text = TextOf(field);
            // Answers No to whatever question the command asks. The answers are cleared after the
            // press so that no leftover answer reaches the next one.
            messages.answers = {IdNo};
            const Seen before = seen();
            // The QPointer turns null if the press destroys the field, which keeps TextOf away
            // from a deleted widget.
            const QPointer<QWidget> alive(field);
            hand::Press(key.key, Qt::ControlModifier);
            EXPECT_TRUE(key.ran(before, seen()));
            // Every command first closes the grid's in-place editor.
            if (alive) {
                // The shortcut letter must not have reached the field, so its text matches what it
                // held before the press.
                EXPECT_EQ(TextOf(field), text);
            }
            messages.answers.clear();
        }
    }
    EXPECT_TRUE(frm->isVisible());
    // After all 35 presses, one byte of channel 1 in the stored image still holds the expected
    // value.
    EXPECT_EQ(RadioImage(db.All.Image).Channel(1)[3], 0x44);
}

// Each node's double click opens its window and gives it the focus. Ctrl+W must then add exactly
// one "write" entry and leave that window open.
TEST_F(CommandKeysTest, CtrlWWritesWhicheverChildWindowIsActive) {
    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    const std::pair<QTreeWidgetItem*, EditorKind> nodes[] = {
        {root->child(1)->child(0), EditorKind::ChannelEdit},
        {root->child(0), EditorKind::RadioInformation},
        {root->child(2), EditorKind::FunctionSetting}};
    for (const auto& [node, kind] : nodes) {
        SCOPED_TRACE(node->text(0).toStdString());
        DoubleClickNode(node);
        EXPECT_TRUE(frm->ChildWindow(kind)->isAncestorOf(QApplication::focusWidget()));
        log.clear();
        hand::Press(Qt::Key_W, Qt::ControlModifier);
        EXPECT_EQ(log, CallLog{"write"});
        EXPECT_NE(frm->ChildWindow(kind), nullptr);
    }
}

// Ctrl+R, pressed while the in-place cell editor has the focus, logs a read and rebuilds the grid
// editor.
TEST_F(CommandKeysTest, ReadAndNewReplaceTheEditorsFromATextField) {
    hand::ClickCell(*grid, 0, 1);
    hand::Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(log, CallLog{"read"});
    auto* fresh = Editor<TfChInfo>(EditorKind::ChannelGrid);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->Grid(), grid);

    hand::ClickCell(*fresh->Grid(), 0, 1);
    messages.answers = {IdNo};
    // With saving declined, New leaves the first byte of channel 1 at 0xFF.
    hand::Press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(messages.shown.back().Text, db.Language.SaveProgram);
    EXPECT_EQ(RadioImage(db.All.Image).Channel(1)[0], 0xFF);
}

TEST_F(CommandKeysTest, AnEntryTypedInTheEditWindowIsTakenBeforeTheCommandRuns) {
    // Home followed by Shift+End selects the field's whole text, so the typed value replaces it
    // instead of being added to it.
    const auto typeOver = [this](const char* name, const char* text) {
        QWidget* field = Field(EditorKind::ChannelEdit, name);
        hand::ClickAt(*field, field->rect().center());
        hand::Press(Qt::Key_Home);
        hand::Press(Qt::Key_End, Qt::ShiftModifier);
        hand::Type(text);
    };
    DoubleClickNode(Tree()->topLevelItem(0)->child(1)->child(0));
    typeOver("eRx", "450");
    // The fake desktop answers the save dialog with this path.
    desktop->saveReply = dir.filePath(QStringLiteral("plan.dat"));
    hand::Press(Qt::Key_S, Qt::ControlModifier);
    QFile saved(desktop->saveReply);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The typed frequency was never confirmed with Return, yet it shows in the saved file, so Save
    // took it first. The save also clears Modified.
    EXPECT_EQ(saved.readAll().mid(32, 4).toHex(), "00000045") << "channel 1 receives on 450";
    EXPECT_FALSE(db.All.Modified);

    // A tone typed but not confirmed is a change New offers to save; the
    // fresh image takes nothing from the window that closes.
    typeOver("cbQT", "88.5");
    messages.answers = {IdNo};
    hand::Press(Qt::Key_N, Qt::ControlModifier);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().Text, db.Language.SaveProgram);
    const auto channel = RadioImage(db.All.Image).Channel(1);
    // All 8 of the first 8 bytes of channel 1 equal 0xFF, and Modified stays false, so declining
    // to save left the fresh image untouched.
    EXPECT_EQ(std::count(channel.begin(), channel.begin() + 8, 0xFF), 8);
    EXPECT_FALSE(db.All.Modified);
}
