/*
 * Drives the channel editor window through real key presses and mouse clicks, then reads the
 * stored channel record back through the fixture's Record helper. Each test starts from the
 * channel the window shows after construction and inspects the results in several places: the
 * enabled state of controls, the text they show, the record bytes, host.Calls and the warning
 * messages. Controls are located by object name, so the tests depend on the names the window gives
 * its widgets. Typed values reach the record only when a box commits them, through Return, Tab or
 * a change of focus.
 */
#include "editors/BInfoEdit.h"

#include "Hand.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace {

class BInfoEditTest : public WindowFixture {
protected:
    // The window must be active before any synthetic keys arrive. Clearing Modified after it is
    // shown means a later true can only come from an edit made in the test.
    BInfoEditTest() {
        win.show();
        win.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&win));
        db.All.Modified = false;
    }

    // findChild returns null when no child has the name, and the tests dereference the result
    // directly.
    template <class W> W* Control(const char* name) const {
        return win.findChild<W*>(QString::fromLatin1(name));
    }
    void Type(QWidget* field, const char* keys) { hand::TypeOver(*field, keys); }

    // Base members are built before derived ones, so db and host already exist when the window is
    // constructed from them.
    TfBInfoEdit win{db, host};
};

} // namespace

// With no receive frequency stored, only the channel number and the receive box can be edited.
TEST_F(BInfoEditTest, EmptyChannelLeavesOnlyChannelAndReceiveBoxesEnabled) {
    for (const char* name : {"sexd", "eRx"}) {
        EXPECT_TRUE(Control<QWidget>(name)->isEnabled()) << name;
    }
    for (const char* name :
         {"eTX", "cbQT", "cbDQT", "cbkz", "cbfsgl", "chsmtj", "chfm", "chCp", "chSr", "chpppy"}) {
        EXPECT_FALSE(Control<QWidget>(name)->isEnabled()) << name;
    }
    EXPECT_EQ(Control<QComboBox>("cbQT")->currentText(), "None");
    EXPECT_EQ(Control<QComboBox>("cbfsgl")->currentText(), "High");
    EXPECT_FALSE(Control<QCheckBox>("chWp")->isVisible());
}

TEST_F(BInfoEditTest, TypingAReceiveFrequencyCreatesTheChannel) {
    // The stray x is dropped, and the value is padded to five decimals and mirrored into the
    // transmit box.
    Type(Control<QLineEdit>("eRx"), "4x46");
    EXPECT_EQ(Control<QLineEdit>("eRx")->text(), "446.00000");
    EXPECT_EQ(Control<QLineEdit>("eTX")->text(), "446.00000");
    EXPECT_TRUE(Control<QWidget>("cbDQT")->isEnabled());
    EXPECT_TRUE(Control<QWidget>("chfm")->isEnabled());
    EXPECT_EQ(Record(1), (Bytes16{0x00, 0x00, 0x60, 0x44, 0x00, 0x00, 0x60, 0x44, 0xFF, 0xFF, 0xFF,
                                  0xFF, 0xFB, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(db.All.Modified);
    // Creating the channel produces exactly one refresh0 request to the host.
    EXPECT_EQ(host.Calls, std::vector<std::string>{"refresh0"});

    // 700 lies above the range, so the box falls back to 470.00000 and exactly one ErrRange
    // warning is shown.
    Type(Control<QLineEdit>("eRx"), "700");
    EXPECT_EQ(Control<QLineEdit>("eRx")->text(), "470.00000");
    EXPECT_EQ(Messages(), std::vector<std::string>{Warning(db.Language.ErrRange)});
}

TEST_F(BInfoEditTest, OptionsStoreTheWholeRecordWithBit7Set) {
    // Byte 12 starts at 0x00 and the busy-lock box loads checked. Each click writes the whole
    // byte, so two clicks leave 0x80 rather than the starting 0x00.
    SetRecord(1, {0x00, 0x00, 0x60, 0x44, 0x00, 0x00, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0x00,
                  0xFF, 0xFF, 0xFF});
    win.LoadChannel();
    auto* busyLock = Control<QCheckBox>("chfm");
    EXPECT_TRUE(busyLock->isChecked());
    QTest::mouseClick(busyLock, Qt::LeftButton);
    EXPECT_EQ(Record(1)[12], 0x81); // bit 0 set, bit 7 written as 1, bit 1 kept
    QTest::mouseClick(busyLock, Qt::LeftButton);
    EXPECT_EQ(Record(1)[12], 0x80);
    // Each stored option change sends one refresh0.
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"refresh0", "refresh0"}));
}

