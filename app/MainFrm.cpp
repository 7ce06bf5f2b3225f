/*
 * Main window: builds the menu, toolbar, node tree, MDI work area and status bar. Every tagged
 * action and each double-clicked tree node goes through RunCommand, which ends any cell edit and
 * commits edits before and after the command, so each becomes its own undo step. children_ holds
 * one editor window per EditorKind, made on demand from the factories in windows_. The window also
 * supplies the document commands' questions, dialogs and notices (Ask, Tell, OpenPath, SavePath,
 * FileChanged, ImageReplaced, Now) and the editor calls RefreshEditors and SelectChannelNode.
 * Start-up ends on the first show in FormShow; leaving goes through closeEvent.
 */
#include "app/MainFrm.h"

#include "app/ChildFrame.h"
#include "app/CommandKeys.h"
#include "app/CsvCommands.h"
#include "app/EditorWindow.h"
#include "app/FrmAbout.h"
#include "app/HelpFile.h"
#include "app/LocalNow.h"
#include "app/MainMenu.h"
#include "app/Maindb.h"
#include "lang/MessageBox.h"
#include "lang/QtLocale.h"
#include "lang/ShowMessageBox.h"
#include "lang/SysInfo.h"
#include "lang/TranslateForm.h"
#include "link/PortDirectory.h"
#include "radio/Model.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Number of channel nodes under the Channel Information node; SelectChannelNode clamps
// CurrentChannel into 1..16 to pick one of them.
constexpr int ChannelNodes = 16;
// The command every channel node carries. Double-clicking one sets CurrentChannel from its
// position, then runs case 10 of RunCommand, which opens the channel edit window and reloads its
// fields.
constexpr int CmdChannelNode = 10;
// Item data role under which each tree node stores its command number; the root stores none, so it
// reads as 0.
constexpr int NodeCommandRole = Qt::UserRole;

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// Tags come from each action's "tag" property; an action without one reads as 0 and is not
// connected. The three view toggles stay out of RunCommand and get their own handlers below.
TfMainFrm::TfMainFrm(TfMaindb& db, TfWindows windows, std::unique_ptr<Desktop> desktop,
                     QWidget* parent)
    : QMainWindow(parent), db_(db), windows_(std::move(windows)), desktop_(std::move(desktop)) {
    setObjectName(QStringLiteral("fMainFrm"));
    setWindowTitle(QStringLiteral("QN7415"));
    setWindowIcon(QIcon(QStringLiteral(":/kx40/kx40.png")));
    BuildControls();

    for (QAction* action : findChildren<QAction*>()) {
        const int tag = action->property("tag").toInt();
        if (tag > 0 && tag != CmdTreeView && tag != CmdToolbar && tag != CmdStatusBar) {
            connect(action, &QAction::triggered, this, [this, tag] { RunCommand(tag); });
        }
    }
    // Exit goes through close(), so it meets the same question and save check in closeEvent as
    // closing the window.
    connect(findChild<QAction*>(QStringLiteral("miExit")), &QAction::triggered, this,
            &QWidget::close);
    // Built after BuildControls, so the menu bar already holds the actions whose keys it collects;
    // each editor frame later takes those keys from it.
    commandKeys_ = new CommandKeys(*this, menuBar()->findChildren<QAction*>());
    LetFieldsKeepKeys();
    // Tree View is not checkable: each trigger flips the panel between shown and hidden, and the
    // panel's own X button hides it too.
    connect(findChild<QAction*>(QStringLiteral("miTreeView")), &QAction::triggered, this,
            [this] { pTree_->setVisible(pTree_->isHidden()); });
    // Checked at start to match the visible toolbar; toggling the item shows or hides it, and the
    // status bar item below works the same way.
    QAction* toolbarItem = findChild<QAction*>(QStringLiteral("miToolbar"));
    toolbarItem->setCheckable(true);
    toolbarItem->setChecked(true);
    connect(toolbarItem, &QAction::toggled, tbar_, &QWidget::setVisible);
    QAction* statusItem = findChild<QAction*>(QStringLiteral("miStatusBar"));
    statusItem->setCheckable(true);
    statusItem->setChecked(true);
    connect(statusItem, &QAction::toggled, statusBar(), &QWidget::setVisible);
    mRecent_ = findChild<QMenu*>(QStringLiteral("mRecent"));
    // The recent-file list is rebuilt each time the File menu opens, and the edit state is
    // refreshed each time the Edit menu opens.
    connect(findChild<QMenu*>(QStringLiteral("mFile")), &QMenu::aboutToShow, this,
            &TfMainFrm::FillRecentMenu);
    connect(findChild<QMenu*>(QStringLiteral("mEdit")), &QMenu::aboutToShow, this,
            &TfMainFrm::RefreshEditState);
}

