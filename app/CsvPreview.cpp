/*
 * Shows the rows of a CSV text as the import would place them, and lets the user switch between
 * strict and fit mode and tick rows before applying. Every mode switch rebuilds import_ from the
 * stored text through ReadRows, which creates the table items. ShowPlacement then fills the ticks,
 * channels, notes, summary and Ok from import_. A tick change goes into import_ first and is then
 * redrawn. The loading_ flag keeps itemChanged signals raised by the code itself from being taken
 * as user ticks. Ok applies import_ to the image and closes the dialog only when that succeeds.
 */
#include "app/CsvPreview.h"

#include "app/Maindb.h"
#include "lang/ShowMessageBox.h"
#include "lang/TranslateForm.h"

#include <QBrush>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A click anywhere in a check box cell toggles it, not only on the small box;
// the keys stay as the view handles them.
class TickDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Press and double click are swallowed in checkable cells, so the state changes only on the
    // release below.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        const bool checkable = (index.flags() & Qt::ItemIsUserCheckable) != 0;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Cells without a box pass the press on, so the view still selects the row.
            return checkable;
        case QEvent::MouseButtonRelease:
            if (!checkable || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
                return false;
            }
            // setData with the flipped state raises itemChanged, which reaches gvRowsItemChanged.
            return model->setData(
                index,
                index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                Qt::CheckStateRole);
        default:
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        }
    }
};

} // namespace

TfCsvPreview::TfCsvPreview(TfMaindb& db, std::string text, QString fileName, QWidget* parent)
    : QDialog(parent),
      rbStrict(
          Named(new QRadioButton(
                    QStringLiteral("&Strict: every row must fit the radio, or nothing is imported"),
                    this),
                "rbStrict")),
      rbFit(Named(
          new QRadioButton(
              QStringLiteral("&Fit: skip the rows the radio cannot hold, fill channels in order"),
              this),
          "rbFit")),
      gvRows(Named(new QTableWidget(0, ColumnCount, this), "gvRows")),
      lbSummary(Named(new QLabel(this), "lbSummary")),
      lbFitHint(Named(new QLabel(QStringLiteral("Choose Fit to skip the rows the radio cannot "
                                                "hold and import the others."),
                                 this),
                      "lbFitHint")),
      btnOk(Named(new QPushButton(QStringLiteral("&Ok"), this), "btnOk")),
      btnCancel(Named(new QPushButton(QStringLiteral("&Cancel"), this), "btnCancel")), db_(db),
      text_(std::move(text)), fileName_(std::move(fileName)) {
    setObjectName(QStringLiteral("fCsvPreview"));
    setWindowTitle(QStringLiteral("Import CSV"));
    // The dialog starts in strict mode.
    rbStrict->setChecked(true);
    gvRows->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Line"), QStringLiteral("Location"), QStringLiteral("Name"),
         QStringLiteral("Frequency"), QStringLiteral("Mode"), QStringLiteral("Power"),
         QStringLiteral("Channel"), QStringLiteral("Note")});
    gvRows->setItemDelegateForColumn(ColTick, new TickDelegate(gvRows));
    gvRows->verticalHeader()->hide();
    gvRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gvRows->setSelectionBehavior(QAbstractItemView::SelectRows);
    gvRows->setSelectionMode(QAbstractItemView::SingleSelection);
    gvRows->horizontalHeader()->setStretchLastSection(true);
    gvRows->setWordWrap(false);
    // Row height is the font's line height plus 6 pixels.
    gvRows->verticalHeader()->setDefaultSectionSize(gvRows->fontMetrics().height() + 6);
    // Eight widths for ColTick through ColChannel; ColNote, the last section, stretches to fill
    // the rest.
    const int widths[] = {28, 44, 64, 120, 90, 50, 56, 60};
    for (int column = 0; column < ColNote; ++column) {
        gvRows->setColumnWidth(column, widths[column]);
    }
    gvRows->setMinimumSize(860, 360);
    lbSummary->setWordWrap(true);
    btnOk->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rbStrict);
    layout->addWidget(rbFit);
    layout->addWidget(gvRows, 1);
    layout->addWidget(lbSummary);
    layout->addWidget(lbFitHint);
    layout->addLayout(buttons);

    // The two radios are exclusive siblings, so either choice toggles rbStrict and rereads the
    // rows once.
    connect(rbStrict, &QRadioButton::toggled, this, &TfCsvPreview::ModeClick);
    connect(gvRows, &QTableWidget::itemChanged, this, &TfCsvPreview::gvRowsItemChanged);
    connect(btnOk, &QPushButton::clicked, this, &TfCsvPreview::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfCsvPreview::reject);
}

void TfCsvPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show that the program asks for builds the rows; spontaneous shows from the window
    // system leave the table as it is.
    if (!event->spontaneous()) {
        FormShow();
    }
}

