/*
 * Shows every channel as a row of a table widget backed by a TChannelTable, which holds the cell
 * texts and rules; this window copies cells into the grid with ShowRow and passes edits back.
 * Frequency cells are edited in place through FreqCellDelegate. Option and tone cells get one of
 * five shared combo boxes, placed over the current cell by ShowCellEditor and hidden by
 * HideEditors; boxRow_ and boxColumn_ record which cell a box serves. Grid rows and columns are
 * 0-based and table channels and columns 1-based, so each crossing adds or subtracts one. Keys and
 * focus of the grid and boxes pass through eventFilter.
 */
#include "editors/ChInfo.h"

#include "app/EditorHost.h"
#include "app/Maindb.h"
#include "editors/ChannelGridMenu.h"
#include "editors/FreqWarning.h"
#include "editors/KeyFilter.h"
#include "editors/ToneBox.h"
#include "editors/ToneLists.h"
#include "editors/ToneOption.h"
#include "lang/ItemTags.h"
#include "lang/TranslateForm.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int TitleHeight = 23;
constexpr int RowHeight = 20;
// FormSize gives each row this many pixels of window height.
constexpr int WindowPixelsPerRow = 30;

// BoxKinds, BoxNames and boxes_ share one index: entry i of each describes the same box.
constexpr std::array<CellEditor, 5> BoxKinds = {CellEditor::DecodeTone, CellEditor::EncodeTone,
                                                CellEditor::Power, CellEditor::Bandwidth,
                                                CellEditor::YesNo};
constexpr std::array<const char*, 5> BoxNames = {"cbDec", "cbEnc", "cbPower", "cbWN", "cbYesNo"};

// A kind without a box, such as InPlace, yields BoxKinds.size(), which Box turns into nullptr.
std::size_t BoxIndex(CellEditor kind) {
    for (std::size_t i = 0; i < BoxKinds.size(); ++i) {
        if (BoxKinds[i] == kind) {
            return i;
        }
    }
    return BoxKinds.size();
}

bool IsToneBox(CellEditor kind) {
    return kind == CellEditor::DecodeTone || kind == CellEditor::EncodeTone;
}

// Centre, and any value the switch does not name, fall through to AlignCenter.
Qt::Alignment AlignmentOf(ColumnAlign align) {
    switch (align) {
    case ColumnAlign::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case ColumnAlign::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnAlign::Centre:
        break;
    }
    return Qt::AlignCenter;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The in-place editor of the frequency cells: digits and the point only, the
// whole text selected when it opens.
class FreqCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Only a line edit, the default editor for text items, gets the key restriction.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            RestrictTextField(*line, FreqKeyAllowed);
        }
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        QStyledItemDelegate::setEditorData(editor, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // With the whole text selected, the first key typed replaces the old frequency.
            line->selectAll();
        }
    }
};

} // namespace

// The grid widget, able to end an in-place edit when the main window asks.
// It never searches its cells for typed text: a key typed into a cell is an
// entry for that cell or nothing.
class ChannelGridView : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

    void EndEdit() {
        if (state() != QAbstractItemView::EditingState) {
            return;
        }
        // commitData runs before closeEditor, so a value still being typed reaches the item and is
        // not dropped.
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    bool Editing() const { return state() == QAbstractItemView::EditingState; }
    // An empty override turns off Qt's type-to-find among the cells.
    void keyboardSearch(const QString&) override {}
    // A click that chooses rows rather than a cell to edit: with Shift or
    // Ctrl, or with another button than the left one.
    bool ChoosingRows() const { return choosingRows_; }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // The flag holds only while the base handler runs. That handler emits cellPressed and
        // currentCellChanged synchronously, so gvDataCellSelected and gvDataMouseDown see it.
        // Keyboard moves always find it false.
        choosingRows_ = event->button() != Qt::LeftButton ||
                        (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
        QTableWidget::mousePressEvent(event);
        choosingRows_ = false;
    }

    // Tab runs through a channel's fields and on to the next channel's
    // receive frequency, past the channel numbers.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        const QModelIndex current = currentIndex();
        // Example: Tab in the last column of row 4 goes to row 5, column 1, skipping column 0.
        // Shift+Tab from row 5, column 1 goes back to row 4's last column.
        if (current.isValid() && action == MoveNext && current.column() == columnCount() - 1 &&
            current.row() + 1 < rowCount()) {
            return model()->index(current.row() + 1, 1);
        }
        if (current.isValid() && action == MovePrevious && current.column() == 1 &&
            current.row() > 0) {
            return model()->index(current.row() - 1, columnCount() - 1);
        }
        return QTableWidget::moveCursor(action, modifiers);
    }

