/*
 * Builds the read-only three-column grid of differences and fills it with one row per difference.
 * Each cell is a new item that the table takes.
 */
#include "link/DifferenceList.h"

#include <QHeaderView>
#include <QTableWidget>

QTableWidget* MakeDifferenceList(QWidget* parent) {
    auto* list = new QTableWidget(0, 3, parent);
    // The object name is also the key prefix for the translated headings.
    list->setObjectName(QStringLiteral("gvDiff"));
    list->setHorizontalHeaderLabels(
        {QStringLiteral("Place"), QStringLiteral("Image"), QStringLiteral("Radio")});
    list->verticalHeader()->hide();
    // Row height follows the font plus a small margin.
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
    list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setMinimumSize(520, 280);
    return list;
}

void ShowDifferences(QTableWidget& list, const std::vector<TDifferenceRow>& rows) {
    // Setting the row count drops rows beyond it, and each cell is replaced, so a refill shows
    // only the given rows.
    list.setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < list.rowCount(); ++r) {
        const TDifferenceRow& row = rows[static_cast<std::size_t>(r)];
        int column = 0;
        for (const std::string* text : {&row.Place, &row.Image, &row.Radio}) {
            list.setItem(r, column++, new QTableWidgetItem(QString::fromStdString(*text)));
        }
    }
    list.resizeColumnsToContents();
}