// The rows and the summary are written after the window is translated, so
// that they are never covered by a caption of the language file; then the
// window takes the size that shows the whole summary.
void TfCsvPreview::FormShow() {
    TranslateOnOpen(*this, db_.All, false);
    ReadRows();
    adjustSize();
    // The title becomes, for example, "Import CSV - plan.csv".
    if (!fileName_.isEmpty()) {
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + fileName_);
    }
}

void TfCsvPreview::ModeClick() {
    ReadRows();
}

// The rows as the chosen mode reads them, all ticked that can be.
void TfCsvPreview::ReadRows() {
    // A fresh read in the chosen mode, so ticks set by hand in the other mode are dropped.
    import_ = CsvImport::Read(db_.All, text_, {rbFit->isChecked() ? CsvMode::Fit : CsvMode::Strict},
                              db_.Texts);
    // setItem raises itemChanged; loading_ makes gvRowsItemChanged ignore it.
    loading_ = true;
    gvRows->setRowCount(static_cast<int>(import_.Rows().size()));
    int r = 0;
    for (const CsvImportRow& row : import_.Rows()) {
        const std::pair<Column, std::string> cells[] = {
            {ColLine, std::to_string(row.Line)},   {ColLocation, import_.Field(row, "Location")},
            {ColName, import_.Field(row, "Name")}, {ColFrequency, import_.Field(row, "Frequency")},
            {ColMode, import_.Field(row, "Mode")}, {ColPower, import_.Field(row, "Power")},
        };
        auto* tick = new QTableWidgetItem;
        // A row without Channel gets an item that is only selectable: it has no box to tick and is
        // drawn disabled.
        tick->setFlags(row.Channel
                           ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable
                           : Qt::ItemIsSelectable);
        gvRows->setItem(r, ColTick, tick);
        for (const auto& [column, text] : cells) {
            gvRows->setItem(r, column, new QTableWidgetItem(Text(text)));
        }
        // Channel and note cells start empty because ShowPlacement rewrites them whenever a tick
        // changes.
        gvRows->setItem(r, ColChannel, new QTableWidgetItem);
        gvRows->setItem(r, ColNote, new QTableWidgetItem);
        ++r;
    }
    loading_ = false;
    ShowPlacement();
}

// Check boxes, channels and notes of every row, the summary and Ok.
void TfCsvPreview::ShowPlacement() {
    loading_ = true;
    int r = 0;
    for (const CsvImportRow& row : import_.Rows()) {
        // Depends on ReadRows having created an item in every cell for the same rows of import_.
        gvRows->item(r, ColTick)->setCheckState(row.Ticked ? Qt::Checked : Qt::Unchecked);
        gvRows->item(r, ColChannel)
            ->setText(row.Target > 0 ? QString::number(row.Target) : QString());
        const std::string note = import_.Note(row);
        gvRows->item(r, ColNote)->setText(Text(note));
        gvRows->item(r, ColNote)->setToolTip(Text(note));
        // Rows that fill no channel are greyed.
        const QBrush text =
            palette().brush(row.Target > 0 ? QPalette::Active : QPalette::Disabled, QPalette::Text);
        // Starts after ColTick, so the box column keeps its own look.
        for (int column = ColLine; column < ColumnCount; ++column) {
            gvRows->item(r, column)->setForeground(text);
        }
        ++r;
    }
    loading_ = false;
    std::vector<std::string> lines = import_.Notices();
    const auto errors = import_.Errors();
    // Errors go into the summary only when there are no rows; with rows they are not listed here
    // but still disable Ok.
    if (import_.Rows().empty()) {
        lines.insert(lines.end(), errors.begin(), errors.end());
    }
    lines.push_back(import_.Summary());
    std::string summary;
    for (const std::string& line : lines) {
        // Lines are joined with newlines, e.g. notice "A" and summary "B" give "A\nB".
        summary += (summary.empty() ? "" : "\n") + line;
    }
    lbSummary->setText(Text(summary));
    // The hint is shown only in strict mode while some row has problems.
    lbFitHint->setVisible(import_.Mode() == CsvMode::Strict &&
                          std::ranges::any_of(import_.Rows(), [](const CsvImportRow& row) {
                              return !row.Problems.empty();
                          }));
    btnOk->setEnabled(errors.empty());
}

void TfCsvPreview::gvRowsItemChanged(QTableWidgetItem* item) {
    // Text and colour changes also raise itemChanged, so only the tick column counts, and only
    // outside loading.
    if (loading_ || item->column() != ColTick) {
        return;
    }
    // A row the import refuses (no channel left) keeps its box clear.
    import_.SetTicked(static_cast<std::size_t>(item->row()), item->checkState() == Qt::Checked);
    // Every row is redrawn from import_, so whatever SetTicked changed in other rows shows as
    // well.
    ShowPlacement();
}

void TfCsvPreview::btnOkClick() {
    // Apply writes into db_.All; when it fails, the dialog stays open with the message shown.
    if (auto applied = import_.Apply(db_.All); !applied) {
        ShowMessageBox(db_, db_.Language.Confirmation, db_.Texts.Of(applied.error()),
                       MsgInformation);
        return;
    }
    accept();
}