private:
    bool choosingRows_ = false;
};

TfChInfo::TfChInfo(TfMaindb& db, EditorHost& host, QWidget* parent)
    : TEditorForm(QStringLiteral("fChInfo"), QStringLiteral("Channel Information"), db.All, parent),
      db_(db), host_(host), table_(std::make_unique<TChannelTable>(db.All, host)) {
    // The default picker is the tone option dialog; the member is read at each double click, so a
    // replacement takes effect at once.
    PickTone = [this](QWidget* owner) { return TfToneOption::PickTone(db_, owner); };

    // A hidden list that carries the column titles through translation; FormShow reads them back.
    lbColumns_ = new QListWidget(this);
    lbColumns_->setObjectName(QStringLiteral("lbColumns"));
    for (const std::string& entry : DefaultColumnList()) {
        lbColumns_->addItem(Text(entry));
    }
    lbColumns_->hide();

    gvData_ = new ChannelGridView(this);
    gvData_->setObjectName(QStringLiteral("gvData"));
    SetTag(*gvData_, TagData);
    gvData_->verticalHeader()->hide();
    gvData_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gvData_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gvData_->setContextMenuPolicy(Qt::CustomContextMenu);
    gvData_->setDragEnabled(false);
    // With AnyKeyPressed a typed key would start an in-place edit. The grid's event filter sees
    // each key first and decides in GridKeyPress whether the key may reach the grid.
    gvData_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::DoubleClicked);
    gvData_->setItemDelegate(new FreqCellDelegate(gvData_));
    gvData_->installEventFilter(this);
    gvData_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    gvData_->horizontalHeader()->setFixedHeight(TitleHeight);
    gvData_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    gvData_->verticalHeader()->setDefaultSectionSize(RowHeight);
    gvData_->verticalHeader()->setMinimumSectionSize(RowHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gvData_);

    const TChannelTexts texts;
    // The boxes are children of the viewport, the same coordinate space as visualItemRect, so
    // ShowCellEditor can lay each box exactly over its cell.
    for (std::size_t i = 0; i < BoxKinds.size(); ++i) {
        const CellEditor kind = BoxKinds[i];
        QComboBox* box = nullptr;
        if (IsToneBox(kind)) {
            box = MakeToneBox(BoxNames[i], this, gvData_->viewport());
            connect(box, &QComboBox::activated, this, [this, kind] { ToneChange(kind); });
        } else {
            box = new QComboBox(gvData_->viewport());
            box->setObjectName(QString::fromLatin1(BoxNames[i]));
            const auto& entries = kind == CellEditor::Power       ? texts.Power
                                  : kind == CellEditor::Bandwidth ? texts.Bandwidth
                                                                  : texts.YesNo;
            for (const std::string& entry : entries) {
                box->addItem(Text(entry));
            }
            // Option boxes pass the chosen index, while tone boxes are read through their current
            // text in ToneChange.
            connect(box, &QComboBox::activated, this,
                    [this, kind](int index) { ListChange(kind, index); });
        }
        box->hide();
        boxes_[i] = box;
        box->installEventFilter(this);
    }

    // itemChanged also fires for the window's own setText calls, and gvDataSetForeText drops those
    // through loading_.
    connect(gvData_, &QTableWidget::itemChanged, this, &TfChInfo::gvDataSetForeText);
    connect(gvData_, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { gvDataCellSelected(row, column); });
    connect(gvData_, &QTableWidget::cellPressed, this, &TfChInfo::gvDataMouseDown);
    connect(gvData_, &QWidget::customContextMenuRequested, this, &TfChInfo::gvDataContextMenu);
    pmGrid_ = new TChannelGridMenu(*this);
    pmGrid_->Command = [this](int command) { RunChannelCommand(command); };
    pmGrid_->SetOption = [this](int column, int index) { SetOption(column, index); };
    pmGrid_->SetTone = [this](int column) { SetTone(column); };
    BuildColumns();
    ShowAllRows();
}

