/*
 * Tests the main window TfMainFrm against fake editor windows, which log calls into a CallLog, and
 * a FakeDesktop, which answers file dialogs, ports and help and records them. Message boxes go
 * through db.MessageBox, replaced here by a recorder that returns scripted answers. Tests find
 * widgets and actions by object name and trigger them, or call RunCommand with a command number,
 * then check the log, the captions, the status panels, the stored settings and the files written.
 * Every fixture test starts from the window as left by its first show.
 */
#include "app/MainFrm.h"
#include "ShellFakes.h"
#include "app/ChildFrame.h"
#include "app/Maindb.h"
#include "app/StartFile.h"
#include "lang/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "WaitFor.h"

#include <deque>
#include <memory>

namespace {

// One recorded message box: caption, text and the style flags it was shown with.
struct Shown {
    std::string caption;
    std::string text;
    int style;
};

// Shared setup: a database in a temporary folder, the scripted message box, fake windows and
// desktop, and the shown main window.
class MainFrmTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Replaces every message box with a recorder, so no real dialog blocks the test.
        db.MessageBox = [this](const std::string& caption, const std::string& text, int style) {
            shown.push_back({caption, text, style});
            // With no scripted answer every box returns No, so a test that queues nothing refuses
            // each question.
            if (answers.empty()) {
                return IdNo;
            }
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        };
        auto fake = std::make_unique<FakeDesktop>();
        desktop = fake.get();
        frm = std::make_unique<TfMainFrm>(db, FakeWindows(log), std::move(fake));
        frm->show();
        // The first show already creates editor windows; clearing the log lets each test see only
        // the calls it causes.
        log.clear();
    }

    // The status bar labels are named MainBarPanel0 to MainBarPanel5 and are read by index.
    QString Panel(int i) const {
        return frm->findChild<QLabel*>(QStringLiteral("MainBarPanel%1").arg(i))->text();
    }
    QTreeWidget* Tree() const { return frm->findChild<QTreeWidget*>(QStringLiteral("cxQN7415")); }
    // Channel n is the (n-1)th child of the second node under the root.
    QTreeWidgetItem* ChannelNode(int n) const {
        return Tree()->topLevelItem(0)->child(1)->child(n - 1);
    }
    QAction* Action(const char* name) const {
        return frm->findChild<QAction*>(QString::fromLatin1(name));
    }
    QMenu* Menu(const char* name) const {
        return frm->findChild<QMenu*>(QString::fromLatin1(name));
    }
    // Opens a menu as the mouse does: its title in the menu bar, or its item in
    // the menu it belongs to.
    void OpenMenu(QMenu* menu, QMenu* from = nullptr) {
        // A submenu is clicked inside the menu that holds it; a top-level menu is clicked in the
        // menu bar.
        QWidget* owner = from != nullptr ? static_cast<QWidget*>(from) : frm->menuBar();
        const QRect place = from != nullptr ? from->actionGeometry(menu->menuAction())
                                            : frm->menuBar()->actionGeometry(menu->menuAction());
        QTest::mouseClick(owner, Qt::LeftButton, {}, place.center());
        ASSERT_TRUE(WaitFor([menu] { return menu->isVisible(); }));
    }
    // Emits the signal directly instead of clicking, so the current item is not changed; tests set
    // it themselves.
    void DoubleClick(QTreeWidgetItem* item) { emit Tree()->itemDoubleClicked(item, 0); }
    int OpenChildren() const {
        return static_cast<int>(frm->findChild<QMdiArea*>()->subWindowList().size());
    }

    // Texts of the message boxes shown, in order, for comparing against language strings.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Shown& s : shown) {
            texts.push_back(s.text);
        }
        return texts;
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // What an editor does to the image: a change, not yet saved.
    void Edit() {
        // Flipping one bit always makes the image differ from what it was.
        db.All.Image[RadioImage::SettingsBlock.Offset] ^= 1;
        db.All.Modified = true;
    }

    QTemporaryDir dir;
    TfMaindb db{dir.path().toStdString() + "/"};
    std::vector<Shown> shown;
    std::deque<int> answers;
    CallLog log;
    FakeDesktop* desktop = nullptr;
    std::unique_ptr<TfMainFrm> frm;
};

