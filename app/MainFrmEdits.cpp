#include "app/MainFrm.h"

#include "app/CommandKeys.h"
#include "app/EditorWindow.h"
#include "app/MainMenu.h"
#include "app/Maindb.h"
#include "app/RecentFiles.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <utility>
#include <vector>

// The main window's part in editing the image: undo steps, the unsaved
// changes mark, the commands that depend on the window the user works in,
// and the files to open again.

void TfMainFrm::LetFieldsKeepKeys() {
    // In a text field the editing keys work on its text, in a drop-down box
    // Alt+Up and Alt+Down on its list; elsewhere they work on the image.
    const std::pair<const char*, CommandKeys::FieldUse> fieldKeys[] = {
        {"miUndo", CommandKeys::FieldUse::Undo},     {"miRedo", CommandKeys::FieldUse::Redo},
        {"miCut", CommandKeys::FieldUse::Text},      {"miCopy", CommandKeys::FieldUse::Text},
        {"miPaste", CommandKeys::FieldUse::Text},    {"miMoveUp", CommandKeys::FieldUse::List},
        {"miMoveDown", CommandKeys::FieldUse::List},
    };
    for (const auto& [name, use] : fieldKeys) {
        commandKeys_->LetFieldKeep(findChild<QAction*>(QString::fromLatin1(name)), use);
    }
}

void TfMainFrm::EndCellEdit() {
    for (int kind = 0; kind < EditorKindCount; ++kind) {
        if (EditorWindow* editor = Editor(static_cast<EditorKind>(kind))) {
            editor->FinishEditing();
        }
    }
}

void TfMainFrm::ImageEdited() {
    // The stores of one user action all happen before control returns to
    // the event loop; the step is taken then.
    if (!commitQueued_) {
        commitQueued_ = true;
        QMetaObject::invokeMethod(this, &TfMainFrm::CommitEdits, Qt::QueuedConnection);
    }
}

void TfMainFrm::CommitEdits() {
    commitQueued_ = false;
    doc_.CommitEdits();
    RefreshEditState();
}

void TfMainFrm::ImageRestored(const ImageBytes& before) {
    // The channels that changed back become the chosen ones, the first of them
    // the current one, so the user sees what undo or redo did and the next
    // channel command works on them.
    const std::vector<int> changed = ChangedChannels(before, db_.All.Image);
    if (!changed.empty()) {
        db_.All.CurrentChannel = changed.front();
        SelectChannelNode(false);
    }
    RefreshEditors(3);
    if (EditorWindow* grid = Editor(EditorKind::ChannelGrid); grid != nullptr && !changed.empty()) {
        grid->ChooseChannels(changed);
    }
    RefreshEditState();
}

void TfMainFrm::RefreshEditState() {
    findChild<QAction*>(QStringLiteral("miUndo"))->setEnabled(doc_.CanUndo());
    findChild<QAction*>(QStringLiteral("miRedo"))->setEnabled(doc_.CanRedo());
    // The channel commands work on the grid's chosen rows, while the grid is
    // the window the user works in.
    const QMdiSubWindow* grid = ChildWindow(EditorKind::ChannelGrid);
    const bool onGrid = grid != nullptr && work_->currentSubWindow() == grid;
    for (QAction* action : findChild<QMenu*>(QStringLiteral("mEdit"))->actions()) {
        const int tag = action->property("tag").toInt();
        if (tag >= CmdCut && tag <= CmdSortByRx) {
            action->setEnabled(onGrid);
        }
    }
    panels_[6]->setText(db_.All.Modified ? lModified_->text() : QString());
}

void TfMainFrm::FillRecentMenu() {
    DropMissingFiles(db_.All.RecentFiles);
    mRecent_->clear();
    int n = 0;
    for (const std::string& file : db_.All.RecentFiles) {
        const QString path = QString::fromStdString(file);
        // The number is the menu's accelerator; a "&" in the path is no accelerator.
        QAction* item = mRecent_->addAction(QStringLiteral("&%1 %2").arg(++n).arg(
            QString(path).replace(QLatin1Char('&'), QStringLiteral("&&"))));
        connect(item, &QAction::triggered, this, [this, path] { OpenFile(path); });
    }
    mRecent_->setEnabled(n > 0);
}

void TfMainFrm::OpenFile(const QString& path) {
    EndCellEdit();
    CommitEdits();
    doc_.OpenFile(path.toStdString());
    RefreshEditState();
}