TfChInfo::~TfChInfo() {
    // The boxes lose the focus while QWidget tears them down; their signals
    // must not reach this window any more.
    for (QObject* child : findChildren<QObject*>()) {
        child->disconnect(this);
    }
}

QTableWidget* TfChInfo::Grid() const {
    return gvData_;
}

QComboBox* TfChInfo::Box(CellEditor kind) const {
    const std::size_t i = BoxIndex(kind);
    return i < boxes_.size() ? boxes_[i] : nullptr;
}

void TfChInfo::FormShow() {
    loading_ = true;
    Translate();
    loading_ = false;
    // A translated form brings its own column titles, option entries and
    // "None" text; lists shorter than ours keep the built-in entries.
    TChannelTexts texts;
    // Copies at most as many titles as the table has columns; missing ones keep the defaults.
    for (int i = 0; i < lbColumns_->count() && i < static_cast<int>(texts.ColumnList.size()); ++i) {
        texts.ColumnList[static_cast<std::size_t>(i)] = lbColumns_->item(i)->text().toStdString();
    }
    const auto readList = [](QComboBox* box, std::array<std::string, 2>& entries) {
        // Each option list holds two entries, so at most two are copied.
        for (int i = 0; i < box->count() && i < 2; ++i) {
            entries[static_cast<std::size_t>(i)] = box->itemText(i).toStdString();
        }
    };
    readList(Box(CellEditor::Power), texts.Power);
    readList(Box(CellEditor::Bandwidth), texts.Bandwidth);
    readList(Box(CellEditor::YesNo), texts.YesNo);
    if (Box(CellEditor::DecodeTone)->count() > 0) {
        texts.None = Box(CellEditor::DecodeTone)->itemText(0).toStdString();
    }
    // The encode box shows the same "None" text as the decode box.
    Box(CellEditor::EncodeTone)->setItemText(0, Text(texts.None));
    // A new table replaces the old one; BuildColumns recreates every item, and the rows are loaded
    // and drawn afresh.
    table_ = std::make_unique<TChannelTable>(db_.All, host_, std::move(texts));
    BuildColumns();
    table_->LoadAllRows();
    ShowAllRows();
    // The grid has no title bar of its own in the work area.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // setWindowFlags hides a widget, so the flag is added only once and the frame is shown
        // again.
        if (!frame->windowFlags().testFlag(Qt::FramelessWindowHint)) {
            frame->setWindowFlags(frame->windowFlags() | Qt::FramelessWindowHint);
            frame->show();
        }
        // Showing the frame anew lost the focus; typing starts in the grid.
        gvData_->setFocus();
        frame->resize(FormSize());
    }
}