TfMainFrm::~TfMainFrm() {
    // A field that loses the focus as its window goes still stores its text
    // and tells this window: the editors go while it is whole.
    CloseEditorWindows();
    // Signals the work area sends while it is destroyed with this window, such as
    // subWindowActivated, then no longer reach RefreshEditState.
    work_->disconnect(this);
}

void TfMainFrm::BuildControls() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu"));
    BuildMainMenu(*bar);
    setMenuBar(bar);

    // The hidden labels come first: their captions feed the tree texts.
    lCom_ = HiddenLabel(this, "lCom", "Port: ");
    lModified_ = HiddenLabel(this, "lModified", "Modified");
    label1_ = HiddenLabel(this, "Label1", "Radio Information");
    label3_ = HiddenLabel(this, "Label3", "Channel Information");
    label5_ = HiddenLabel(this, "Label5", "No. - ");
    label6_ = HiddenLabel(this, "Label6", "Function");

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The toolbar sits in this strip with a stretch after it, so it stays at the left edge.
    auto* pBar = new QWidget(central);
    pBar->setObjectName(QStringLiteral("pBar"));
    auto* barLayout = new QHBoxLayout(pBar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    tbar_ = new QToolBar(pBar);
    tbar_->setObjectName(QStringLiteral("tbar"));
    BuildToolBar(*tbar_);
    barLayout->addWidget(tbar_);
    barLayout->addStretch();
    layout->addWidget(pBar);

    auto* splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("Splitter"));
    splitter->addWidget(BuildTreePanel());
    work_ = new QMdiArea(splitter);
    work_->setObjectName(QStringLiteral("WorkArea"));
    // Switching between editor windows refreshes the edit state for the newly active one.
    connect(work_, &QMdiArea::subWindowActivated, this, &TfMainFrm::RefreshEditState);
    // A window larger than the work area (the grid on a small screen) can be
    // scrolled into view.
    work_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    work_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    splitter->addWidget(work_);
    // Only the work area grows when the window widens. The tree starts at 185 pixels, and
    // FitTreePanel may widen it later.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({185, 800});
    layout->addWidget(splitter, 1);
    setCentralWidget(central);

    BuildStatusBar();
    // Ticks once a second to keep the clock panel current through TimerTimer.
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &TfMainFrm::TimerTimer);
    timer_->start();
}

// Builds the nodes without texts; SetTreeTexts fills them from the hidden labels once those may
// have been translated. SetTreeTexts and SelectChannelNode reach the nodes by position, so the
// root's children must keep this order: Radio Information, Channel Information with its 16 channel
// nodes, Function.
QWidget* TfMainFrm::BuildTreePanel() {
    pTree_ = new QWidget(this);
    pTree_->setObjectName(QStringLiteral("pTree"));
    pTree_->setMinimumWidth(60);
    pTree_->resize(185, pTree_->height());
    auto* layout = new QVBoxLayout(pTree_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QWidget(pTree_);
    header->setFixedHeight(12);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addStretch();
    auto* hide = new QToolButton(header);
    hide->setObjectName(QStringLiteral("TreeHide"));
    hide->setText(QStringLiteral("X"));
    hide->setAutoRaise(true);
    hide->setFixedSize(12, 12);
    connect(hide, &QToolButton::clicked, pTree_, &QWidget::hide);
    headerLayout->addWidget(hide);
    layout->addWidget(header);

    tree_ = new QTreeWidget(pTree_);
    tree_->setObjectName(QStringLiteral("cxQN7415"));
    tree_->setHeaderHidden(true);
    // Nodes cannot be edited, so a double-click reaches cxQN7415DblClick and runs the node's
    // command.
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStyle* style = QApplication::style();
    auto* root = new QTreeWidgetItem(tree_, {QStringLiteral("QN7415")});
    root->setIcon(0, style->standardIcon(QStyle::SP_ComputerIcon));
    const QIcon node = style->standardIcon(QStyle::SP_FileIcon);
    const auto addNode = [&](QTreeWidgetItem* parent, int command) {
        auto* item = new QTreeWidgetItem(parent);
        item->setData(0, NodeCommandRole, command);
        item->setIcon(0, node);
        return item;
    };
    // Each number is the RunCommand case the node runs: 11 radio information, 5 channel grid, 37
    // function setting.
    addNode(root, 11);
    QTreeWidgetItem* channels = addNode(root, 5);
    for (int n = 0; n < ChannelNodes; ++n) {
        addNode(channels, CmdChannelNode);
    }
    addNode(root, 37);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, &TfMainFrm::cxQN7415DblClick);
    layout->addWidget(tree_);
    return pTree_;
}