// After the first show the database holds the default UHF model and band, no file is open and the
// tree and status bar reflect that.
TEST_F(MainFrmTest, FirstShowCompletesTheStateAndTheWindow) {
    const TALL& all = db.All;
    EXPECT_FALSE(all.Modified);
    EXPECT_EQ(all.ModelName, "KX-40(UHF)");
    EXPECT_EQ(all.BandLow, 400.0);
    EXPECT_EQ(all.BandHigh, 470.0);
    EXPECT_TRUE(frm->Document().FileName.empty());
    EXPECT_EQ(frm->windowTitle(), "KX-40");

    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), "KX-40");
    EXPECT_EQ(root->child(0)->text(0), "Radio Information");
    EXPECT_EQ(root->child(1)->text(0), "Channel Information");
    EXPECT_EQ(root->child(1)->childCount(), 16);
    EXPECT_EQ(ChannelNode(1)->text(0), "No. -  1");
    EXPECT_EQ(ChannelNode(16)->text(0), "No. -  16");
    EXPECT_EQ(root->child(2)->text(0), "Function");
    // The last channel node must be reachable, either expanded itself or inside an expanded
    // parent.
    EXPECT_TRUE(ChannelNode(16)->isExpanded() || ChannelNode(16)->parent()->isExpanded());
    EXPECT_EQ(Tree()->currentItem(), root);

    EXPECT_EQ(Panel(0), "");
    EXPECT_TRUE(QDate::fromString(Panel(1), QStringLiteral("yyyy/MM/dd")).isValid())
        << Panel(1).toStdString();
    EXPECT_TRUE(QTime::fromString(Panel(2), QStringLiteral("HH:mm:ss")).isValid());
    // Panels 0 to 5: empty, date, time, port, model name, band.
    EXPECT_EQ(Panel(3), QString::fromStdString("Port: " + all.ComPort));
    EXPECT_EQ(Panel(4), "KX-40(UHF)");
    EXPECT_EQ(Panel(5), "400 - 470MHz");

    EXPECT_NE(frm->ChildWindow(EditorKind::ChannelGrid), nullptr);
    EXPECT_EQ(OpenChildren(), 1);
    EXPECT_EQ(Action("miTestOnline")->isVisible(), all.TestOnline);
}

// The stored port is checked against the fake's list of available ports during the first show.
TEST(MainFrmStartup, TheStoredPortIsSettledAtFirstShow) {
    struct Case {
        const char* stored;
        std::vector<std::string> available;
        const char* expected;
    };
    // A stored name matching an available port in another letter case takes that port's spelling;
    // a name not in the list falls back to the first port; with no ports at all the stored name is
    // kept.
    for (const Case& c : {Case{"com3", {"COM1", "COM3"}, "COM3"},
                          Case{"COM7", {"COM1", "COM3"}, "COM1"}, Case{"COM7", {}, "COM7"}}) {
        QTemporaryDir dir;
        TfMaindb db(dir.path().toStdString() + "/");
        db.All.ComPort = c.stored;
        CallLog log;
        auto desktop = std::make_unique<FakeDesktop>();
        desktop->ports = c.available;
        TfMainFrm frm(db, FakeWindows(log), std::move(desktop));
        frm.show();
        EXPECT_EQ(db.All.ComPort, c.expected) << c.stored;
        const auto* panel = frm.findChild<QLabel*>(QStringLiteral("MainBarPanel3"));
        EXPECT_EQ(panel->text(), QString::fromStdString(std::string("Port: ") + c.expected));
        // The tooltip is checked against the device path the fake desktop reports.
        EXPECT_EQ(panel->toolTip(), QStringLiteral("/dev/ttyUSB0")) << "the device behind it";
    }
}

