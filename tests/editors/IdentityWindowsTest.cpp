/*
 * Drives the radio-information and password windows with simulated clicks, keys, clipboard pastes
 * and input-method commits. It then checks what the fields show, what reaches the radio image, and
 * the database's Modified flag. One fixture owns the database, a RadioImage over its image, and at
 * most one open window. Open replaces any earlier window, and the destructor closes the last one.
 * Edit finds fields by object name, Retype replaces a field's whole text by keystrokes, and
 * TypeInto mixes typing with a Shift+Insert paste. The password tests also compare the block a
 * write would send for the radio password address.
 */
#include "editors/InfoMsg.h"
#include "editors/PassWord.h"

#include "app/Maindb.h"
#include "radio/RadioImage.h"
#include "radio/Scrambler.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct IdentityWindowsTest : ::testing::Test {
    IdentityWindowsTest() {
        // EXPECT_TRUE only records a failure and does not stop the test, so a startup that yields
        // no value still lets the test body run.
        EXPECT_TRUE(db.CompleteStartup({0xEA, 0x07, 12, 9, 8, 38, 10}).has_value());
    }

    // The destructor body runs before any member is destroyed, so the window is closed while the
    // database and image it works on still exist.
    ~IdentityWindowsTest() override { Close(); }

    // As the user closes it: a field that has the focus gives it up while the
    // window is still whole.
    void Close() {
        // Does nothing before the first Open, when window is still empty.
        if (window) {
            window->close();
        }
    }
    // The earlier window is closed first, so at most one window lives at a time and Edit always
    // searches the newest one.
    template <class W> W& Open() {
        Close();
        auto owned = std::make_unique<W>(db);
        // The reference is taken before the move: the moved-from owned is left empty, but the
        // widget itself stays where it is.
        W& w = *owned;
        window = std::move(owned);
        // Clearing WA_DeleteOnClose keeps Qt from deleting the widget on close, since the
        // unique_ptr deletes it as well.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        window->activateWindow();
        // Key and mouse events below need an active window; a timeout only records a failure.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return w;
    }
    QLineEdit* Edit(const char* name) const {
        // findChild searches all descendants, and the name is streamed into any failure message so
        // a missing field is identified.
        auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(edit, nullptr) << name;
        return edit;
    }
    void Retype(const char* name, const char* text) {
        QLineEdit* edit = Edit(name);
        // Select-all followed by Delete empties the field through the key path a user takes, so
        // the window's own handlers see the removal before the new text arrives.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    // Clicks into the field and types, then pastes, as a user does.
    void TypeInto(const char* name, const QString& typed, const QString& pasted) {
        QLineEdit* edit = Edit(name);
        QTest::mouseClick(edit, Qt::LeftButton);
        // ASSERT_EQ returns from this helper on failure; focus matters because callers send
        // input-method commits to the focus widget afterwards.
        ASSERT_EQ(QApplication::focusWidget(), edit);
        for (const QChar ch : typed) {
            // Key_unknown carrying the character as text lets characters without a Qt key code,
            // such as accented letters, arrive as ordinary typed text.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), {});
        }
        QApplication::clipboard()->setText(pasted);
        // Shift+Insert is a paste shortcut of QLineEdit, so the clipboard text goes through the
        // field's paste handling rather than being set directly.
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    }
    void ClickNewPasswordBox() {
        auto* box = window->findChild<QCheckBox*>(QStringLiteral("cbNps"));
        ASSERT_NE(box, nullptr);
        // x of 4 at half height lands on the check indicator, so the click toggles the box.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    }

    TfMaindb db{"/tmp/kx40/"};
    // image is built from db, so db must be declared first; SetText through it is what the windows
    // later show, and Text reads what they stored.
    RadioImage image{db.All.Image};
    std::unique_ptr<QWidget> window;
};

} // namespace

TEST_F(IdentityWindowsTest, RadioInformationShowsTheImageAndGuardsTheSerialNumber) {
    Open<TfInfoMsg>();
    EXPECT_EQ(Edit("cxModel")->text(), "KX-40(UHF)");
    EXPECT_EQ(Edit("cxFreq")->text(), "400 - 470MHz");
    // An unset serial of 16 bytes of 0xFF (see the check below) is shown as 16 spaces.
    EXPECT_EQ(Edit("cxSerial")->text(), QString(16, u' '));
    EXPECT_EQ(Edit("cxRadioTime")->text(), "2026-12-09 08:38:10");
    EXPECT_TRUE(Edit("cxSerial")->isReadOnly());

    // The field is read-only, so the keys change nothing: the image bytes stay 0xFF and Modified
    // stays false.
    Retype("cxSerial", "ab12");
    EXPECT_EQ(image.Text(RadioImage::SerialNumber), std::string(16, '\xFF'));
    EXPECT_FALSE(db.All.Modified);
}

TEST_F(IdentityWindowsTest, AnEditableSerialNumberIsTypedInCapitals) {
    db.All.SerialEditable = true;
    Open<TfInfoMsg>();
    EXPECT_FALSE(Edit("cxSerial")->isReadOnly());
    EXPECT_FALSE(db.All.Modified);
    Retype("cxSerial", "ab-12");
    // Inserted text still passes the field's checks: the two non-Latin characters are refused, and
    // the text stays AB-12.
    Edit("cxSerial")->insert(QStringLiteral("\u00E9\u4E2D"));
    EXPECT_EQ(Edit("cxSerial")->text(), "AB-12");
    // Seventeen characters are typed and only the first sixteen are kept; the image holds exactly
    // those sixteen, and this edit sets Modified.
    Retype("cxSerial", "ab-12345678901234");
    EXPECT_EQ(Edit("cxSerial")->text(), "AB-1234567890123");
    EXPECT_EQ(image.Text(RadioImage::SerialNumber), "AB-1234567890123");
    EXPECT_TRUE(db.All.Modified);
}