// Seven panels of fixed width, filled by RefreshStatus: 0 empty, 1 date, 2 time, 3 port, 4 model,
// 5 band, 6 the Modified caption. Panels 4 and 5 show the title until the first RefreshStatus.
void TfMainFrm::BuildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("MainBar"));
    statusBar()->setSizeGripEnabled(false);
    constexpr std::array<int, 7> widths{50, 80, 120, 120, 120, 120, 100};
    for (std::size_t i = 0; i < widths.size(); ++i) {
        panels_[i] = new QLabel(statusBar());
        panels_[i]->setObjectName(QStringLiteral("MainBarPanel%1").arg(i));
        panels_[i]->setFixedWidth(widths[i]);
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        statusBar()->addWidget(panels_[i]);
    }
    panels_[4]->setText(QStringLiteral("QN7415"));
    panels_[5]->setText(QStringLiteral("QN7415"));
}

void TfMainFrm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Start-up runs on the first show only; later shows, such as restoring from minimised, skip
    // it.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// Completes start-up once the window is on screen: port check, translation, tree texts, status and
// the channel grid, then a fresh edit history in which the start image counts as saved.
void TfMainFrm::FormShow() {
    TALL& all = db_.All;
    // The catalogue and the band table are fixed data, so this only fails
    // when the program itself is broken.
    if (auto started = db_.CompleteStartup(LocalNow()); !started) {
        qWarning("start-up: %s", started.error().Reason.c_str());
    }
    // The stored port is replaced by what CheckStoredPort makes of it, given the ports the desktop
    // reports.
    all.ComPort = CheckStoredPort(all.ComPort, desktop_->AvailablePorts(all));
    work_->setBackground(QBrush(QPixmap(QStringLiteral(":/kx40/PIC.png"))));
    // The Test Online item is shown only when the TestOnline setting is on.
    findChild<QAction*>(QStringLiteral("miTestOnline"))->setVisible(all.TestOnline);
    doc_.FileName.clear();
    // At language index 0 the form keeps the texts it was built with; any other index translates
    // it for LanguageName.
    if (all.LanguageIndex > 0) {
        TranslateForm(*this, all.AppDir, all.LanguageName, true);
    }
    // Runs after the translation, so the nodes take the translated label captions.
    SetTreeTexts();
    setWindowTitle(Text(all.AppTitle));
    RefreshStatus();
    ShowChildWindow(EditorKind::ChannelGrid);
    // The image at start counts as saved, so Modified is cleared and there is nothing to undo.
    doc_.Restart(true);
    RefreshEditState();
    FillRecentMenu();
    tree_->expandAll();
    tree_->setCurrentItem(tree_->topLevelItem(0));
    // Runs after expandAll, so the channel nodes are measured as well.
    FitTreePanel();
}

