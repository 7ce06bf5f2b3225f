/*
 * Drives the channel grid window through simulated mouse clicks and key presses, then checks what
 * each action leaves in the channel records of the radio image. The fixture opens the window over
 * the shared db and host and maps the window's 1-based channel and column numbers onto the
 * QTableWidget's 0-based rows and columns. Tests seed records with SetRecord before Open, act
 * through the hand helpers, and compare Record bytes, cell texts, which drop-down box is visible
 * and which widget has the focus. The last test writes a language file and checks the translated
 * titles, widths and option texts.
 */
#include "editors/ChInfo.h"

#include "Hand.h"
#include "WindowFixture.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The five drop-down editors a cell can open; the frequency cells use the in-place line edit
// instead. OpenBoxes checks exactly these, in this order.
constexpr std::array<CellEditor, 5> BoxKinds = {CellEditor::DecodeTone, CellEditor::EncodeTone,
                                                CellEditor::Power, CellEditor::Bandwidth,
                                                CellEditor::YesNo};

// The grid window on its own, driven by mouse and keyboard. Channels are
// numbered from 1 and columns from 1, as the window shows them.
class ChInfoTest : public WindowFixture {
protected:
    // Creates the window after the test has seeded its records, so the grid is filled from them,
    // and waits until it is active so the simulated input reaches it.
    void Open() {
        win = std::make_unique<TfChInfo>(db, host);
        win->show();
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
        grid = win->Grid();
        // Cleared last, so a later check of Modified reflects only what the test's own clicks and
        // keys did, not the seeding or the opening.
        db.All.Modified = false;
    }

    // Converts the window's 1-based numbering to the table's 0-based row and column: Click(1, 2)
    // clicks row 0, column 1, the receive frequency of channel 1.
    void Click(int channel, int column) { hand::ClickCell(*grid, channel - 1, column - 1); }
    QString CellText(int channel, int column) const {
        return grid->item(channel - 1, column - 1)->text();
    }
    // Reports the current cell in the same 1-based numbering, so it compares directly with the
    // Click arguments.
    std::pair<int, int> Current() const {
        return {grid->currentRow() + 1, grid->currentColumn() + 1};
    }
    QRect CellRect(int channel, int column) const {
        return grid->visualItemRect(grid->item(channel - 1, column - 1));
    }
    // The drop-down boxes on show.
    std::vector<QComboBox*> OpenBoxes() const {
        // Collects every visible box, so a test can require exactly one box, or none, to be on
        // show.
        std::vector<QComboBox*> open;
        for (CellEditor kind : BoxKinds) {
            if (win->Box(kind)->isVisible()) {
                open.push_back(win->Box(kind));
            }
        }
        return open;
    }
    // The in-place editor of the frequency cells, when it has the focus.
    QLineEdit* CellEditorLine() const {
        // Yields null when the focus is not on a line edit or is on one outside the grid viewport,
        // which lets a test assert that no in-place editor is open.
        auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return line != nullptr && grid->viewport()->isAncestorOf(line) ? line : nullptr;
    }

    // Held by the fixture so the window lives for the whole test; grid points into it and is set
    // only by Open.
    std::unique_ptr<TfChInfo> win;
    QTableWidget* grid = nullptr;
};

// 446.00625 both ways, 67.0 / D023N, high power, wide, Scan Add on, the other
// options off (flags 0xEB).
constexpr Bytes16 Example = {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44,
                             0x70, 0x06, 0x23, 0x80, 0xEB, 0xFF, 0xFF, 0xFF};

} // namespace

TEST_F(ChInfoTest, ShowsTheLayoutAndOnlyTheAllowedCellsAreEditable) {
    Open();
    // 910 is the same total that the built-in column layout gives in the columns test.
    EXPECT_EQ(win->width(), 910);
    EXPECT_EQ(grid->columnCount(), 11);
    EXPECT_EQ(grid->rowCount(), 16);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "RX Frequency");
    EXPECT_EQ(grid->columnWidth(1), 95);
    EXPECT_EQ(CellText(16, 1), "16");
    // On an empty row only the receive cell is editable; the transmit cell and the tone cell
    // refuse edits until the channel exists.
    EXPECT_TRUE(grid->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->item(0, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->item(0, 3)->flags() & Qt::ItemIsEditable);
    // An empty row offers no drop-down editor.
    Click(1, 11);
    EXPECT_TRUE(OpenBoxes().empty());
}

