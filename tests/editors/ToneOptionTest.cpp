/*
 * Drives the tone picker dialog, whose three pages (CTCSS, DCS normal and DCS inverted) are chosen
 * by radio buttons and each have their own table. Double-clicking a value cell sets Result and
 * hides the dialog. Other cells leave it open, and a blank value cell closes it with an empty
 * Result. The fixture shows one dialog on a database in a temporary directory, and the helpers
 * double-click cells through hand and click page buttons on their indicator.
 */
#include "editors/ToneOption.h"

#include "Hand.h"
#include "app/Maindb.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ToneOptionTest : public ::testing::Test {
protected:
    // Showing the dialog at once lets the visibility checks and the simulated clicks act on a
    // visible widget.
    ToneOptionTest() { dialog.show(); }

    // Static, so the same helper also drives a second dialog a test builds itself.
    static void DoubleClick(TfToneOption& picker, TonePage page, int row, int column) {
        hand::DoubleClickCell(*picker.Table(page), row, column);
    }
    void DoubleClick(TonePage page, int row, int column) { DoubleClick(dialog, page, row, column); }
    // A radio button reacts to clicks on its indicator and text only.
    static void ClickPage(TfToneOption& picker, TonePage page) {
        QTest::mouseClick(picker.PageButton(page), Qt::LeftButton, {}, QPoint(5, 5));
    }

    // dir is declared before db because db's path is built from it, and dialog last because it
    // needs db.
    QTemporaryDir dir;
    TfMaindb db{dir.path().toStdString() + "/"};
    TfToneOption dialog{db};
};

} // namespace

TEST_F(ToneOptionTest, OpensOnTheCtcssPage) {
    EXPECT_TRUE(dialog.PageButton(TonePage::Ctcss)->isChecked());
    EXPECT_TRUE(dialog.Table(TonePage::Ctcss)->isVisible());
    EXPECT_FALSE(dialog.Table(TonePage::DcsNormal)->isVisible());
    EXPECT_EQ(dialog.CodeGroup()->title(), "CTCSS");
    EXPECT_TRUE(dialog.Result().isEmpty());
}

TEST_F(ToneOptionTest, OnlyValueCellsArePicked) {
    // Columns 0 and 2 of the CTCSS page are not value cells, so double-clicking them leaves Result
    // empty and the dialog open.
    DoubleClick(TonePage::Ctcss, 8, 0); // index "09"
    DoubleClick(TonePage::Ctcss, 8, 2); // code "YB"
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.Result().isEmpty());
    DoubleClick(TonePage::Ctcss, 8, 1);
    EXPECT_EQ(dialog.Result(), "88.5");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ToneOptionTest, DcsPagesGiveThePolarityOfTheirPage) {
    ClickPage(dialog, TonePage::DcsInverted);
    EXPECT_EQ(dialog.CodeGroup()->title(), "DCS-I");
    EXPECT_FALSE(dialog.Table(TonePage::Ctcss)->isVisible());
    DoubleClick(TonePage::DcsInverted, 0, 1);
    EXPECT_EQ(dialog.Result(), "D023I");

    // A second dialog is needed because the first one hid itself after its pick.
    TfToneOption normal(db);
    normal.show();
    ClickPage(normal, TonePage::DcsNormal);
    DoubleClick(normal, TonePage::DcsNormal, 0, 1);
    EXPECT_EQ(normal.Result(), "D023N");
}

TEST_F(ToneOptionTest, BlankValueCellClosesWithoutATone) {
    // Row 8, column 13 of the CTCSS page is a blank value cell.
    DoubleClick(TonePage::Ctcss, 8, 13);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.Result().isEmpty());
}

TEST_F(ToneOptionTest, EveryPageShowsEachCodeWhole) {
    for (TonePage page : {TonePage::Ctcss, TonePage::DcsNormal, TonePage::DcsInverted}) {
        SCOPED_TRACE(static_cast<int>(page));
        ClickPage(dialog, page);
        QTableWidget* table = dialog.Table(page);
        ASSERT_TRUE(table->isVisible());
        // Both headers fit inside the viewport, so no scrolling is needed, and each column is at
        // least as wide as its content hint, so no code is cut off.
        EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width());
        EXPECT_LE(table->verticalHeader()->length(), table->viewport()->height());
        const auto* view = static_cast<const QAbstractItemView*>(table);
        for (int c = 0; c < table->columnCount(); ++c) {
            EXPECT_GE(table->columnWidth(c), view->sizeHintForColumn(c)) << "column " << c;
        }
    }
    // The last cell of the DCS-I page, row 7 column 15, holds D754I.
    EXPECT_EQ(dialog.Table(TonePage::DcsInverted)->item(7, 15)->text(), "D754I");
}