TEST_F(IdentityWindowsTest, PasswordTypingStoresWithoutMarkingTheImageChanged) {
    Open<TfPassWord>();
    EXPECT_FALSE(Edit("cxnPasd")->isEnabled());
    // A four-letter password is stored padded with spaces to eight bytes, while NewPassword keeps
    // its eight 0xFF bytes.
    Retype("cxoPasd", "abcd");
    EXPECT_EQ(image.Text(RadioImage::Password), "abcd    ");
    EXPECT_EQ(image.Text(RadioImage::NewPassword), std::string(8, '\xFF'));
    EXPECT_FALSE(db.All.Modified);

    // Ticking the box sets NewPasswordEnabled and enables the new-password field; password edits
    // still leave Modified false.
    ClickNewPasswordBox();
    EXPECT_TRUE(db.All.NewPasswordEnabled);
    EXPECT_TRUE(Edit("cxnPasd")->isEnabled());
    Retype("cxnPasd", "wxyz");
    EXPECT_EQ(image.Text(RadioImage::NewPassword), "wxyz    ");
    EXPECT_FALSE(db.All.Modified);
    // A write now sends the new password in place of the radio's own.
    const auto sent =
        BlockToWrite(db.All, RadioImage::ToRadioAddress(RadioImage::RadioPassword.Offset));
    ASSERT_TRUE(sent.has_value());
    // The block sent for the radio password address is the scrambled NewPassword field.
    EXPECT_EQ(*sent, ScrambleBlock(image.Field<RadioImage::NewPassword>()));

    ClickNewPasswordBox();
    EXPECT_FALSE(db.All.NewPasswordEnabled);
    EXPECT_FALSE(Edit("cxnPasd")->isEnabled());
}

TEST_F(IdentityWindowsTest, PasswordWindowShowsTheNewPasswordOnlyWhileEnabled) {
    image.SetText(RadioImage::Password, "PWZRE4");
    image.SetText(RadioImage::NewPassword, "wxyz");
    Open<TfPassWord>();
    EXPECT_EQ(Edit("cxoPasd")->text(), "PWZRE4");
    // The new-password field stays blank while NewPasswordEnabled is false, even though the image
    // holds wxyz.
    EXPECT_EQ(Edit("cxnPasd")->text(), "");

    db.All.NewPasswordEnabled = true;
    Open<TfPassWord>();
    EXPECT_EQ(Edit("cxnPasd")->text(), "wxyz");
    EXPECT_TRUE(Edit("cxnPasd")->isEnabled());
    // Reopening shows the stored password without its padding but leaves the stored bytes, PWZRE4
    // and two spaces, as they were.
    EXPECT_EQ(image.Text(RadioImage::Password), "PWZRE4  ");
}

TEST_F(IdentityWindowsTest, TickingNewPasswordSendsTheNewPasswordTheWindowShows) {
    // Bytes the window does not show, as an opened data file leaves them.
    image.SetText(RadioImage::NewPassword, "OLD1");
    Open<TfPassWord>();
    EXPECT_EQ(Edit("cxnPasd")->text(), "");
    ClickNewPasswordBox();
    const auto sent =
        BlockToWrite(db.All, RadioImage::ToRadioAddress(RadioImage::RadioPassword.Offset));
    ASSERT_TRUE(sent.has_value());
    // Ticking stores the blank field as eight spaces over OLD1, so what is sent matches what the
    // window shows.
    EXPECT_EQ(image.Text(RadioImage::NewPassword), std::string(8, ' '));
    EXPECT_EQ(*sent, ScrambleBlock(image.Field<RadioImage::NewPassword>()));
    EXPECT_FALSE(db.All.Modified);
}

TEST_F(IdentityWindowsTest, AStoredSerialNumberShowsItsLettersAsTheyAre) {
    image.SetText(RadioImage::SerialNumber, "xyz-42");
    db.All.SerialEditable = true;
    Open<TfInfoMsg>();
    // A stored lowercase serial keeps its case, and the hyphen shows as a space, padded to sixteen
    // characters.
    EXPECT_EQ(Edit("cxSerial")->text(), "xyz 42          ");
    EXPECT_FALSE(db.All.Modified);
    // Typed letters are still capitals; the stored ones keep their case.
    Edit("cxSerial")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a"));
    // Home and Delete remove the x; the typed a becomes A, while the stored yz stays lowercase.
    EXPECT_EQ(Edit("cxSerial")->text(), "Ayz 42          ");
}

TEST_F(IdentityWindowsTest, PasswordsTakeOnlyWhatTheRadioKeeps) {
    Open<TfPassWord>();
    // The box is ticked first so the new-password field is enabled and takes input.
    ClickNewPasswordBox();
    for (const char* name : {"cxoPasd", "cxnPasd"}) {
        SCOPED_TRACE(name);
        TypeInto(name, QStringLiteral("p\u00E4ss-1 a"), QStringLiteral("\u4E2D2"));
        // An input method commits whole words; they are refused too.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("\u5BC6\u7801"));
        QCoreApplication::sendEvent(QApplication::focusWidget(), &commit);
        // Typed p, s, s, 1, space and a are kept, and the accented letter and the hyphen are
        // dropped; the pasted text adds nothing at all, not even its digit 2.
        EXPECT_EQ(Edit(name)->text(), "pss1 a");
    }
    // Both six-character passwords are stored padded with spaces to eight bytes.
    EXPECT_EQ(image.Text(RadioImage::Password), "pss1 a  ");
    EXPECT_EQ(image.Text(RadioImage::NewPassword), "pss1 a  ");
}