TEST_F(ChInfoTest, EveryCellOfAChannelOpensItsOwnEditorOverThatCell) {
    SetRecord(1, Example);
    Open();
    struct Case {
        int column;
        CellEditor editor;
        const char* text;
    };
    // The texts follow from Example: its flags 0xEB show High, Wide, and Yes only in column 8. The
    // two frequency columns open the in-place editor and the rest open their own box.
    const Case cases[] = {
        {2, CellEditor::InPlace, "446.00625"}, {3, CellEditor::InPlace, "446.00625"},
        {4, CellEditor::DecodeTone, "67.0"},   {5, CellEditor::EncodeTone, "D023N"},
        {6, CellEditor::Power, "High"},        {7, CellEditor::Bandwidth, "Wide"},
        {8, CellEditor::YesNo, "Yes"},         {9, CellEditor::YesNo, "No"},
        {10, CellEditor::YesNo, "No"},         {11, CellEditor::YesNo, "No"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        Click(1, c.column);
        EXPECT_EQ(Current(), std::make_pair(1, c.column));
        if (c.editor == CellEditor::InPlace) {
            QLineEdit* line = CellEditorLine();
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->text(), c.text);
            // The whole text starts selected, so typing replaces it rather than appending to it.
            EXPECT_EQ(line->selectedText(), c.text);
            EXPECT_TRUE(OpenBoxes().empty());
        } else {
            QComboBox* box = win->Box(c.editor);
            EXPECT_EQ(OpenBoxes(), std::vector<QComboBox*>{box});
            // The box is laid exactly over the clicked cell.
            EXPECT_EQ(box->geometry(), CellRect(1, c.column));
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->currentText(), c.text);
        }
        // Escape closes each editor without a change, which the record check after the loop
        // confirms for all ten columns.
        hand::Press(Qt::Key_Escape);
    }
    EXPECT_EQ(Record(1), Example);
    // Clicking any cell of channel 1 made it the current channel.
    EXPECT_EQ(db.All.CurrentChannel, 1);
}

TEST_F(ChInfoTest, AChoiceInEachBoxReachesOnlyItsOwnBitOrTone) {
    // One channel per case, each the example; every other byte of the image
    // stays as it was.
    for (int channel = 1; channel <= 8; ++channel) {
        // Eight copies, so each case edits a fresh channel and the checks below can catch a write
        // that lands on a neighbour.
        SetRecord(channel, Example);
    }
    const auto before = db.All.Image;
    Open();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    };
    const Step enter{Qt::Key_Return, {}, nullptr};
    struct Case {
        int column;
        std::vector<Step> steps;
        std::vector<std::pair<int, std::uint8_t>> bytes; // record offset, new value
    };
    // Each case types text or presses keys in the box of its column, then presses Enter. Against
    // Example's flags 0xEB: Power Up gives 0xE3 (bit 3 cleared for Low) and Bandwidth N gives 0xEF
    // (bit 2 set for Narrow). Each Yes/No column moves one bit, a cleared bit meaning Yes: column
    // 8 bit 4, column 9 bit 5, column 10 bit 6, column 11 bit 0.
    const std::vector<Case> cases = {
        {4, {{{}, {}, "88.5"}, enter}, {{8, 0x85}, {9, 0x08}}},
        {5,
         {{Qt::Key_Down, Qt::AltModifier, nullptr}, {Qt::Key_Down, {}, nullptr}, enter, enter},
         {{10, 0x25}, {11, 0x80}}},
        {6, {{Qt::Key_Up, {}, nullptr}, enter}, {{12, 0xE3}}},
        {7, {{{}, {}, "N"}, enter}, {{12, 0xEF}}},
        {8, {{Qt::Key_Down, {}, nullptr}, enter}, {{12, 0xFB}}},
        {9, {{Qt::Key_Up, {}, nullptr}, enter}, {{12, 0xCB}}},
        {10, {{{}, {}, "y"}, enter}, {{12, 0xAB}}},
        {11, {{Qt::Key_Up, {}, nullptr}, enter}, {{12, 0xEA}}},
    };
    auto expected = before;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Case i edits channel i + 1, so channel 1 takes the decode tone and channel 8 the last
        // Yes/No option.
        const int channel = static_cast<int>(i) + 1;
        SCOPED_TRACE(c.column);
        Click(channel, c.column);
        // The encode case opens the list with Alt+Down, steps one tone down and needs two Enters:
        // one takes the list item and one commits the box. D023N becomes D025N, with bytes 10 and
        // 11 at 0x25 and 0x80.
        for (const Step& step : c.steps) {
            if (step.text != nullptr) {
                hand::Type(step.text);
            } else {
                hand::Press(step.key, step.modifiers);
            }
        }
        EXPECT_TRUE(OpenBoxes().empty());
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(Current(), std::make_pair(channel, c.column));
        for (const auto& [offset, value] : c.bytes) {
            // Channel n's record starts at byte 16 + 16 * n, so channel 1's starts at 32, and
            // offset 12 of channel 3 is byte 76.
            expected[static_cast<std::size_t>(16 + 16 * channel + offset)] = value;
        }
        // Every record is compared after every case, so an edit that spilled into another channel
        // fails at the case that caused it.
        for (int n = 1; n <= 16; ++n) {
            Bytes16 want{};
            std::copy_n(expected.begin() + 16 + 16 * n, want.size(), want.begin());
            EXPECT_EQ(Record(n), want) << "channel " << n;
        }
        // The whole image is compared as well, which covers the bytes outside the sixteen records.
        EXPECT_TRUE(db.All.Image == expected) << "a byte outside the channel records changed";
    }
    EXPECT_EQ(CellText(1, 4), "88.5");
    EXPECT_EQ(CellText(2, 5), "D025N");
    EXPECT_EQ(CellText(4, 7), "Narrow");
    EXPECT_EQ(CellText(7, 10), "Yes");
    // Only the edits can have set it, since Open cleared it.
    EXPECT_TRUE(db.All.Modified);
}