TEST_F(BInfoEditTest, ClearingTheTransmitBoxDisablesTheEncodeTone) {
    SetRecord(1, {0x00, 0x00, 0x60, 0x44, 0x00, 0x00, 0x60, 0x44, 0x70, 0x06, 0x23, 0x80, 0xFB,
                  0xFF, 0xFF, 0xFF});
    win.LoadChannel();
    EXPECT_EQ(Control<QComboBox>("cbDQT")->currentText(), "D023N");
    auto* tx = Control<QLineEdit>("eTX");
    // Home, then Shift+End, then Delete empties the box, and Return commits the empty transmit
    // frequency.
    hand::ClickAt(*tx, tx->rect().center());
    hand::Press(Qt::Key_Home);
    hand::Press(Qt::Key_End, Qt::ShiftModifier);
    hand::Press(Qt::Key_Delete);
    hand::Press(Qt::Key_Return);
    EXPECT_EQ(Control<QComboBox>("cbDQT")->currentText(), "None");
    EXPECT_FALSE(Control<QWidget>("cbDQT")->isEnabled());
    // The AND comes to 0xFF only if all four bytes are 0xFF. Byte 8 keeping 0x70 shows the decode
    // tone was not touched.
    EXPECT_EQ(Record(1)[4] & Record(1)[7] & Record(1)[10] & Record(1)[11], 0xFF);
    EXPECT_EQ(Record(1)[8], 0x70);
}

TEST_F(BInfoEditTest, ToneBoxesFilterKeysNormaliseAndPick) {
    Type(Control<QLineEdit>("eRx"), "446");
    auto* encode = Control<QComboBox>("cbDQT");
    // The leading x is filtered out, and the code D023N is stored as 0x23 in byte 10 and 0x80 in
    // byte 11.
    Type(encode, "xD023N");
    EXPECT_EQ(encode->currentText(), "D023N");
    EXPECT_EQ(Record(1)[10], 0x23);
    EXPECT_EQ(Record(1)[11], 0x80);
    // A typed 25 is shown as 30.0 and stored as 0x00 in byte 10 and 0x03 in byte 11.
    Type(encode, "25");
    EXPECT_EQ(encode->currentText(), "30.0");
    EXPECT_EQ(Record(1)[10], 0x00);
    EXPECT_EQ(Record(1)[11], 0x03);

    // PickTone is replaced, so a double click in the text area receives 88.5 straight back.
    win.PickTone = [](QWidget*) { return QStringLiteral("88.5"); };
    auto* decode = Control<QComboBox>("cbQT");
    hand::DoubleClickAt(*decode, decode->lineEdit()->geometry().center());
    EXPECT_EQ(Control<QComboBox>("cbQT")->currentText(), "88.5");
    EXPECT_EQ(Record(1)[8], 0x85);
}

TEST_F(BInfoEditTest, ATypedToneReplacesTheToneShownHoweverTheBoxTakesTheFocus) {
    Type(Control<QLineEdit>("eRx"), "446");
    // Enter in the transmit box moves on to the decode box.
    Type(Control<QLineEdit>("eTX"), "447");
    auto* decode = Control<QComboBox>("cbQT");
    ASSERT_EQ(QApplication::focusWidget(), decode);
    hand::Type("88.5");
    hand::Press(Qt::Key_Tab);
    // Tab commits the typed 88.5 as 0x85 in byte 8 and 0x08 in byte 9.
    EXPECT_EQ(Record(1)[8], 0x85);
    EXPECT_EQ(Record(1)[9], 0x08);

    // A click, then Tab.
    auto* encode = Control<QComboBox>("cbDQT");
    // Tab out of the decode box lands in the encode box.
    ASSERT_EQ(QApplication::focusWidget(), encode);
    const QPoint text = decode->lineEdit()->geometry().center();
    hand::ClickAt(*decode, text);
    hand::Type("100");
    // A click into the box that has the focus places the caret as usual.
    hand::ClickAt(*decode, text);
    // The second click must not select all the text; only the first entry into a box replaces what
    // it shows.
    EXPECT_FALSE(decode->lineEdit()->hasSelectedText());
    hand::Press(Qt::Key_Tab);
    hand::Type("D023N");
    hand::Press(Qt::Key_Return);
    // The typed 100 is normalised to 100.0 and stored as 0x00 in byte 8 and 0x10 in byte 9.
    EXPECT_EQ(decode->currentText(), "100.0");
    EXPECT_EQ(encode->currentText(), "D023N");
    EXPECT_EQ(Record(1)[8], 0x00);
    EXPECT_EQ(Record(1)[9], 0x10);
    EXPECT_EQ(Record(1)[10], 0x23);
    EXPECT_EQ(Record(1)[11], 0x80);
}