void TfChInfo::BuildColumns() {
    const auto& columns = table_->ColumnLayout();
    loading_ = true;
    // clear() deletes all items and titles. loading_ stays set while new items go in, so
    // itemChanged stores nothing.
    gvData_->clear();
    gvData_->setColumnCount(TChannelTable::Columns);
    QStringList titles;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        gvData_->setColumnWidth(static_cast<int>(c), columns[c].Width);
        titles << Text(columns[c].Title);
    }
    gvData_->setHorizontalHeaderLabels(titles);
    gvData_->setRowCount(table_->RowCount());
    const QColor buttonFace = palette().color(QPalette::Button);
    for (int r = 0; r < table_->RowCount(); ++r) {
        gvData_->setRowHeight(r, RowHeight);
        for (int c = 0; c < TChannelTable::Columns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(AlignmentOf(columns[static_cast<std::size_t>(c)].Align));
            // Column 0 gets the button colour, setting it apart from the data cells.
            if (c == 0) {
                item->setBackground(buttonFace);
            }
            gvData_->setItem(r, c, item);
        }
    }
    loading_ = false;
    resize(FormSize());
}

QSize TfChInfo::FormSize() const {
    // Height is 30 pixels per row, with at least one: 10 rows give 300, and an empty table still
    // gets 30.
    const int rows = std::max(table_->RowCount(), 1);
    return {GridWindowWidth(table_->ColumnLayout()), WindowPixelsPerRow * rows};
}

void TfChInfo::ShowRow(int channel) {
    // Guarded so the setText calls below are not taken as user entries; the caller's flag is
    // restored afterwards.
    const bool wasLoading = loading_;
    loading_ = true;
    for (int c = 1; c <= TChannelTable::Columns; ++c) {
        QTableWidgetItem* item = gvData_->item(channel - 1, c - 1);
        // Items missing from the grid are skipped, for example a channel past the rows
        // BuildColumns made.
        if (item == nullptr) {
            continue;
        }
        const TGridCell& cell = table_->Cell(channel, c);
        item->setText(Text(cell.Text));
        // A read-only cell loses ItemIsEditable, so no in-place editor opens on it.
        item->setFlags(cell.ReadOnly
                           ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                           : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    }
    loading_ = wasLoading;
}

void TfChInfo::ShowAllRows() {
    for (int channel = 1; channel <= table_->RowCount(); ++channel) {
        ShowRow(channel);
    }
}

void TfChInfo::LoadChannelRow(int channel) {
    table_->LoadChannelRow(channel);
    ShowRow(channel);
}

void TfChInfo::ShowCurrentChannel() {
    LoadChannelRow(db_.All.CurrentChannel);
}

void TfChInfo::ShowImage() {
    table_->LoadAllRows();
    ShowAllRows();
}

void TfChInfo::FinishEditing() {
    // The in-place edit is committed first. HideEditors then moves the focus to the grid, and a
    // tone box stores its text as it loses the focus.
    gvData_->EndEdit();
    HideEditors();
}

void TfChInfo::gvDataSetForeText(QTableWidgetItem* item) {
    if (loading_ || item == nullptr) {
        return;
    }
    // Grid row and column are 0-based; the table counts channels and columns from 1.
    const int channel = item->row() + 1;
    const FreqMsg msg =
        table_->CellTextSet(channel, item->column() + 1, item->text().toStdString());
    // ShowRow rewrites the whole row from the table under loading_, so its own writes do not come
    // back here.
    ShowRow(channel);
    // The warning waits until the grid has closed its in-place editor: a
    // modal box inside the editor's commit would run while it is torn down.
    if (msg != FreqMsg::None) {
        QMetaObject::invokeMethod(
            this, [this, msg] { ShowFreqWarning(db_, msg); }, Qt::QueuedConnection);
    }
}

void TfChInfo::gvDataCellSelected(int row, int column) {
    // Qt reports -1 when there is no current cell.
    if (loading_ || row < 0 || column < 0) {
        return;
    }
    row_ = row;
    column_ = column;
    // A Shift, Ctrl or right click only changes the selection and opens no box, but the table
    // still follows the current row.
    if (!gvData_->ChoosingRows()) {
        ShowCellEditor();
    }
    table_->SelectRow(CurrentChannelRow());
}

void TfChInfo::gvDataMouseDown(int, int) {
    // A press in the grid makes its work-area window the active one.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame->mdiArea()) {
        frame->mdiArea()->setActiveSubWindow(frame);
    }
    if (row_ < 0 || gvData_->ChoosingRows()) {
        return;
    }
    // An in-place cell starts editing on a single press; other cells get their box.
    if (table_->EditorFor(CurrentChannelRow(), CurrentColumn()) == CellEditor::InPlace) {
        gvData_->editItem(gvData_->item(row_, column_));
    } else {
        ShowCellEditor();
    }
    table_->SelectRow(CurrentChannelRow());
}