TEST_F(ChInfoTest, ReadOnlyCellsTakeNoKeys) {
    SetRecord(7, {0x00, 0x00, 0x60, 0x44, 0x00, 0x00, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB,
                  0xFF, 0xFF, 0xFF});
    Open();
    const Bytes16 seven = Record(7);
    // The transmit cell of an empty row, then a channel number.
    Click(6, 3);
    hand::Type("450");
    hand::Press(Qt::Key_Return);
    // Typing and Enter in a read-only cell neither open an editor nor move the current cell.
    EXPECT_EQ(Current(), std::make_pair(6, 3));
    Click(7, 1);
    hand::Type("4");
    hand::Press(Qt::Key_Return);
    EXPECT_EQ(Current(), std::make_pair(7, 1));
    // Neither record changed, and because Open cleared Modified, it also shows that no edit was
    // registered.
    EXPECT_EQ(Record(6), EmptyRecord);
    EXPECT_EQ(Record(7), seven);
    EXPECT_EQ(CellText(6, 3), "");
    EXPECT_FALSE(db.All.Modified);
}

TEST_F(ChInfoTest, BoxesOpenTheirListsAndHandTheKeysBackToTheGrid) {
    SetRecord(1, Example);
    Open();
    Click(1, 6);
    QComboBox* power = win->Box(CellEditor::Power);
    ASSERT_TRUE(power->isVisible());
    // The first click on the arrow opens the list.
    hand::ClickAt(*power, QPoint(power->width() - 4, power->height() / 2));
    EXPECT_TRUE(power->view()->isVisible());
    hand::Press(Qt::Key_Escape);
    EXPECT_FALSE(power->view()->isVisible());
    // Escape on an open list closes only the list; the box stays over the cell.
    EXPECT_TRUE(power->isVisible());
    // Alt+Down is the keyboard way to open the list again.
    hand::Press(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(power->view()->isVisible());
    hand::Press(Qt::Key_Escape);

    // Enter closes the box where it is; F4 on the grid opens it again.
    hand::Press(Qt::Key_Return);
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_EQ(Current(), std::make_pair(1, 6));
    // F4 on the grid reopens the box of the current cell with its list already down.
    hand::Press(Qt::Key_F4);
    EXPECT_TRUE(power->isVisible());
    EXPECT_TRUE(power->view()->isVisible());
    // Two Escapes are needed: the first closes the list and the second closes the box.
    hand::Press(Qt::Key_Escape);
    hand::Press(Qt::Key_Escape);
    EXPECT_TRUE(OpenBoxes().empty());

    // Tab and Shift+Tab move on from a box, which leaves nothing behind.
    hand::Press(Qt::Key_Tab);
    EXPECT_EQ(Current(), std::make_pair(1, 7));
    hand::Press(Qt::Key_Tab);
    EXPECT_EQ(Current(), std::make_pair(1, 8));
    // Landing on a cell that has a box opens that box alone, over that cell.
    EXPECT_EQ(OpenBoxes(), std::vector<QComboBox*>{win->Box(CellEditor::YesNo)});
    EXPECT_EQ(win->Box(CellEditor::YesNo)->geometry(), CellRect(1, 8));
    hand::Press(Qt::Key_Backtab);
    EXPECT_EQ(Current(), std::make_pair(1, 7));
    EXPECT_EQ(OpenBoxes(), std::vector<QComboBox*>{win->Box(CellEditor::Bandwidth)});
    // Moving through the boxes changed no byte.
    EXPECT_EQ(Record(1), Example);
}

TEST_F(ChInfoTest, ToneBoxTakesOnlyToneKeysAndTypingReplacesItsText) {
    SetRecord(1, Example);
    Open();
    Click(1, 4);
    QComboBox* box = win->Box(CellEditor::DecodeTone);
    // The tone text starts selected, so the first typed key replaces it.
    EXPECT_EQ(box->lineEdit()->selectedText(), "67.0");
    // Characters that cannot be part of a tone are dropped: x, y and z vanish and 88.5 remains.
    hand::Type("x8y8z.5");
    EXPECT_EQ(box->currentText(), "88.5");
    hand::Press(Qt::Key_Return);
    EXPECT_EQ(CellText(1, 4), "88.5");
    // 88.5 is stored as 0x85, 0x08 in the decode-tone bytes 8 and 9.
    EXPECT_EQ(Record(1)[8], 0x85);
    EXPECT_EQ(Record(1)[9], 0x08);

    // Escape drops what was typed.
    Click(1, 5);
    hand::Type("d0");
    hand::Press(Qt::Key_Escape);
    // Escape closes the box and leaves the cell and byte 10 as they were.
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_EQ(CellText(1, 5), "D023N");
    EXPECT_EQ(Record(1)[10], 0x23);
}

TEST_F(ChInfoTest, FrequencyCellsEditLikeAnyTextFieldButTakeOnlyNumbers) {
    SetRecord(1, Example);
    Open();
    Click(1, 2);
    // Home and then three Deletes remove 446, so the typed 450 goes in front of .00625.
    hand::Press(Qt::Key_Home);
    for (int i = 0; i < 3; ++i) {
        hand::Press(Qt::Key_Delete);
    }
    hand::Type("450");
    ASSERT_NE(CellEditorLine(), nullptr);
    EXPECT_EQ(CellEditorLine()->text(), "450.00625");
    hand::Press(Qt::Key_Return);
    EXPECT_EQ(CellText(1, 2), "450.00625");
    // Byte 3 follows the change of the leading digits, from 0x44 to 0x45.
    EXPECT_EQ(Record(1)[3], 0x45);

    // A paste of anything but a number is refused.
    QGuiApplication::clipboard()->setText(QStringLiteral("446 MHz"));
    Click(1, 3);
    // Shift+Insert pastes from the clipboard; the text stays as it was and no message is shown.
    hand::Press(Qt::Key_Insert, Qt::ShiftModifier);
    ASSERT_NE(CellEditorLine(), nullptr);
    EXPECT_EQ(CellEditorLine()->text(), "446.00625");
    hand::Press(Qt::Key_Escape);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ChInfoTest, TypingIntoAnEmptyRowCreatesTheChannel) {
    Open();
    Click(2, 2);
    // The x is dropped, leaving 446, which the cell shows with five decimals.
    hand::Type("44x6");
    hand::Press(Qt::Key_Return);
    // A new channel copies the receive frequency to transmit and takes the defaults None, High,
    // Wide and No, with the flags byte at 0xFB.
    EXPECT_EQ(CellText(2, 2), "446.00000");
    EXPECT_EQ(CellText(2, 3), "446.00000");
    EXPECT_EQ(CellText(2, 4), "None");
    EXPECT_EQ(CellText(2, 6), "High");
    EXPECT_EQ(CellText(2, 7), "Wide");
    EXPECT_EQ(CellText(2, 11), "No");
    // Once the channel exists, its transmit cell becomes editable.
    EXPECT_TRUE(grid->item(1, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(Record(2)[3], 0x44);
    EXPECT_EQ(Record(2)[12], 0xFB);
    EXPECT_TRUE(db.All.Modified);
    EXPECT_EQ(db.All.CurrentChannel, 2);
    EXPECT_EQ(Current(), std::make_pair(2, 2));
    EXPECT_TRUE(Messages().empty());
    // The last thing the host is asked for is to refresh channel 2.
    EXPECT_EQ(host.Calls.back(), "refresh2");
}

TEST_F(ChInfoTest, WarningsAreShownOncePerEntry) {
    Open();
    Click(1, 2);
    hand::Type("480");
    hand::Press(Qt::Key_Return);
    // 480 lies outside the band but is kept, with the OutRange warning.
    EXPECT_EQ(CellText(1, 2), "480.00000");
    Click(1, 2);
    hand::Type("700");
    hand::Press(Qt::Key_Return);
    // 700 is not kept: 470.00000 is stored instead, with the ErrRange warning. Each entry yields
    // exactly one message.
    EXPECT_EQ(CellText(1, 2), "470.00000");
    EXPECT_EQ(Messages(), (std::vector<std::string>{Warning(db.Language.OutRange),
                                                    Warning(db.Language.ErrRange)}));
}

TEST_F(ChInfoTest, ClearingTheTransmitCellDropsTheEncodeEditor) {
    SetRecord(1, Example);
    Open();
    Click(1, 3);
    // Delete empties the in-place editor's text, which was selected on opening, and Enter commits
    // the empty transmit frequency.
    hand::Press(Qt::Key_Delete);
    hand::Press(Qt::Key_Return);
    EXPECT_EQ(CellText(1, 3), "");
    EXPECT_EQ(CellText(1, 5), "None");
    // Both the transmit bytes and encode-tone byte 10 are reset to 0xFF, and with no transmit
    // frequency the encode cell opens no box.
    EXPECT_EQ(Record(1)[4], 0xFF);
    EXPECT_EQ(Record(1)[10], 0xFF);
    Click(1, 5);
    EXPECT_TRUE(OpenBoxes().empty());
}

TEST_F(ChInfoTest, ToneBoxDoubleClickTakesThePickedTone) {
    SetRecord(1, Example);
    Open();
    QString reply = "D023I";
    // The picker is replaced by a lambda that returns reply, so the test chooses what the
    // double-click yields without a dialog.
    win->PickTone = [&](QWidget*) { return reply; };
    Click(1, 5);
    QComboBox* box = win->Box(CellEditor::EncodeTone);
    hand::DoubleClickAt(*box, box->rect().center());
    EXPECT_EQ(CellText(1, 5), "D023I");
    EXPECT_EQ(Record(1)[10], 0x23);
    // D023I keeps code byte 10 at 0x23 and turns byte 11 from 0x80 to 0xC0.
    EXPECT_EQ(Record(1)[11], 0xC0);
    // Closing the picker without a pick keeps the tone.
    reply.clear();
    hand::DoubleClickAt(*box, box->rect().center());
    EXPECT_EQ(CellText(1, 5), "D023I");
}

TEST_F(ChInfoTest, SelectingARowMakesItCurrent) {
    Open();
    Click(9, 1);
    // A click on the channel number makes that channel current.
    EXPECT_EQ(db.All.CurrentChannel, 9);
    Click(9, 4);
    // The host saw exactly one call in total, so the second click, in the same row, asked for no
    // further select and reload.
    EXPECT_EQ(host.Calls, std::vector<std::string>{"select+reload"});
}

TEST_F(WindowFixture, TranslatedGridUsesItsOwnTitlesOptionsAndNoneText) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("Test.Ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The [fChInfo] section overrides lbColumns entry 1, the second column's title, and entry 12,
    // the second column's width. cbDec.0 overrides the None text and cbPower.1 the High option.
    file.write("[fChInfo]\nlbColumns.1=Empfang\nlbColumns.12=120\ncbDec.0=Keine\ncbPower.1=Hoch\n");
    file.close();
    // AppDir points at the temporary folder that holds Test.Ini, with a trailing slash.
    db.All.AppDir = folder.path().toStdString() + "/";
    db.All.LanguageName = "Test";
    db.All.LanguageIndex = 1;
    // With the transmit and tone bytes at 0xFF, both tone cells show the None text, and the flags
    // byte 0xFF shows High.
    SetRecord(1, {0x00, 0x00, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});

    TfChInfo win(db, host);
    win.show();
    QTableWidget* grid = win.Grid();
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Empfang");
    EXPECT_EQ(grid->columnWidth(1), 120);
    // 935 is the built-in 910 plus the 25 extra pixels of the wider second column (120 against
    // 95).
    EXPECT_EQ(win.width(), 935);
    EXPECT_EQ(grid->item(0, 3)->text(), "Keine");
    EXPECT_EQ(grid->item(0, 4)->text(), "Keine");
    EXPECT_EQ(grid->item(0, 5)->text(), "Hoch");
    // The encode box lists the translated None first, then the tones starting at 67.0.
    EXPECT_EQ(win.Box(CellEditor::EncodeTone)->itemText(0), "Keine");
    EXPECT_EQ(win.Box(CellEditor::EncodeTone)->itemText(1), "67.0");
}
