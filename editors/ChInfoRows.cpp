/*
 * Handles the grid's rows as groups. The chosen channels come from the selection model, and CanRun
 * checks each command against them. The command then runs on db_.All through the channel-move
 * functions, and ChannelsChanged tells the host and chooses the rows the command left. Copy and
 * paste use the system clipboard in two formats, and the context menu's column entries set one
 * option or tone on every chosen channel.
 */
#include "editors/ChInfo.h"

#include "app/EditorHost.h"
#include "app/MainMenu.h"
#include "app/Maindb.h"
#include "editors/ChannelClipboard.h"
#include "editors/ChannelCsv.h"
#include "editors/ChannelGridMenu.h"
#include "lang/MessageBox.h"
#include "lang/ShowMessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTableWidget>

#include <memory>

// The channel grid's rows as things the user handles: chosen, copied, pasted,
// moved, or set column by column all at once.

ChannelList TfChInfo::ChosenChannels() const {
    // Selected rows are zero-based and channels one-based. With no selection the current row
    // stands in, and ValidChannels sorts the list, drops repeats and drops numbers past the
    // channel count.
    ChannelList channels;
    for (const QModelIndex& index : Grid()->selectionModel()->selectedRows()) {
        channels.push_back(index.row() + 1);
    }
    if (channels.empty() && row_ >= 0) {
        channels.push_back(CurrentChannelRow());
    }
    return ValidChannels(db_.All, channels);
}

void TfChInfo::gvDataContextMenu(const QPoint& pos) {
    // Stores an open cell edit before the menu's commands can change rows.
    FinishEditing();
    // A click outside the chosen rows chooses the row clicked.
    if (const QModelIndex index = Grid()->indexAt(pos);
        index.isValid() && !Grid()->selectionModel()->isRowSelected(index.row())) {
        ChooseChannels({index.row() + 1});
    }
    // The menu asks CanRun about each command when it opens, so its entries match the choice just
    // made.
    pmGrid_->Open(
        *table_, [this](int command) { return CanRun(command); },
        Grid()->viewport()->mapToGlobal(pos));
}

bool TfChInfo::CanRun(int command) const {
    const ChannelList chosen = ChosenChannels();
    const int n = static_cast<int>(chosen.size());
    // Paste and sort need no choice, since paste falls back to channel 1. Duplicating n channels
    // needs the last n channels empty; moving up is refused when channel 1 is chosen, and moving
    // down when the last row is.
    switch (command) {
    case CmdPaste:
    case CmdSortByRx:
        return true;
    case CmdDuplicate:
        return n > 0 && RoomForChannels(db_.All, n);
    case CmdInsertChannel:
        return n > 0 && RoomForChannels(db_.All, 1);
    case CmdMoveUp:
        return n > 0 && chosen.front() > 1;
    case CmdMoveDown:
        return n > 0 && chosen.back() < table_->RowCount();
    default:
        return !chosen.empty();
    }
}

void TfChInfo::RunChannelCommand(int command) {
    FinishEditing();
    if (!CanRun(command)) {
        QApplication::beep();
        return;
    }
    const ChannelList chosen = ChosenChannels();
    // Cut, Clear and Sort keep this choice. Duplicate and Move return nullopt when they fail, and
    // then nothing is refreshed.
    std::optional<ChannelList> after = chosen;
    switch (command) {
    case CmdCopy:
        CopyToClipboard(chosen);
        return;
    case CmdPaste:
        PasteFromClipboard(chosen.empty() ? 1 : chosen.front());
        return;
    case CmdCut:
        CopyToClipboard(chosen);
        ClearChannels(db_.All, chosen);
        break;
    case CmdClearChannels:
        ClearChannels(db_.All, chosen);
        break;
    case CmdDuplicate:
        after = DuplicateChannels(db_.All, chosen);
        break;
    case CmdInsertChannel:
        InsertEmptyChannel(db_.All, chosen.front());
        after = ChannelList{chosen.front()};
        break;
    case CmdDeleteChannels:
        DeleteChannels(db_.All, chosen);
        // After a delete, the first chosen number holds the channel that followed, or an empty
        // one.
        after = ChannelList{chosen.front()};
        break;
    case CmdMoveUp:
    case CmdMoveDown:
        after = MoveChannels(db_.All, chosen, command == CmdMoveUp ? -1 : 1);
        break;
    case CmdSortByRx:
        SortChannelsByRx(db_.All);
        break;
    default:
        return;
    }
    if (after) {
        ChannelsChanged(*after);
    }
}

void TfChInfo::ChannelsChanged(const ChannelList& chosen) {
    // Reports the edit to the host and refreshes its editors before the given rows are chosen.
    host_.ImageEdited();
    host_.RefreshEditors(3);
    ChooseChannels(chosen);
}

void TfChInfo::ChooseChannels(const ChannelList& channels) {
    if (channels.empty()) {
        return;
    }
    // The current cell goes to the channel number, which offers no editor.
    Grid()->setCurrentCell(channels.front() - 1, 0,
                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // ClearAndSelect has dropped the old choice; each channel's row is then added, so {3, 5}
    // chooses rows 3 and 5 with the current cell on 3.
    for (int channel : channels) {
        Grid()->selectionModel()->select(Grid()->model()->index(channel - 1, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void TfChInfo::CopyToClipboard(const ChannelList& channels) const {
    auto mime = std::make_unique<QMimeData>();
    // Tabs for spreadsheets, which put each value in a cell; the CSV for
    // programs that ask for it.
    mime->setText(QString::fromStdString(CopyChannels(db_.All, channels)));
    mime->setData(QStringLiteral("text/csv"),
                  QByteArray::fromStdString(ExportChannelCsv(db_.All, channels, ',')));
    // release hands the MIME data to the clipboard, which owns it from here on.
    QGuiApplication::clipboard()->setMimeData(mime.release());
}

void TfChInfo::PasteFromClipboard(int first) {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (mime == nullptr) {
        return;
    }
    // The CSV form is taken when present; otherwise the plain text is read, which PasteChannels
    // accepts comma-, semicolon- or tab-separated.
    const QByteArray csv = mime->data(QStringLiteral("text/csv"));
    const std::string text = csv.isEmpty() ? mime->text().toStdString() : csv.toStdString();
    if (text.empty()) {
        return;
    }
    const auto pasted = PasteChannels(db_.All, text, first, db_.Texts);
    const auto tell = [this](const std::string& message) {
        ShowMessageBox(db_, db_.Language.Confirmation, message, MsgInformation);
    };
    // A refused paste leaves the image unchanged and only reports the reason.
    if (!pasted) {
        tell(db_.Texts.Of(pasted.error()));
        return;
    }
    // The filled rows are chosen first; the warnings then go into one box, one per line.
    ChannelsChanged(pasted->Filled);
    if (!pasted->Warnings.empty()) {
        std::string warnings;
        for (const std::string& warning : pasted->Warnings) {
            warnings += (warnings.empty() ? "" : "\n") + warning;
        }
        tell(warnings);
    }
}

void TfChInfo::SetOption(int column, int index) {
    // Each chosen channel takes the same list index, and its row is redrawn.
    for (int channel : ChosenChannels()) {
        table_->OptionChosen(channel, column, index);
        ShowRow(channel);
    }
}

void TfChInfo::SetTone(int column) {
    const QString tone = PickTone(this);
    // An empty result means no tone was picked, and no channel changes.
    if (tone.isEmpty()) {
        return;
    }
    for (int channel : ChosenChannels()) {
        table_->ToneEntered(channel, column, tone.toStdString());
        ShowRow(channel);
    }
}