void TfChInfo::ShowCellEditor() {
    const CellEditor kind = table_->EditorFor(CurrentChannelRow(), CurrentColumn());
    QComboBox* box = Box(kind);
    // Cell selected and mouse down both place the editor; the second call
    // finds it in place and must not hide the box that has the focus.
    if (box != nullptr && box->isVisible() && boxRow_ == row_ && boxColumn_ == column_) {
        box->setFocus();
        return;
    }
    HideEditors();
    // Kinds without a box, such as in-place or read-only cells, leave every box hidden.
    if (box == nullptr) {
        return;
    }
    boxRow_ = row_;
    boxColumn_ = column_;
    const TGridCell& cell = table_->Cell(CurrentChannelRow(), CurrentColumn());
    if (IsToneBox(kind)) {
        // The list opens on the tone shown, so arrow keys step from there.
        box->setCurrentIndex(box->findText(Text(cell.Text)));
        box->setEditText(Text(cell.Text));
    } else {
        // The cell's Value "1" picks the second entry; any other value picks the first.
        box->setCurrentIndex(cell.Value == "1" ? 1 : 0);
    }
    box->setGeometry(gvData_->visualItemRect(gvData_->item(row_, column_)));
    box->show();
    box->setFocus();
    if (IsToneBox(kind)) {
        // Typing replaces the tone, as in the frequency cells.
        box->lineEdit()->selectAll();
    }
}

void TfChInfo::HideEditors() {
    for (QComboBox* box : boxes_) {
        if (box->isHidden()) {
            continue;
        }
        // A focused widget that hides hands the focus on as a Tab would, and
        // the grid would answer that by moving its current cell: the grid
        // takes the focus first (a tone box stores its text as it loses it).
        if (box->isAncestorOf(QApplication::focusWidget()) || box->hasFocus()) {
            gvData_->setFocus(Qt::OtherFocusReason);
        }
        box->hide();
    }
    // -1 marks that no box serves a cell.
    boxRow_ = -1;
    boxColumn_ = -1;
}

void TfChInfo::ListChange(CellEditor kind, int index) {
    const int channel = boxRow_ + 1;
    const int column = boxColumn_ + 1;
    // A choice is dropped unless the box's cell still uses this kind of editor.
    if (table_->EditorFor(channel, column) != kind) {
        return;
    }
    table_->OptionChosen(channel, column, index);
    ShowRow(channel);
}

void TfChInfo::ToneChange(CellEditor kind) {
    QComboBox* box = Box(kind);
    const int channel = boxRow_ + 1;
    const int column = boxColumn_ + 1;
    if (table_->EditorFor(channel, column) != kind) {
        return;
    }
    // An unchanged text stores nothing, so the several routes that end here apply a change only
    // once.
    if (box->currentText().toStdString() == table_->Cell(channel, column).Text) {
        return;
    }
    table_->ToneEntered(channel, column, box->currentText().toStdString());
    ShowRow(channel);
    // The box then shows the text as the table stored it, which may differ from what was typed.
    box->setEditText(Text(table_->Cell(channel, column).Text));
}

void TfChInfo::ToneDblClick(CellEditor kind) {
    const int channel = boxRow_ + 1;
    const int column = boxColumn_ + 1;
    // The picker runs before the check, and an empty result, as from a cancelled picker, leaves
    // the cell as it was.
    const QString tone = PickTone(this);
    if (tone.isEmpty() || table_->EditorFor(channel, column) != kind) {
        return;
    }
    table_->ToneEntered(channel, column, tone.toStdString());
    ShowRow(channel);
    Box(kind)->setEditText(tone);
}