// Ends a cell edit first so that an entry in progress is part of the image, then commits, so the
// user's edits and the command's own changes become separate undo steps. Case numbers are the
// action and node tags. An unknown number, such as 0 from the root node, only ends the edit and
// commits.
void TfMainFrm::RunCommand(int no) {
    EndCellEdit();
    // What the user did before the command is its own step.
    CommitEdits();
    // False when windows_ has no runner for the dialog, otherwise whatever the runner returns.
    const auto runDialog = [this](const DialogRunner& run) { return run && run(db_, this); };
    switch (no) {
    case 1:
        doc_.New();
        break;
    case 2:
        doc_.Open();
        break;
    case 3:
        doc_.Save();
        break;
    case 4:
        doc_.SaveAs();
        break;
    case 5:
        ShowChildWindow(EditorKind::ChannelGrid);
        break;
    case CmdImportCsv:
        if (ImportCsvCommand(db_, *desktop_, this)) {
            RefreshEditors(1);
        }
        break;
    case CmdExportCsv:
        ExportCsvCommand(db_, *desktop_, this);
        break;
    case 7:
        runDialog(windows_.Print);
        break;
    case 8:
        runDialog(windows_.PrintPreview);
        break;
    case CmdExportPdf:
        runDialog(windows_.ExportPdf);
        break;
    case 9:
        // Nothing happens when the model dialog returns no band; ChangeModel itself asks about
        // unsaved changes.
        if (const auto band = ChooseModel(db_, this)) {
            doc_.ChangeModel(*band);
        }
        break;
    case 10:
        ShowChildWindow(EditorKind::ChannelEdit);
        RefreshEditors(2);
        break;
    case 11:
        ShowChildWindow(EditorKind::RadioInformation);
        break;
    case 12:
        ShowChildWindow(EditorKind::Password);
        break;
    case 18:
        runDialog(windows_.TestFrequency);
        break;
    case 19:
        runDialog(windows_.EmbeddedMessage);
        break;
    case 20:
        // After a successful read from the radio, the image has no file and does not count as
        // saved, so the history restarts that way and every editor is rebuilt.
        if (runDialog(windows_.ReadRadio)) {
            doc_.FileName.clear();
            doc_.Restart(false);
            RefreshStatus();
            RefreshEditors(1);
        }
        break;
    case 21:
        runDialog(windows_.WriteRadio);
        // Called after every write attempt, whatever the dialog returns. The time stamp the write
        // puts into the image makes no undo step and leaves Modified as it was.
        doc_.ImageStamped();
        break;
    case CmdVerifyRadio:
        runDialog(windows_.VerifyRadio);
        break;
    case 22:
        runDialog(windows_.TestOnline);
        break;
    case 24:
        runDialog(windows_.SetPort);
        // Refreshed whatever the dialog returns, so the port panel and its device tooltip show the
        // stored port.
        RefreshStatus();
        break;
    case 25:
        if (runDialog(windows_.SetLanguage)) {
            LanguageChanged();
        }
        break;
    case 29:
        work_->cascadeSubWindows();
        break;
    case 30:
        TileChildren(Qt::Vertical);
        break;
    case 31:
        TileChildren(Qt::Horizontal);
        break;
    case 32:
        ArrangeIcons();
        break;
    case 33:
        CloseEditorWindows();
        break;
    case 34:
        ShowHelp();
        break;
    case 35: {
        TfFrmAbout about(db_, this);
        about.exec();
        break;
    }
    case 37:
        ShowChildWindow(EditorKind::FunctionSetting);
        break;
    case CmdCut:
    case CmdCopy:
    case CmdPaste:
    case CmdDuplicate:
    case CmdClearChannels:
    case CmdInsertChannel:
    case CmdDeleteChannels:
    case CmdMoveUp:
    case CmdMoveDown:
    case CmdSortByRx:
        // The channel commands act only through an open channel grid; without one they do nothing.
        if (EditorWindow* grid = Editor(EditorKind::ChannelGrid)) {
            grid->RunChannelCommand(no);
        }
        break;
    case CmdUndo:
    case CmdRedo: {
        // The image as it stood before the step, kept for ImageRestored. ImageRestored runs only
        // when there was a step to take.
        const ImageBytes before = db_.All.Image;
        if (no == CmdUndo ? doc_.Undo() : doc_.Redo()) {
            ImageRestored(before);
        }
        break;
    }
    default:
        break;
    }
    // A command that changed the image (an import) is one step.
    CommitEdits();
}

