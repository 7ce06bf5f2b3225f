/*
 * Implements a modal tone picker with three tables: CTCSS, normal DCS and inverted DCS. The
 * constructor builds the radio buttons and tables, then FormShow fills each table from
 * BuildToneTable and translates the form. A radio button shows its page through PageClick.
 * Double-clicking a pickable cell stores the cell's text and accepts the dialog. PickTone runs the
 * dialog and returns that text, which is empty when the dialog closes without a pick.
 */
#include "editors/ToneOption.h"

#include "app/Maindb.h"
#include "lang/ItemTags.h"
#include "lang/TranslateForm.h"

#include <QColor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These four arrays are parallel, so index i of each belongs to one page. buttons_ and pages_ are
// also indexed by the TonePage value, so the enum must follow the order of Pages.
constexpr std::array<TonePage, 3> Pages = {TonePage::Ctcss, TonePage::DcsNormal,
                                           TonePage::DcsInverted};
constexpr std::array<const char*, 3> PageTitles = {"CTCSS", "DCS-N", "DCS-I"};
constexpr std::array<const char*, 3> ButtonNames = {"cxCTCSS", "cxDCSN", "cxDCSI"};
constexpr std::array<const char*, 3> TableNames = {"gvCTCSS", "gvDCSN", "gvDCSI"};
constexpr int RowHeight = 20;

// The tables have no headers, editing or scroll bars because FormShow sizes each one to show all
// of its cells.
QTableWidget* MakeTable(const char* name, QWidget* parent) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(QString::fromLatin1(name));
    SetTag(*table, TagData);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return table;
}

} // namespace

TfToneOption::TfToneOption(TfMaindb& db, QWidget* parent) : QDialog(parent), db_(db) {
    setObjectName(QStringLiteral("fToneOption"));
    setWindowTitle(QStringLiteral("Channel Tone Option"));

    gbVoice_ = new QGroupBox(QStringLiteral("Channel Voice Selection"), this);
    gbVoice_->setObjectName(QStringLiteral("gbVoice"));
    auto* voiceLayout = new QHBoxLayout(gbVoice_);
    for (std::size_t i = 0; i < Pages.size(); ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(PageTitles[i]), gbVoice_);
        button->setObjectName(QString::fromLatin1(ButtonNames[i]));
        // The tag is the button's index into lbTitle_, where PageClick looks up the group box
        // title.
        button->setProperty("tag", static_cast<int>(i));
        voiceLayout->addWidget(button);
        buttons_[i] = button;
        // i is captured by value, so each button switches to its own page.
        connect(button, &QRadioButton::clicked, this, [this, i] { PageClick(Pages[i]); });
    }
    // This matches the CTCSS page that FormShow shows first.
    buttons_[0]->setChecked(true);

    // This list stays hidden. It only holds the page titles that PageClick copies into gbCode_'s
    // title.
    lbTitle_ = new QListWidget(this);
    lbTitle_->setObjectName(QStringLiteral("lbTitle"));
    for (const char* title : PageTitles) {
        lbTitle_->addItem(QString::fromLatin1(title));
    }
    lbTitle_->hide();

    gbCode_ = new QGroupBox(QString::fromLatin1(PageTitles[0]), this);
    gbCode_->setObjectName(QStringLiteral("gbCode"));
    auto* codeLayout = new QVBoxLayout(gbCode_);
    for (std::size_t i = 0; i < Pages.size(); ++i) {
        tables_[i] = MakeTable(TableNames[i], gbCode_);
        codeLayout->addWidget(tables_[i]);
        connect(tables_[i], &QTableWidget::cellDoubleClicked, this,
                [this, i](int row, int column) { TableDblClick(Pages[i], row, column); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbVoice_);
    layout->addWidget(gbCode_);
    // FormShow runs in the constructor, so the tables are filled and translated before exec.
    FormShow();
}

QString TfToneOption::PickTone(TfMaindb& db, QWidget* parent) {
    TfToneOption dialog(db, parent);
    dialog.exec();
    return dialog.Result();
}

void TfToneOption::FormShow() {
    for (std::size_t i = 0; i < Pages.size(); ++i) {
        // pages_ keeps each built table so that TableDblClick can check and read the clicked cell.
        pages_[i] = BuildToneTable(Pages[i]);
        const TToneTable& page = pages_[i];
        QTableWidget* table = tables_[i];
        table->setRowCount(page.Rows);
        table->setColumnCount(page.Columns);
        for (int r = 0; r < page.Rows; ++r) {
            table->setRowHeight(r, RowHeight);
            for (int c = 0; c < page.Columns; ++c) {
                const TToneCell& cell = page.At(r, c);
                auto* item = new QTableWidgetItem(QString::fromStdString(cell.Text));
                item->setTextAlignment(Qt::AlignCenter);
                item->setBackground(QColor::fromRgb(cell.Colour));
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                table->setItem(r, c, item);
            }
        }
        // The given widths suit a small font; a column grows to show its
        // longest text whole ("D023N" must not end in an ellipsis).
        table->horizontalHeader()->setMinimumSectionSize(1);
        // The larger of the given width and the content width wins. For example, a given width of
        // 40 with text needing 52 gives 52, and text needing 30 gives 40. The minimum section size
        // of 1 lets narrow contents measure below the header's default minimum.
        for (int c = 0; c < page.Columns; ++c) {
            table->resizeColumnToContents(c);
            table->setColumnWidth(
                c, std::max(page.Widths[static_cast<std::size_t>(c)], table->columnWidth(c)));
        }
        // The fixed size is the sum of the column widths and row heights plus the frame on both
        // sides, so every cell shows without scrolling.
        const int frame = 2 * table->frameWidth();
        table->setFixedSize(table->horizontalHeader()->length() + frame,
                            table->verticalHeader()->length() + frame);
    }
    // An empty result stands for "nothing picked" until a double-click sets it.
    result_.clear();
    TranslateOnOpen(*this, db_.All, false);
    // This runs after translation, so the title comes from the translated lbTitle_ items.
    PageClick(TonePage::Ctcss);
}

void TfToneOption::PageClick(TonePage page) {
    for (std::size_t i = 0; i < Pages.size(); ++i) {
        tables_[i]->setVisible(Pages[i] == page);
    }
    const int tag = buttons_[static_cast<std::size_t>(page)]->property("tag").toInt();
    // A tag outside the list leaves the previous title in place.
    if (tag >= 0 && tag < lbTitle_->count()) {
        gbCode_->setTitle(lbTitle_->item(tag)->text());
    }
}

void TfToneOption::TableDblClick(TonePage page, int row, int column) {
    const TToneTable& table = pages_[static_cast<std::size_t>(page)];
    // A click outside the table or on a cell that is not pickable is ignored, and the dialog stays
    // open.
    if (row < 0 || row >= table.Rows || column < 0 || column >= table.Columns ||
        !table.At(row, column).Pickable) {
        return;
    }
    result_ = QString::fromStdString(table.At(row, column).Text);
    // accept ends exec in PickTone, which then returns result_.
    accept();
}