// Each action carries its command number in the "tag" property, and triggering it must log exactly
// the fake editor calls listed. Batch edit has a number but logs nothing.
TEST_F(MainFrmTest, EveryCommandReachesItsAction) {
    struct Case {
        const char* action;
        int tag;
        CallLog expected;
    };
    const std::vector<Case> cases = {
        {"miChannelInfo", 5, {"grid.new"}},
        {"miChannelEdit", 10, {"edit.new", "edit.show"}},
        {"tbChannelEdit", 10, {"edit.new", "edit.show"}},
        {"miBatchEdit", 36, {}},
        {"miRadioInfo", 11, {"info.new"}},
        {"miPassWord", 12, {"password.new"}},
        {"miFunction", 37, {"function.new"}},
        {"miPrint", 7, {"print"}},
        {"tbPrint", 7, {"print"}},
        {"miPreview", 8, {"preview"}},
        {"miTestFrequency", 18, {"testfrequency"}},
        {"miEmbeddedMessage", 19, {"message"}},
        {"miRead", 20, {"read", "grid.new"}},
        {"tbRead", 20, {"read", "grid.new"}},
        {"miWrite", 21, {"write"}},
        {"tbWrite", 21, {"write"}},
        {"miVerify", 43, {"verify"}},
        {"miTestOnline", 22, {"testonline"}},
        {"miPort", 24, {"port"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Closing all editors first means every command has to build its window anew, so the log
        // shows "new" instead of "show".
        frm->CloseEditorWindows();
        log.clear();
        QAction* action = Action(c.action);
        ASSERT_NE(action, nullptr);
        // Menu items and tool buttons for the same command share the same tag.
        EXPECT_EQ(action->property("tag").toInt(), c.tag);
        action->trigger();
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(MainFrmTest, EveryCommandFirstEndsAGridEditAndUnusedNumbersDoNothingElse) {
    // These numbers are not commands; each still ends any grid edit first and then does nothing.
    for (int unused : {0, 6, 13, 14, 15, 16, 17, 23, 36, 38, -1}) {
        log.clear();
        frm->RunCommand(unused);
        EXPECT_EQ(log, CallLog{"grid.finish"}) << unused;
    }
    log.clear();
    // A real command does its work only after the grid edit is finished.
    frm->RunCommand(11);
    EXPECT_EQ(log, (CallLog{"grid.finish", "info.new"}));
}

TEST_F(MainFrmTest, ShortcutsAndHiddenItems) {
    // Expected key sequences exactly as written, including Ctrl+A for Save As and Ctrl+X for Exit.
    const std::vector<std::pair<const char*, const char*>> shortcuts = {
        {"miNew", "Ctrl+N"},    {"miOpen", "Ctrl+O"},  {"miSave", "Ctrl+S"},
        {"miSaveAs", "Ctrl+A"}, {"miPrint", "Ctrl+P"}, {"miPreview", "Ctrl+V"},
        {"miExit", "Ctrl+X"},   {"miRead", "Ctrl+R"},  {"miWrite", "Ctrl+W"}};
    for (const auto& [name, keys] : shortcuts) {
        EXPECT_EQ(Action(name)->shortcut(), QKeySequence(QString::fromLatin1(keys))) << name;
    }
    // The Window menu exists but its menu entry is hidden.
    EXPECT_FALSE(frm->findChild<QMenu*>(QStringLiteral("mWindow"))->menuAction()->isVisible());
    for (const char* hidden :
         {"miBatchEdit", "miPassWord", "miTestFrequency", "miEmbeddedMessage", "tbChannelEdit"}) {
        EXPECT_FALSE(Action(hidden)->isVisible()) << hidden;
    }
    // Save As and Print Preview have no tool button.
    for (QAction* action : frm->findChild<QToolBar*>(QStringLiteral("tbar"))->actions()) {
        const int tag = action->property("tag").toInt();
        // Save As has tag 4 and Print Preview tag 8.
        EXPECT_NE(tag, 4);
        EXPECT_NE(tag, 8);
    }
}

// A double click counts only on the current item, and what it does depends on the node: a channel,
// the root or the function node.
TEST_F(MainFrmTest, TreeDoubleClickRules) {
    // A channel node opens the channel edit window on its channel.
    Tree()->setCurrentItem(ChannelNode(5));
    // Channel node 5 sets the current channel to 5 before the edit window is opened on it.
    DoubleClick(ChannelNode(5));
    EXPECT_EQ(db.All.CurrentChannel, 5);
    EXPECT_EQ(log, (CallLog{"grid.finish", "edit.new", "edit.show"}));

    // A node other than the selected one counts for nothing.
    log.clear();
    // Node 7 is not the current item, so nothing changes and nothing is logged.
    DoubleClick(ChannelNode(7));
    EXPECT_EQ(db.All.CurrentChannel, 5);
    EXPECT_TRUE(log.empty());

    // The root only ends the edits in progress, in every open editor.
    log.clear();
    Tree()->setCurrentItem(Tree()->topLevelItem(0));
    // With the edit window open, the root finishes the edits in both the grid and the edit window
    // and opens nothing.
    DoubleClick(Tree()->topLevelItem(0));
    EXPECT_EQ(log, (CallLog{"grid.finish", "edit.finish"}));

    log.clear();
    QTreeWidgetItem* function = Tree()->topLevelItem(0)->child(2);
    Tree()->setCurrentItem(function);
    DoubleClick(function);
    EXPECT_EQ(log, (CallLog{"grid.finish", "edit.finish", "function.new"}));
}

// RefreshEditors takes an editor number: 0 redraws the grid and 2 the edit window.
TEST_F(MainFrmTest, EditorsAreKeptInStep) {
    frm->RunCommand(10);
    log.clear();
    // Command 10 opened the edit window, so both refreshes reach an existing window.
    frm->RefreshEditors(0);
    frm->RefreshEditors(2);
    EXPECT_EQ(log, (CallLog{"grid.show", "edit.show"}));

    log.clear();
    db.All.CurrentChannel = 9;
    // False only moves the tree selection; true also redraws the edit window on the new channel.
    frm->SelectChannelNode(false);
    EXPECT_EQ(Tree()->currentItem(), ChannelNode(9));
    EXPECT_TRUE(log.empty());
    db.All.CurrentChannel = 3;
    frm->SelectChannelNode(true);
    EXPECT_EQ(Tree()->currentItem(), ChannelNode(3));
    EXPECT_EQ(log, CallLog{"edit.show"});

    // A focused window is not built again.
    log.clear();
    // The edit window is already open, so command 10 finishes the edits and shows it again without
    // a new edit.new.
    frm->RunCommand(10);
    EXPECT_EQ(log, (CallLog{"grid.finish", "edit.finish", "edit.show"}));
}

// Commands 10, 11 and 37 add the edit, information and function windows to the grid: four
// children.
TEST_F(MainFrmTest, FreshGridAfterEveryWindowClosed) {
    frm->RunCommand(10);
    frm->RunCommand(11);
    frm->RunCommand(37);
    EXPECT_EQ(OpenChildren(), 4);
    // The function window, closed first, destroys the information window on
    // its way out, before the main window gets to it.
    QPointer<QMdiSubWindow> info = frm->ChildWindow(EditorKind::RadioInformation);
    auto* function = qobject_cast<ChildFrame*>(frm->ChildWindow(EditorKind::FunctionSetting));
    // Deleting the information window from the function window's closed signal puts a window away
    // while the main window is still closing the others; the main window must cope with that.
    QObject::connect(function, &ChildFrame::closed,
                     [info] { std::unique_ptr<QMdiSubWindow> gone(info.data()); });
    QMdiSubWindow* grid = frm->ChildWindow(EditorKind::ChannelGrid);

    log.clear();
    // Editor number 1 closes every editor window and builds a new grid, which logs only grid.new.
    frm->RefreshEditors(1);
    EXPECT_TRUE(info.isNull());
    for (EditorKind kind :
         {EditorKind::ChannelEdit, EditorKind::RadioInformation, EditorKind::FunctionSetting}) {
        EXPECT_EQ(frm->ChildWindow(kind), nullptr);
    }
    EXPECT_NE(frm->ChildWindow(EditorKind::ChannelGrid), grid);
    EXPECT_EQ(log, CallLog{"grid.new"});
    // Closed subwindows are deleted later; flushing the deferred deletions makes the count show
    // only the new grid.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenChildren(), 1);
}

// Command 20 reads from the radio, after which the image belongs to no file and the caption drops
// the file name.
TEST_F(MainFrmTest, ReadFollowUpForgetsTheFile) {
    frm->Document().FileName = "/tmp/a.dat";
    frm->RefreshStatus();
    EXPECT_EQ(frm->windowTitle(), "KX-40 [/tmp/a.dat]");
    frm->RunCommand(20);
    EXPECT_EQ(frm->windowTitle(), "KX-40");
    EXPECT_TRUE(frm->Document().FileName.empty());
}

// With the Chinese manual present it is chosen over the English one.
TEST_F(MainFrmTest, HelpOpensTheManualOfTheLanguageInAtMostOneViewer) {
    db.All.LanguageName = "Chinese";
    for (const char* manual : {"Manual_English.html", "Manual_Chinese.html"}) {
        QFile file(Path(manual));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QToolBar* bar = frm->findChild<QToolBar*>();
    QWidget* help = bar->widgetForAction(Action("tbHelp"));
    QTest::mouseClick(help, Qt::LeftButton);
    ASSERT_EQ(desktop->helpFiles.size(), 1u);
    EXPECT_EQ(desktop->helpFiles[0], Path("Manual_Chinese.html"));
    // A second click opens no second viewer; it brings the existing one forward again, so two
    // raises are recorded.
    EXPECT_EQ(desktop->raised.back(), "VQ_Help");
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_EQ(desktop->helpFiles.size(), 1u);
    EXPECT_EQ(desktop->raised.size(), 2u);
}

// The toolbar, status bar and tree views are shown and hidden without any call to the editors.
TEST_F(MainFrmTest, ViewCommandsToggleTheirParts) {
    QWidget* tbar = frm->findChild<QToolBar*>(QStringLiteral("tbar"));
    Action("miToolbar")->trigger();
    EXPECT_FALSE(Action("miToolbar")->isChecked());
    EXPECT_FALSE(tbar->isVisible());
    // Hiding the toolbar leaves pBar visible.
    EXPECT_TRUE(frm->findChild<QWidget*>(QStringLiteral("pBar"))->isVisible());
    Action("miToolbar")->trigger();
    EXPECT_TRUE(tbar->isVisible());

    Action("miStatusBar")->trigger();
    EXPECT_FALSE(frm->statusBar()->isVisible());

    QWidget* tree = frm->findChild<QWidget*>(QStringLiteral("pTree"));
    Action("miTreeView")->trigger();
    EXPECT_FALSE(tree->isVisible());
    Action("miTreeView")->trigger();
    EXPECT_TRUE(tree->isVisible());
    QTest::mouseClick(frm->findChild<QWidget*>(QStringLiteral("TreeHide")), Qt::LeftButton);
    EXPECT_FALSE(tree->isVisible());
    EXPECT_TRUE(log.empty());
}

// The about box is modal, so RunCommand(35) does not return until it closes; the zero-delay timer
// runs inside its event loop to read the box and click Label1, which closes it.
TEST_F(MainFrmTest, AboutBoxShowsThePlaceholdersAndClosesOnAClick) {
    QString memo;
    QString title;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        memo = box->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
        QTest::mouseClick(box->findChild<QLabel*>(QStringLiteral("Label1")), Qt::LeftButton);
    });
    frm->RunCommand(35);
    EXPECT_EQ(title, "KX-40");
    // The memo is compared to a fixed text.
    EXPECT_EQ(memo, "7\n8\n\n9");
}

// Refusing the exit question stops the close: nothing is saved, the image and its unsaved flag
// stay, and only the grid edit was finished.
TEST_F(MainFrmTest, LeavingAsksFirstAndNoKeepsEverything) {
    Edit();
    const ImageBytes image = db.All.Image;
    answers = {IdNo};
    // close returns false when the close event is refused.
    EXPECT_FALSE(frm->close());
    EXPECT_TRUE(frm->isVisible());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, db.Language.Confirmation);
    EXPECT_EQ(shown[0].text, db.Language.ExitProgram);
    EXPECT_EQ(shown[0].style, MsgYesNo);
    EXPECT_TRUE(db.All.Modified);
    EXPECT_EQ(db.All.Image, image);
    EXPECT_EQ(log, CallLog{"grid.finish"});
}

// Leaving always writes SysInfo.Ini into the data folder, here checked for the changed port.
TEST_F(MainFrmTest, LeavingWithChangesOffersToSaveAndWritesTheSettings) {
    Edit();
    db.All.ComPort = "COM7";
    // Yes, Yes, then the save dialog is cancelled: the window closes anyway.
    answers = {IdYes, IdYes};
    // The first Yes confirms leaving, the second agrees to save; the save dialog then gives no
    // path, and the window closes without writing a data file.
    EXPECT_TRUE(frm->close());
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{db.Language.ExitProgram, db.Language.SaveProgram}));
    EXPECT_EQ(desktop->saveDialogs, 1);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.dat")}).size(), 0);
    QFile settings(Path("SysInfo.Ini"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("COM7"));
}

// A save that fails while leaving keeps the window open and the changes unsaved.
TEST_F(MainFrmTest, AFailedSaveOnLeavingKeepsTheWindowOpen) {
    Edit();
    desktop->saveReply = Path("missing/plan.dat");
    // Yes to leave, Yes to save, then OK for the failure message.
    answers = {IdYes, IdYes, IdOk};
    EXPECT_FALSE(frm->close());
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.back().style, MsgInformation);
    EXPECT_TRUE(db.All.Modified);
}