// Keeps at most one window per kind. Its slot in children_ is a guarded pointer that turns null
// when the frame is deleted. A missing window is made from the kind's factory in windows_. With no
// factory, or one that returns nothing, the result is nullptr and nothing opens. A new or existing
// window is shown, restored from minimised and made active.
QMdiSubWindow* TfMainFrm::ShowChildWindow(EditorKind kind) {
    QPointer<QMdiSubWindow>& slot = children_[static_cast<std::size_t>(kind)];
    if (!slot) {
        const EditorFactory* make = nullptr;
        switch (kind) {
        case EditorKind::ChannelGrid:
            make = &windows_.ChannelGrid;
            break;
        case EditorKind::ChannelEdit:
            make = &windows_.ChannelEdit;
            break;
        case EditorKind::RadioInformation:
            make = &windows_.RadioInformation;
            break;
        case EditorKind::Password:
            make = &windows_.Password;
            break;
        case EditorKind::FunctionSetting:
            make = &windows_.FunctionSetting;
            break;
        }
        std::unique_ptr<QWidget> editor = *make ? (*make)(db_, *this) : nullptr;
        if (!editor) {
            return nullptr;
        }
        auto* frame = new ChildFrame(commandKeys_->Keys(), work_);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        // The frame takes over the editor widget, so the unique_ptr lets go of it.
        frame->setWidget(editor.release());
        frame->setWindowTitle(frame->widget()->windowTitle());
        // A form of fixed size has a fixed border: minimise and close only.
        if (frame->widget()->layout() &&
            frame->widget()->layout()->sizeConstraint() == QLayout::SetFixedSize) {
            frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                  Qt::WindowCloseButtonHint);
        }
        work_->addSubWindow(frame);
        QPointer<QMdiSubWindow> self(frame);
        // Clears the slot as soon as the frame closes, before it is deleted. The slot is cleared
        // only while it still holds this frame, so a newer window of the same kind keeps its
        // place.
        connect(frame, &ChildFrame::closed, this, [this, kind, self] {
            QPointer<QMdiSubWindow>& open = children_[static_cast<std::size_t>(kind)];
            if (open == self) {
                open = nullptr;
            }
        });
        slot = frame;
        slot->show();
        // A new window goes beside the channel grid when it fits there.
        PlaceBesideGrid(*frame);
    }
    slot->show();
    if (slot->isMinimized()) {
        slot->showNormal();
    }
    work_->setActiveSubWindow(slot);
    return slot;
}

// Example: a grid whose right edge is at x 599 gives beside 604. In a 1000-pixel viewport, a
// 390-pixel frame ends at 994 and moves to x 604, keeping its y; a 400-pixel frame would end at
// 1004 and stays where it was. Nothing moves when the grid is missing, hidden or minimised, or is
// the frame itself.
void TfMainFrm::PlaceBesideGrid(QMdiSubWindow& frame) {
    const QMdiSubWindow* grid = ChildWindow(EditorKind::ChannelGrid);
    if (grid == nullptr || grid == &frame || !grid->isVisible() || grid->isMinimized()) {
        return;
    }
    // Beside the grid when there is room, so that the grid stays in view.
    constexpr int Gap = 4;
    const int beside = grid->geometry().right() + 1 + Gap;
    if (beside + frame.width() <= work_->viewport()->width()) {
        frame.move(beside, frame.y());
    }
}

// Null when the kind has no window or its frame has been deleted.
QMdiSubWindow* TfMainFrm::ChildWindow(EditorKind kind) const {
    return children_[static_cast<std::size_t>(kind)];
}

// Null also when the window's widget is not an EditorWindow.
EditorWindow* TfMainFrm::Editor(EditorKind kind) const {
    QMdiSubWindow* frame = ChildWindow(kind);
    return frame != nullptr ? dynamic_cast<EditorWindow*>(frame->widget()) : nullptr;
}

void TfMainFrm::CloseEditorWindows() {
    // Closing one window may close or open others, so work on guarded
    // pointers and look at each only while it still exists.
    QList<QPointer<QMdiSubWindow>> open;
    for (QMdiSubWindow* frame : work_->subWindowList(QMdiArea::CreationOrder)) {
        // Prepending reverses the creation order, so the newest window closes first.
        open.prepend(frame);
    }
    for (const QPointer<QMdiSubWindow>& frame : open) {
        if (frame) {
            frame->close();
        }
    }
}

// Case 1 closes every window before the grid opens afresh. Case 3 visits every kind; an editor
// that does not override ShowImage shows its current channel again. Any other number does nothing.
void TfMainFrm::RefreshEditors(int kind) {
    switch (kind) {
    case 0:
        if (EditorWindow* grid = Editor(EditorKind::ChannelGrid)) {
            grid->ShowCurrentChannel();
        }
        break;
    case 1:
        CloseEditorWindows();
        ShowChildWindow(EditorKind::ChannelGrid);
        break;
    case 2:
        if (EditorWindow* edit = Editor(EditorKind::ChannelEdit)) {
            edit->ShowCurrentChannel();
        }
        break;
    case 3:
        for (std::size_t i = 0; i < children_.size(); ++i) {
            if (EditorWindow* editor = Editor(static_cast<EditorKind>(i))) {
                editor->ShowImage();
            }
        }
        break;
    default:
        break;
    }
}

