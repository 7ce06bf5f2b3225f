#include "Hand.h"
#include "LiveMainWindow.h"
#include "editors/BInfoEdit.h"
#include "editors/ChInfo.h"
#include "radio/ChannelCodec.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The real main window with the real channel editors: the grid, the edit
// window and the tree follow each other through it.
class InStepTest : public LiveMainWindow {
protected:
    QTreeWidgetItem* SelectedNode() const {
        return frm->findChild<QTreeWidget*>(QStringLiteral("cxQN7415"))->currentItem();
    }
    std::pair<int, int> Current(const QTableWidget& table) const {
        return {table.currentRow() + 1, table.currentColumn() + 1};
    }
    std::optional<TChannelData> Channel(int n) {
        return DecodeChannel(RadioImage(db.All.Image).Channel(n).first<RadioImage::ChannelSize>());
    }
};

} // namespace

TEST_F(InStepTest, GridEditWindowAndTreeFollowEachOther) {
    auto* grid = Editor<TfChInfo>(EditorKind::ChannelGrid);
    ASSERT_NE(grid, nullptr) << "the grid opens at first show";
    QMdiSubWindow* gridFrame = frm->ChildWindow(EditorKind::ChannelGrid);
    EXPECT_TRUE(gridFrame->isVisible());
    EXPECT_TRUE(gridFrame->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(gridFrame->pos(), QPoint(20, 20));
    EXPECT_EQ(gridFrame->width(), 910);
    EXPECT_FALSE(db.All.Modified);
    frm->RunCommand(10);
    auto* edit = Editor<TfBInfoEdit>(EditorKind::ChannelEdit);
    ASSERT_NE(edit, nullptr);
    auto* rx = edit->findChild<QLineEdit*>(QStringLiteral("eRx"));

    // A row chosen in the grid becomes the channel of the tree and the form.
    QTableWidget* table = grid->Grid();
    hand::ClickCell(*table, 2, 1);
    EXPECT_EQ(db.All.CurrentChannel, 3);
    EXPECT_EQ(SelectedNode()->text(0), "No. -  3");

    // An entry in the grid shows in the form at once ...
    hand::Type("446.5");
    hand::Press(Qt::Key_Return);
    EXPECT_EQ(rx->text(), "446.50000");
    EXPECT_TRUE(db.All.Modified);

    // ... and an entry in the form redraws the grid's row.
    hand::TypeOver(*rx, "447");
    EXPECT_EQ(table->item(2, 1)->text(), "447.00000");
    EXPECT_EQ(table->item(2, 2)->text(), "446.50000");

    // The form's channel box moves the tree and reloads the form.
    auto* channel = edit->findChild<QSpinBox*>(QStringLiteral("sexd"));
    hand::TypeOver(*channel, "5");
    EXPECT_EQ(db.All.CurrentChannel, 5);
    EXPECT_EQ(SelectedNode()->text(0), "No. -  5");
    EXPECT_EQ(rx->text(), "");
}

TEST_F(InStepTest, ACommandClosesTheGridBoxWhereItStands) {
    QTableWidget* table = Editor<TfChInfo>(EditorKind::ChannelGrid)->Grid();
    for (int row : {2, 3}) {
        hand::ClickCell(*table, row, 1);
        hand::Type("446");
        hand::Press(Qt::Key_Return);
    }
    const auto four = Channel(4);
    // Busy Lock of channel 3, the last cell of its row.
    hand::ClickCell(*table, 2, 10);
    auto* box = Editor<TfChInfo>(EditorKind::ChannelGrid)->Box(CellEditor::YesNo);
    ASSERT_TRUE(box->isVisible());
    hand::Press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(log, CallLog{"print"});
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(Current(*table), std::make_pair(3, 11));
    EXPECT_EQ(db.All.CurrentChannel, 3);

    // The next key works on that cell and that channel alone.
    hand::Press(Qt::Key_F4);
    hand::Press(Qt::Key_Up);
    hand::Press(Qt::Key_Return);
    hand::Press(Qt::Key_Return);
    EXPECT_EQ(Channel(3)->Flags[0], 0);
    EXPECT_EQ(Channel(4)->Flags, four->Flags);

    // A tone typed into a box and not yet confirmed is kept, not lost.
    hand::ClickCell(*table, 2, 3);
    hand::Type("88.5");
    hand::Press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(Channel(3)->RxTone, "88.5");
    EXPECT_EQ(table->item(2, 3)->text(), "88.5");
    EXPECT_EQ(Channel(4)->RxTone, "");
}

TEST_F(InStepTest, ASixteenChannelPlanTypedWithTheKeyboardAlone) {
    QTableWidget* table = Editor<TfChInfo>(EditorKind::ChannelGrid)->Grid();
    ASSERT_EQ(QApplication::focusWidget(), table) << "the grid has the focus at start";
    // From wherever the grid starts, Ctrl+Home and Right lead to channel 1.
    hand::Press(Qt::Key_Home, Qt::ControlModifier);
    hand::Press(Qt::Key_Right);
    ASSERT_EQ(Current(*table), std::make_pair(1, 2));

    const auto rxText = [](int n) { return QString::number(440.0 + 0.5 * n, 'f', 1); };
    const auto txText = [](int n) { return QString::number(445.0 + 0.5 * n, 'f', 1); };
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        hand::Type(rxText(n).toLatin1().constData());
        hand::Press(Qt::Key_Tab);
        hand::Type(txText(n).toLatin1().constData());
        hand::Press(Qt::Key_Tab);
        hand::Type(n % 2 ? "88.5" : "d754i"); // decode tone
        hand::Press(Qt::Key_Tab);
        hand::Type(n % 2 ? "D023n" : "100"); // encode tone
        hand::Press(Qt::Key_Tab);
        if (n % 2 == 0) {
            hand::Press(Qt::Key_Up); // Low power
        }
        hand::Press(Qt::Key_Tab);
        if (n % 3 == 0) {
            hand::Press(Qt::Key_Down); // Narrow
        }
        hand::Press(Qt::Key_Tab);
        hand::Press(Qt::Key_Up); // Scan Add: Yes
        hand::Press(Qt::Key_Tab);
        hand::Press(Qt::Key_Tab);
        hand::Press(Qt::Key_Tab);
        if (n % 4 == 0) {
            hand::Press(Qt::Key_Up); // Busy Lock: Yes
        }
        if (n < 16) {
            hand::Press(Qt::Key_Tab);
            ASSERT_EQ(Current(*table), std::make_pair(n + 1, 2));
        }
    }
    hand::Press(Qt::Key_Return);
    EXPECT_TRUE(messages.shown.empty());

    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        const auto channel = Channel(n);
        ASSERT_TRUE(channel.has_value());
        EXPECT_DOUBLE_EQ(channel->RxFreq, 440.0 + 0.5 * n);
        EXPECT_DOUBLE_EQ(channel->TxFreq, 445.0 + 0.5 * n);
        EXPECT_EQ(channel->RxTone, n % 2 ? "88.5" : "D754I");
        EXPECT_EQ(channel->TxTone, n % 2 ? "D023N" : "100.0");
        // BusyLock, spare, Narrow, HighPower, ScanAdd, Compander, Scrambler
        EXPECT_EQ(channel->Flags, (std::array<int, 7>{n % 4 == 0 ? 0 : 1, 1, n % 3 == 0 ? 1 : 0,
                                                      n % 2 ? 1 : 0, 0, 1, 1}));
        EXPECT_EQ(table->item(n - 1, 1)->text(), QString::number(440.0 + 0.5 * n, 'f', 5));
    }
}
