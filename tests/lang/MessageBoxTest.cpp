/*
 * Tests QtMessageBox on real boxes and ShowMessageBox through the data module. Each real box is
 * answered from a zero-delay timer, armed before the blocking call, that fires inside the box's
 * modal loop. The timer finds the box as the active modal widget, records what it shows and clicks
 * a button, and that click ends the call with its answer. ShowMessageBox is checked through
 * ScriptedMessages on a TfMaindb, which hands back scripted answers in order and records each box
 * it was asked to show.
 */
#include "app/Maindb.h"
#include "lang/ProgramTexts.h"
#include "lang/ShowMessageBox.h"

#include "ScriptedMessages.h"
#include "TempDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Presses `button` on the message box once it is up, after noting its icon and
// buttons.
struct Presser {
    // Arm must run before the box is shown; the callback captures this, so the Presser must
    // outlive the call that shows the box.
    explicit Presser(QMessageBox::StandardButton press) : button(press) {}
    QMessageBox::StandardButton button;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString caption;
    void Arm() {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Inside the lambda, ASSERT_NE only returns from the lambda, and the fields keep their
            // defaults.
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            buttons = box->standardButtons();
            caption = box->windowTitle();
            // Clicking the chosen standard button ends the modal loop, and QtMessageBox returns
            // the matching Id value.
            box->button(button)->click();
        });
    }
};

TEST(MessageBox, RealBoxForEachStyle) {
    struct Case {
        int style;
        QMessageBox::StandardButton press;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        int result;
    };
    // Each two-button style is tried with both of its answers, so each button is shown to map to
    // its own Id.
    for (const Case& c : {
             Case{MsgInformation, QMessageBox::Ok, QMessageBox::Information, QMessageBox::Ok, IdOk},
             Case{MsgYesNo, QMessageBox::Yes, QMessageBox::Question,
                  QMessageBox::Yes | QMessageBox::No, IdYes},
             Case{MsgYesNo, QMessageBox::No, QMessageBox::Question,
                  QMessageBox::Yes | QMessageBox::No, IdNo},
             Case{MsgRetryCancel, QMessageBox::Retry, QMessageBox::Question,
                  QMessageBox::Retry | QMessageBox::Cancel, IdRetry},
             Case{MsgRetryCancel, QMessageBox::Cancel, QMessageBox::Question,
                  QMessageBox::Retry | QMessageBox::Cancel, IdCancel},
         }) {
        Presser presser(c.press);
        presser.Arm();
        // This blocks until the armed Presser clicks; the caption passes through unchanged.
        EXPECT_EQ(QtMessageBox(TProgramTexts(), "提示", "text", c.style), c.result) << c.style;
        EXPECT_EQ(presser.icon, c.icon) << c.style;
        EXPECT_EQ(presser.buttons, c.buttons) << c.style;
        EXPECT_EQ(presser.caption, "提示");
    }
    // Any other style shows nothing.
    EXPECT_EQ(QtMessageBox(TProgramTexts(), "c", "t", 5), IdOk);
    // No presser was armed for style 5, so a box shown there would wait for a click; getting IdOk
    // with no modal widget left shows that none was opened.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(MessageBox, AYesNoQuestionWaitsForAnAnswerInTheUsersLanguage) {
    TempDir tmp;
    // A language file that gives only the yes and no button texts, loaded under the name
    // "Chinese".
    tmp.Write("Chinese.Ini", "[Texts]\nButtonYes=是(&Y)\nButtonNo=否(&N)\n");
    TProgramTexts texts;
    texts.Load(tmp.Dir(), "Chinese");
    bool stillOpen = false;
    QString yes;
    QString no;
    // Escape and a close request are both tried while the box is up; stillOpen records whether the
    // box survived them, and only then is Yes clicked.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // A yes/no question offers no title-bar close button.
        EXPECT_FALSE(box->windowFlags() & Qt::WindowCloseButtonHint);
        // Escape goes to the focused widget, or to the box itself when nothing has focus.
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
        box->close();
        stillOpen = box->isVisible();
        yes = box->button(QMessageBox::Yes)->text();
        no = box->button(QMessageBox::No)->text();
        box->button(QMessageBox::Yes)->click();
    });
    // IdYes can only come from the final click, since Escape and close left the box open.
    EXPECT_EQ(QtMessageBox(texts, "提示", "是否保存数据？", MsgYesNo), IdYes);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(yes, "是(&Y)");
    EXPECT_EQ(no, "否(&N)");
}

// The two questions take the scripted answers in order (IdNo, then IdRetry), the information box
// returns IdOk without taking one, and style 5 is not recorded, so shown holds three entries.
TEST(MessageBox, GoesThroughTheDataModulesHandler) {
    TempDir tmp;
    TfMaindb db(tmp.Dir());
    ScriptedMessages messages(db);
    messages.answers = {IdNo, IdRetry};
    EXPECT_EQ(ShowMessageBox(db, "c", "exit?", MsgYesNo), IdNo);
    EXPECT_EQ(ShowMessageBox(db, "c", "again?", MsgRetryCancel), IdRetry);
    EXPECT_EQ(ShowMessageBox(db, "c", "done", MsgInformation), IdOk);
    EXPECT_EQ(ShowMessageBox(db, "c", "hidden", 5), IdOk);
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0].Text, "exit?");
    // Index 2 is the information box, because the style-5 call added nothing.
    EXPECT_EQ(messages.shown[2].Style, MsgInformation);
}

} // namespace