void TfMainFrm::SelectChannelNode(bool reload) {
    QTreeWidgetItem* channels = tree_->topLevelItem(0)->child(1);
    // Example: CurrentChannel 0 selects node 1 and 20 selects node 16. The Channel Information
    // node must be the root's second child.
    const int n = std::clamp(db_.All.CurrentChannel, 1, ChannelNodes);
    tree_->setCurrentItem(channels->child(n - 1));
    if (reload) {
        RefreshEditors(2);
    }
}

void TfMainFrm::RefreshStatus() {
    const TALL& all = db_.All;
    const QDateTime now = QDateTime::currentDateTime();
    // Panel 0 is always emptied. The port panel prefixes the port with the caption of the hidden
    // lCom label, so the prefix follows the language; the title comes from the document's Caption.
    panels_[0]->clear();
    panels_[1]->setText(now.toString(QStringLiteral("yyyy/MM/dd")));
    panels_[2]->setText(now.toString(QStringLiteral("HH:mm:ss")));
    panels_[3]->setText(lCom_->text() + Text(all.ComPort));
    panels_[3]->setToolTip(Text(desktop_->PortDevice(all)));
    panels_[4]->setText(Text(all.ModelName));
    panels_[5]->setText(Text(all.BandText));
    panels_[6]->setText(all.Modified ? lModified_->text() : QString());
    setWindowTitle(Text(doc_.Caption()));
}

// Node texts come from the hidden labels. A channel node gets the channel caption, a space and its
// number: with the untranslated caption the third node reads "No. -  3".
void TfMainFrm::SetTreeTexts() {
    QTreeWidgetItem* root = tree_->topLevelItem(0);
    root->setText(0, Text(db_.All.AppTitle));
    root->child(0)->setText(0, label1_->text());
    QTreeWidgetItem* channels = root->child(1);
    channels->setText(0, label3_->text());
    for (int n = 0; n < channels->childCount(); ++n) {
        channels->child(n)->setText(0, label5_->text() + ' ' + QString::number(n + 1));
    }
    root->child(2)->setText(0, label6_->text());
}

void TfMainFrm::FitTreePanel() {
    // The panel is 185 pixels wide, or as wide as its longest node needs.
    auto* splitter = findChild<QSplitter*>(QStringLiteral("Splitter"));
    tree_->resizeColumnToContents(0);
    const int needed = tree_->columnWidth(0) + 2 * tree_->frameWidth() +
                       tree_->verticalScrollBar()->sizeHint().width();
    // Only ever widens the panel, taking the pixels from the work area so the total stays the
    // same. Example: sizes {185, 800} with needed 210 become {210, 775}. Nothing changes while the
    // panel is hidden or already wide enough.
    QList<int> sizes = splitter->sizes();
    if (sizes.size() == 2 && sizes[0] < needed && pTree_->isVisible()) {
        sizes[1] -= needed - sizes[0];
        sizes[0] = needed;
        splitter->setSizes(sizes);
    }
}

void TfMainFrm::cxQN7415DblClick(QTreeWidgetItem* item) {
    // Only the selected node acts, so a double-click that lands elsewhere does nothing.
    if (item == nullptr || item != tree_->currentItem()) {
        return;
    }
    const int command = item->data(0, NodeCommandRole).toInt();
    if (command == CmdChannelNode) {
        // The channel number is the node's position plus one: the fifth channel node sets
        // CurrentChannel to 5.
        db_.All.CurrentChannel = item->parent()->indexOfChild(item) + 1;
    }
    RunCommand(command);
}