// Commands 3, 2 and 1 are Save, Open and New. Each must leave the caption showing the current
// file, or none, and rebuild the grid.
TEST_F(MainFrmTest, DocumentCommandsKeepTheCaptionAndTheEditorsInStep) {
    desktop->saveReply = Path("plan.dat");
    frm->RunCommand(3);
    // The save dialog is offered .dat data files only.
    EXPECT_EQ(desktop->filters.back(), "Data File(*.dat)");
    EXPECT_EQ(frm->windowTitle(), "KX-40 [" + Path("plan.dat") + "]");
    EXPECT_FALSE(db.All.Modified);

    log.clear();
    desktop->openReply = Path("plan.dat");
    frm->RunCommand(2);
    EXPECT_EQ(frm->windowTitle(), "KX-40 [" + Path("plan.dat") + "]");
    EXPECT_EQ(log, (CallLog{"grid.finish", "grid.new"}));

    desktop->openReply = QString::fromLatin1(KX40_TEST_DATA) + "/unregistered_model.dat";
    frm->RunCommand(2);
    EXPECT_EQ(Texts().back(), db.Language.ModError);
    EXPECT_EQ(frm->windowTitle(), "KX-40");

    // The failed open forgot the file name, so this Save goes through the dialog again and writes
    // plan.dat.
    frm->RunCommand(3);
    log.clear();
    frm->RunCommand(1);
    EXPECT_EQ(frm->windowTitle(), "KX-40");
    EXPECT_EQ(log, (CallLog{"grid.finish", "grid.new"}));
}