bool TfChInfo::GridKeyPress(QKeyEvent* event) {
    // During an in-place edit, or with no current cell, the grid handles the key as usual.
    if (gvData_->Editing() || row_ < 0) {
        return false;
    }
    const CellEditor kind = table_->EditorFor(CurrentChannelRow(), CurrentColumn());
    if (QComboBox* box = Box(kind)) {
        // An option or tone cell whose box was closed opens it again with its
        // list on F4, or with a typed key that goes on to the box. Alt+Up and
        // Alt+Down stay the grid's: they move the channels.
        const bool listKey = event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier;
        if (!listKey && !KeyFilter::TypesText(*event)) {
            return false;
        }
        ShowCellEditor();
        if (listKey) {
            box->showPopup();
        } else {
            // The same key goes on to the box that has just opened, so the first typed character
            // lands in it.
            QCoreApplication::sendEvent(box, event);
        }
        return true;
    }
    if (kind == CellEditor::InPlace) {
        // For frequency cells, the result of KeyFilter::Refused decides whether the key is
        // consumed before AnyKeyPressed could start an edit with it.
        return KeyFilter::Refused(*event, FreqKeyAllowed);
    }
    // On cells with no editor, typing keys are consumed, while navigation keys still reach the
    // grid.
    return KeyFilter::TypesText(*event);
}

bool TfChInfo::BoxEvent(std::size_t i, QObject* watched, QEvent* event) {
    QComboBox* box = boxes_[i];
    const CellEditor kind = BoxKinds[i];
    const bool tone = IsToneBox(kind);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Keys typed into a tone box's line edit are not handled here; only the box's own key
        // events are.
        if (watched != box) {
            break;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The box is hidden and the focus returns to the grid, which stores a tone box's text
            // as the box loses it.
            HideEditors();
            return true;
        case Qt::Key_Escape:
            if (tone) {
                // The table's text is restored first, so the store on losing the focus finds
                // nothing changed.
                box->setEditText(Text(table_->Cell(boxRow_ + 1, boxColumn_ + 1).Text));
            }
            HideEditors();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (!plain) {
                break;
            }
            // The box goes away first, then the key goes to the grid, which moves its current cell
            // through moveCursor.
            HideEditors();
            QCoreApplication::sendEvent(gvData_, event);
            return true;
        default:
            break;
        }
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The box's own list (a window of its own, which takes the focus as
        // it opens) and a modal window (the tone picker, a message) hold the
        // focus only for a while.
        if (watched != box || reason == Qt::PopupFocusReason ||
            reason == Qt::ActiveWindowFocusReason || QApplication::activePopupWidget() != nullptr ||
            box->isAncestorOf(QApplication::focusWidget())) {
            break;
        }
        // In every other case losing the focus ends the edit: a tone box stores its text, and any
        // box is hidden.
        if (tone) {
            ToneChange(kind);
        }
        box->hide();
        break;
    }
    case QEvent::MouseButtonDblClick:
        // A double click on a tone box or its line edit opens the picker; on option boxes it
        // passes on.
        if (tone) {
            ToneDblClick(kind);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

bool TfChInfo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gvData_ && event->type() == QEvent::KeyPress) {
        // When GridKeyPress does not consume a key, the base filter returns false and the grid
        // handles it.
        return GridKeyPress(static_cast<QKeyEvent*>(event)) || QWidget::eventFilter(watched, event);
    }
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // Events for a box or for its line edit both go to BoxEvent; option boxes have no line
        // edit, so only the box itself matches.
        if (watched == boxes_[i] || watched == boxes_[i]->lineEdit()) {
            return BoxEvent(i, watched, event);
        }
    }
    return QWidget::eventFilter(watched, event);
}