// Only the time changes here; the date panel changes only when RefreshStatus runs.
void TfMainFrm::TimerTimer() {
    panels_[2]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

// Lays the windows that are not minimised in equal stripes across the viewport: with Qt::Vertical
// as rows of full width, otherwise as columns of full height. Example: three windows in a
// 900-pixel-high viewport get rows at y 0, 300 and 600, each 300 high. Integer division leaves any
// remainder pixels unused. With no such windows nothing is done.
void TfMainFrm::TileChildren(Qt::Orientation orientation) {
    QList<QMdiSubWindow*> frames;
    for (QMdiSubWindow* frame : work_->subWindowList()) {
        if (!frame->isMinimized()) {
            frames.append(frame);
        }
    }
    if (frames.isEmpty()) {
        return;
    }
    const QRect area = work_->viewport()->rect();
    const int count = static_cast<int>(frames.size());
    for (int i = 0; i < count; ++i) {
        frames[i]->showNormal();
        if (orientation == Qt::Vertical) {
            const int h = area.height() / count;
            frames[i]->setGeometry(0, i * h, area.width(), h);
        } else {
            const int w = area.width() / count;
            frames[i]->setGeometry(i * w, 0, w, area.height());
        }
    }
}

// Lines the minimised windows up along the bottom edge from the left, each starting where the
// previous one ended. The row does not wrap when it is wider than the viewport.
void TfMainFrm::ArrangeIcons() {
    const QRect area = work_->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow* frame : work_->subWindowList()) {
        if (frame->isMinimized()) {
            frame->move(x, area.height() - frame->height());
            x += frame->width();
        }
    }
}

void TfMainFrm::ShowHelp() {
    const TALL& all = db_.All;
    // The caption names the help window. When RaiseHelp returns false, the file HelpFile picks is
    // opened under that caption.
    const QString caption = Text(all.HelpName) + QStringLiteral("_Help");
    if (!desktop_->RaiseHelp(caption)) {
        desktop_->OpenHelp(Text(HelpFile(all)), caption);
    }
}

// Applies a new language: first Qt's locale texts, then the form's captions and the status bar.
// Open editors are closed and the grid reopened, so they are built with the new texts. The tree
// texts follow the translated labels, and the panel is widened if the longer texts need it.
void TfMainFrm::LanguageChanged() {
    TALL& all = db_.All;
    UseQtLocale(db_.Texts);
    TranslateForm(*this, all.AppDir, all.LanguageName, true);
    RefreshStatus();
    CloseEditorWindows();
    SetTreeTexts();
    FitTreePanel();
    ShowChildWindow(EditorKind::ChannelGrid);
    // The texts changed, the image did not: unsaved changes stay unsaved.
    RefreshEditState();
}

void TfMainFrm::closeEvent(QCloseEvent* event) {
    // The entry in progress is taken in and committed first, so SaveCheck sees it as an unsaved
    // change. Leaving is refused when the user declines to exit or a wanted save fails.
    EndCellEdit();
    CommitEdits();
    if (!Ask(db_.Language.ExitProgram) || !doc_.SaveCheck()) {
        event->ignore();
        return;
    }
    // A failure to store the settings is reported, but the window still closes.
    if (const auto saved = SaveSysInfo(db_.All); !saved) {
        Tell(db_.Texts.Of(saved.error()));
    }
    event->accept();
}

// True only for Yes.
bool TfMainFrm::Ask(const std::string& text) {
    return ShowMessageBox(db_, db_.Language.Confirmation, text, MsgYesNo) == IdYes;
}

void TfMainFrm::Tell(const std::string& text) {
    ShowMessageBox(db_, db_.Language.Confirmation, text, MsgInformation);
}

// An empty path from the dialog means it was cancelled. The dialog starts in LastFolder with the
// data-file filter.
std::optional<std::string> TfMainFrm::OpenPath() {
    const QString path = desktop_->OpenFileName(this, {}, Text(db_.Texts(TextId::DataFileFilter)),
                                                Text(db_.All.LastFolder));
    return path.isEmpty() ? std::nullopt : std::optional(path.toStdString());
}

std::optional<std::string> TfMainFrm::SavePath() {
    const QString path = desktop_->SaveFileName(this, {}, Text(db_.Texts(TextId::DataFileFilter)),
                                                Text(db_.All.LastFolder));
    return path.isEmpty() ? std::nullopt : std::optional(path.toStdString());
}

void TfMainFrm::FileChanged() {
    RefreshStatus();
    RefreshEditState();
}

// Every editor window closes and a fresh grid opens on the new image.
void TfMainFrm::ImageReplaced() {
    RefreshStatus();
    RefreshEditors(1);
}

DateTimeBytes TfMainFrm::Now() {
    return LocalNow();
}