// Command 9 shows the fModel dialog modally; `runDialog` queues a zero-delay timer that picks a
// band and presses a button inside the dialog's event loop.
TEST_F(MainFrmTest, ModelDialogOffersTheCatalogueAndAppliesTheChoice) {
    const auto runDialog = [this](const char* band, const char* button) {
        // Capturing by reference works because the timer runs before RunCommand(9) returns, while
        // `band` and `button` are still alive.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->objectName(), "fModel");
            auto* model = box->findChild<QComboBox*>(QStringLiteral("cbCopmut"));
            auto* bands = box->findChild<QComboBox*>(QStringLiteral("cbPd"));
            EXPECT_EQ(model->currentText(), "KX-40(UHF)");
            EXPECT_EQ(bands->currentText(), QString::fromStdString(db.All.BandText));
            bands->setCurrentText(QString::fromLatin1(band));
            box->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
        frm->RunCommand(9);
    };
    // Cancel must leave both the band and the image as they were.
    const ImageBytes image = db.All.Image;
    runDialog("440 - 530MHz", "btnCancel");
    EXPECT_EQ(db.All.BandText, "400 - 470MHz");
    EXPECT_EQ(db.All.Image, image);

    // With unsaved changes a No to clearing the data keeps the old band.
    Edit();
    answers = {IdNo};
    runDialog("440 - 530MHz", "btnOk");
    EXPECT_EQ(Texts(), std::vector<std::string>{db.Language.ClearData});
    EXPECT_EQ(db.All.BandText, "400 - 470MHz");

    // Yes to clearing, No to saving first: the band changes, the image starts fresh and the grid
    // is rebuilt.
    answers = {IdYes, IdNo};
    log.clear();
    runDialog("440 - 530MHz", "btnOk");
    EXPECT_EQ(db.All.BandText, "440 - 530MHz");
    EXPECT_EQ(db.All.BandLow, 440.0);
    EXPECT_EQ(db.All.BandHigh, 530.0);
    EXPECT_FALSE(db.All.Modified);
    EXPECT_EQ(log, (CallLog{"grid.finish", "grid.new"}));
    EXPECT_EQ(Panel(5), "440 - 530MHz");
}

