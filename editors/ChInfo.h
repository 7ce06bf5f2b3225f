#pragma once

#include "app/EditorWindow.h"
#include "editors/ChannelMoves.h"
#include "editors/ChannelTable.h"
#include "editors/EditorForm.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class EditorHost;
class QComboBox;
class QKeyEvent;
class QListWidget;
class QTableWidget;
class QTableWidgetItem;
class TfMaindb;
class ChannelGridView;
class TChannelGridMenu;

// The channel information window: every channel of the image in one grid,
// edited in place. The rules live in TChannelTable; this window shows its
// cells, turns the user's edits into its calls and places the drop-down
// editors over option and tone cells. Rows are chosen by clicking their
// channel numbers (Shift and Ctrl add to the choice); the channel commands
// and the column values of the context menu work on the chosen rows, or on
// the current one.
class TfChInfo : public TEditorForm, public EditorWindow {
    Q_OBJECT
public:
    TfChInfo(TfMaindb& db, EditorHost& host, QWidget* parent = nullptr);
    ~TfChInfo() override;

    void FinishEditing() override;
    void ShowCurrentChannel() override;
    void ShowImage() override;
    void RunChannelCommand(int command) override;
    void ChooseChannels(const ChannelList& channels) override;
    void LoadChannelRow(int channel);

    // The chosen channels, or the current one.
    ChannelList ChosenChannels() const;

    const TChannelTable& Table() const { return *table_; }
    QTableWidget* Grid() const;
    // The drop-down editor of a kind (DecodeTone .. YesNo), for tests.
    QComboBox* Box(CellEditor kind) const;

    // Runs the tone picker; tests replace it.
    std::function<QString(QWidget* parent)> PickTone;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow() override;
    void BuildColumns();
    QSize FormSize() const;
    void ShowRow(int channel);
    void ShowAllRows();
    void gvDataSetForeText(QTableWidgetItem* item);
    void gvDataCellSelected(int row, int column);
    void gvDataMouseDown(int row, int column);
    void ShowCellEditor();
    void HideEditors();
    void ListChange(CellEditor kind, int index);
    void ToneChange(CellEditor kind);
    void ToneDblClick(CellEditor kind);
    bool GridKeyPress(QKeyEvent* event);
    void gvDataContextMenu(const QPoint& pos);
    bool CanRun(int command) const;
    void ChannelsChanged(const ChannelList& chosen);
    void CopyToClipboard(const ChannelList& channels) const;
    void PasteFromClipboard(int first);
    void SetOption(int column, int index);
    void SetTone(int column);
    bool BoxEvent(std::size_t i, QObject* watched, QEvent* event);
    int CurrentChannelRow() const { return row_ + 1; }
    int CurrentColumn() const { return column_ + 1; }

    TfMaindb& db_;
    EditorHost& host_;
    std::unique_ptr<TChannelTable> table_;
    ChannelGridView* gvData_;
    QListWidget* lbColumns_;
    std::array<QComboBox*, 5> boxes_{}; // DecodeTone, EncodeTone, Power, Bandwidth, YesNo
    TChannelGridMenu* pmGrid_;
    bool loading_ = false;
    int row_ = -1;
    int column_ = -1;
    // The cell the visible drop-down editor belongs to (grid row and column).
    int boxRow_ = -1;
    int boxColumn_ = -1;
};