TEST_F(BInfoEditTest, AToneBoxRefusesAPasteThatIsNoTone) {
    Type(Control<QLineEdit>("eRx"), "446");
    auto* decode = Control<QComboBox>("cbQT");
    hand::ClickAt(*decode, decode->lineEdit()->geometry().center());
    // A comma decimal, a unit suffix and a lower-case code are each rejected, and the box keeps
    // None.
    for (const char* pasted : {"88,5", "88.5 Hz", "d023n"}) {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
        hand::Press(Qt::Key_Home);
        hand::Press(Qt::Key_End, Qt::ShiftModifier);
        hand::Press(Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(decode->currentText(), "None") << pasted;
    }
    // The upper-case D023I is accepted. It stores 0xC0 in byte 9, where the D023N code took 0x80.
    QGuiApplication::clipboard()->setText(QStringLiteral("D023I"));
    hand::Press(Qt::Key_Home);
    hand::Press(Qt::Key_End, Qt::ShiftModifier);
    hand::Press(Qt::Key_Insert, Qt::ShiftModifier);
    hand::Press(Qt::Key_Return);
    EXPECT_EQ(Record(1)[8], 0x23);
    EXPECT_EQ(Record(1)[9], 0xC0);
}

TEST_F(BInfoEditTest, FrequencyBoxesEditLikeAnyTextFieldButTakeOnlyNumbers) {
    SetRecord(1, {0x00, 0x00, 0x60, 0x44, 0x00, 0x00, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB,
                  0xFF, 0xFF, 0xFF});
    win.LoadChannel();
    auto* rx = Control<QLineEdit>("eRx");
    // Three Deletes after Home remove the leading 446 from 446.00000, so the typed digits take
    // their place and the x is dropped.
    hand::ClickAt(*rx, rx->rect().center());
    hand::Press(Qt::Key_Home);
    for (int i = 0; i < 3; ++i) {
        hand::Press(Qt::Key_Delete);
    }
    hand::Type("45x0");
    EXPECT_EQ(rx->text(), "450.00000");
    // A paste with no digits leaves the text as it was.
    QGuiApplication::clipboard()->setText(QStringLiteral("MHz"));
    hand::Press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(rx->text(), "450.00000");
    hand::Press(Qt::Key_Return);
    // Return stores the new value, giving 0x45 in byte 3, and no warning is raised.
    EXPECT_EQ(Record(1)[3], 0x45);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(BInfoEditTest, ChannelBoxClampsAndSelectsTheChannel) {
    SetRecord(16, {0x00, 0x00, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    auto* box = Control<QSpinBox>("sexd");
    // 17 is clamped to 16, which selects channel 16, shows its stored receive frequency and sends
    // one select to the host.
    Type(box, "17");
    EXPECT_EQ(box->value(), 16);
    EXPECT_EQ(db.All.CurrentChannel, 16);
    EXPECT_EQ(Control<QLineEdit>("eRx")->text(), "446.00000");
    EXPECT_EQ(host.Calls, std::vector<std::string>{"select"});
    // 0 is clamped to 1. Switching channels never marks the data modified.
    Type(box, "0");
    EXPECT_EQ(box->value(), 1);
    EXPECT_FALSE(db.All.Modified);
}