// Clearing is accepted and saving first is accepted, but the save fails into a missing folder, so
// the band change must not happen.
TEST_F(MainFrmTest, AModelChangeWhoseSaveFailsChangesNothing) {
    Edit();
    const ImageBytes image = db.All.Image;
    desktop->saveReply = Path("no-such-folder/plan.dat");
    answers = {IdYes, IdYes}; // clear the data, and save it first
    QTimer::singleShot(0, [this] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        box->findChild<QComboBox*>(QStringLiteral("cbPd"))->setCurrentText("440 - 530MHz");
        QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    Action("miModel")->trigger();
    // Three boxes: the clear-data question, the save question and the failure message.
    ASSERT_EQ(Texts().size(), 3u);
    EXPECT_NE(Texts()[2].find("Cannot create a file next to"), std::string::npos) << Texts()[2];
    EXPECT_EQ(Panel(5), "400 - 470MHz");
    EXPECT_EQ(db.All.BandText, "400 - 470MHz");
    EXPECT_EQ(db.All.Image, image);
    EXPECT_TRUE(db.All.Modified);

    // Saved elsewhere, header and image name the same band.
    desktop->saveReply = Path("plan.dat");
    Action("miSaveAs")->trigger();
    QFile saved(Path("plan.dat"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    ASSERT_EQ(bytes.size(), 448);
    // The header bytes and the image byte checked here must both still describe the band that was
    // kept.
    EXPECT_EQ(bytes.mid(5, 3), QByteArray::fromHex("400470"));
    EXPECT_EQ(static_cast<unsigned char>(bytes[341]), 247);
}

// Writes a language file for the name Chinese with a few captions, then command 25 reloads the
// texts.
TEST_F(MainFrmTest, ANewLanguageRetitlesTheWindowAndKeepsUnsavedChanges) {
    QFile ini(Path("Chinese.Ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[fMainFrm]\nmiNew.Caption=&Neu\ntbNew.Hint=Neu\nlCom.Caption=Anschluss:\n"
              "Label1.Caption=Funkgerät\nLabel5.Caption=Nr.\n");
    ini.close();
    Edit();
    log.clear();
    // Edits are finished before the language is loaded, and the grid is built again after it.
    frm->RunCommand(25);
    EXPECT_EQ(Action("miNew")->text(), "&Neu");
    EXPECT_EQ(Action("tbNew")->toolTip(), "Neu");
    EXPECT_EQ(Tree()->topLevelItem(0)->child(0)->text(0), "Funkgerät");
    EXPECT_EQ(ChannelNode(3)->text(0), "Nr. 3");
    EXPECT_TRUE(Panel(3).startsWith("Anschluss:"));
    // Only the texts changed: the edit still waits to be saved.
    EXPECT_TRUE(db.All.Modified);
    // Reloading texts does not touch the image, so the unsaved flag stays set.
    EXPECT_EQ(log, (CallLog{"grid.finish", "language", "grid.new"}));
}

// OpenStartFile takes the program's argument list; the second entry names the file to open.
TEST_F(MainFrmTest, ADataFileNamedOnTheCommandLineOpensAtStart) {
    ASSERT_TRUE(QFile::copy(QString::fromLatin1(KX40_TEST_DATA) + "/kx40_two_channels.dat",
                            Path("plan.dat")));
    // The file manager may pass a path relative to the folder it runs in.
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // The working folder is restored right after the call, so a relative name has to be resolved
    // when OpenStartFile is called even though the file opens later.
    OpenStartFile(*frm, {QStringLiteral("kx40"), QStringLiteral("plan.dat")});
    QDir::setCurrent(cwd);
    // The open completes later, so the test waits for the caption to change.
    ASSERT_TRUE(WaitFor([this] { return frm->windowTitle() != "KX-40"; }));
    EXPECT_EQ(frm->windowTitle(), "KX-40 [" + Path("plan.dat") + "]");
    QFile file(Path("plan.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The first 32 bytes of channel 1 must match the file on disk.
    const std::size_t first = RadioImage::ChannelOffset(1);
    EXPECT_TRUE(std::equal(db.All.Image.begin() + first, db.All.Image.begin() + first + 32,
                           reinterpret_cast<const std::uint8_t*>(bytes.constData()) + first));
    EXPECT_FALSE(db.All.Modified);
    EXPECT_TRUE(shown.empty());
}

// A missing start file is reported, and the image, caption and recent list stay as they were.
TEST_F(MainFrmTest, AFileThatCannotBeOpenedAtStartIsReportedAndTheProgramGoesOn) {
    const ImageBytes image = db.All.Image;
    OpenStartFile(*frm, {QStringLiteral("kx40"), Path("missing.dat")});
    ASSERT_TRUE(WaitFor([this] { return !shown.empty(); }));
    EXPECT_NE(shown[0].text.find("missing.dat"), std::string::npos) << shown[0].text;
    EXPECT_EQ(frm->windowTitle(), "KX-40");
    EXPECT_EQ(db.All.Image, image);
    // A file that failed to open is not remembered.
    EXPECT_TRUE(db.All.RecentFiles.empty());
}

// Two saves fill the recent list; New then clears the current file so that choosing a recent entry
// has a visible effect on the caption.
TEST_F(MainFrmTest, RecentFilesComeBackAndTheDialogsStartWhereTheLastOneEnded) {
    desktop->saveReply = Path("a.dat");
    Action("miSave")->trigger();
    desktop->saveReply = Path("b.dat");
    Action("miSaveAs")->trigger();
    // The second dialog starts in the folder where the first save went.
    ASSERT_EQ(desktop->folders.size(), 2u);
    EXPECT_EQ(desktop->folders[1], dir.path());
    Action("miNew")->trigger();

    // File > Recent Files: newest first; choosing one opens it.
    OpenMenu(Menu("mFile"));
    QMenu* recent = Menu("mRecent");
    OpenMenu(recent, Menu("mFile"));
    ASSERT_EQ(recent->actions().size(), 2);
    // The newest entry comes first, numbered with an accelerator prefix.
    EXPECT_EQ(recent->actions()[0]->text(), "&1 " + Path("b.dat"));
    QAction* older = recent->actions()[1];
    QTest::mouseClick(recent, Qt::LeftButton, {}, recent->actionGeometry(older).center());
    EXPECT_EQ(frm->windowTitle(), "KX-40 [" + Path("a.dat") + "]");

    // A file that is gone is no longer offered, and the list outlives the run.
    ASSERT_TRUE(QFile::remove(Path("b.dat")));
    OpenMenu(Menu("mFile"));
    // The list is rebuilt each time the menu opens, so the deleted file is left out.
    EXPECT_EQ(recent->actions().size(), 1);
    Menu("mFile")->hide();
    // Yes to the exit question; nothing is unsaved after opening a.dat, so no save is offered, and
    // the settings written on closing hold the list.
    answers = {IdYes};
    ASSERT_TRUE(frm->close());
    QFile settings(Path("SysInfo.Ini"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray text = settings.readAll();
    EXPECT_TRUE(text.contains("[RecentFiles]")) << text.toStdString();
    EXPECT_TRUE(text.contains(("File1=" + Path("a.dat")).toUtf8())) << text.toStdString();
    EXPECT_FALSE(text.contains("b.dat")) << text.toStdString();
}

} // namespace
