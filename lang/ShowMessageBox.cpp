/*
 * Shows a modal QMessageBox over the active window and maps the pressed button back to the
 * program's Id codes. ShowMessageBox passes the request to ShowMessage with the data module's
 * installed handler when there is one. Otherwise it passes a lambda that calls QtMessageBox with
 * the data module's texts. TAnswerBox keeps a Yes/No question from being closed by Escape or by
 * the window system, so such a question ends only with Yes or No.
 */
#include "lang/ShowMessageBox.h"

#include "app/Maindb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

// A message box whose question may have to be answered: then neither Escape
// nor a close request of the window system counts, only its buttons do, and
// the window has no close button.
class TAnswerBox : public QMessageBox {
public:
    TAnswerBox(bool mustAnswer, Icon icon, const QString& caption, const QString& text,
               StandardButtons buttons)
        : QMessageBox(icon, caption, text, buttons, QApplication::activeWindow()),
          mustAnswer_(mustAnswer) {
        if (mustAnswer_) {
            // CustomizeWindowHint with only the title hint keeps the title bar but leaves out the
            // close button.
            setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        }
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Escape is swallowed here; passed on, QMessageBox would close the box as if its escape
        // button had been pressed.
        if (mustAnswer_ && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        // A close that follows a button click has clickedButton set and goes through; only a close
        // with no button chosen yet is refused.
        if (mustAnswer_ && clickedButton() == nullptr) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool mustAnswer_;
};

} // namespace

int QtMessageBox(const TProgramTexts& texts, const std::string& caption, const std::string& text,
                 int style) {
    QMessageBox::Icon icon = QMessageBox::Question;
    QMessageBox::StandardButtons buttons;
    switch (style) {
    case MsgInformation:
        icon = QMessageBox::Information;
        buttons = QMessageBox::Ok;
        break;
    case MsgYesNo:
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    case MsgRetryCancel:
        buttons = QMessageBox::Retry | QMessageBox::Cancel;
        break;
    default:
        // An unknown style shows nothing and reports IdOk at once.
        return IdOk;
    }
    TAnswerBox box(style == MsgYesNo, icon, QString::fromStdString(caption),
                   QString::fromStdString(text), buttons);
    // Each button present gets its caption from the language texts; button() gives null for
    // buttons the style did not add, and those are skipped.
    const std::pair<QMessageBox::StandardButton, TextId> captions[] = {
        {QMessageBox::Ok, TextId::ButtonOk},         {QMessageBox::Yes, TextId::ButtonYes},
        {QMessageBox::No, TextId::ButtonNo},         {QMessageBox::Retry, TextId::ButtonRetry},
        {QMessageBox::Cancel, TextId::ButtonCancel},
    };
    for (const auto& [button, id] : captions) {
        if (QAbstractButton* b = box.button(button)) {
            b->setText(QString::fromStdString(texts(id)));
        }
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return IdOk;
    case QMessageBox::Yes:
        return IdYes;
    case QMessageBox::No:
        return IdNo;
    case QMessageBox::Retry:
        return IdRetry;
    // Cancel and any other result give IdCancel.
    default:
        return IdCancel;
    }
}

int ShowMessageBox(const TfMaindb& db, const std::string& caption, const std::string& text,
                   int style) {
    const MessageHandler real = [&db](const std::string& c, const std::string& t, int s) {
        return QtMessageBox(db.Texts, c, t, s);
    };
    return ShowMessage(db.MessageBox ? db.MessageBox : real, caption, text, style);
}
