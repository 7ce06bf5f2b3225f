#include "editors/ToneBox.h"

#include "editors/KeyFilter.h"
#include "editors/ToneLists.h"
#include "lang/ItemTags.h"
#include "lang/TranslateForm.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QValidator>

namespace {

// Keeps a pasted text to the characters a tone is written with, as typing
// does: "88,5" or "88.5 Hz" would be read as 290.0, "d023n" as D777N. Typed
// letters arrive as capitals, so only capitals are taken. The "None" text,
// or what is left of it while it is being erased, is the one other text.
class ToneTextValidator : public QValidator {
public:
    explicit ToneTextValidator(QComboBox* box) : QValidator(box), box_(box) {}

    State validate(QString& input, int&) const override {
        if (box_->itemText(0).startsWith(input)) {
            return Acceptable;
        }
        for (const char32_t ch : input.toUcs4()) {
            if (!ToneKeyAllowed(ch) || (ch >= U'a' && ch <= U'z')) {
                return Invalid;
            }
        }
        return Acceptable;
    }

private:
    QComboBox* box_;
};

// The box selects its text when it takes the focus, so that typing replaces
// the tone shown ("None" followed by "88.5" would be no tone at all). Tab
// selects by itself; a click is given the focus before it reaches the text
// field, so the text is selected when the button comes up, unless the user
// dragged over part of it. Coming back from the list or another window
// leaves the text as it was.
class SelectOnFocus : public QObject {
public:
    explicit SelectOnFocus(QComboBox* box) : QObject(box), box_(box), line_(box->lineEdit()) {
        box->installEventFilter(this);
        line_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            clicked_ = reason == Qt::MouseFocusReason;
            if (reason == Qt::OtherFocusReason) {
                line_->selectAll();
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            if (clicked_ && watched == line_ && !line_->hasSelectedText()) {
                line_->selectAll();
            }
            clicked_ = false;
            break;
        case QEvent::MouseButtonPress:
            // A click on the arrow opens the list; the text stays as it is.
            if (watched == box_) {
                clicked_ = false;
            }
            break;
        case QEvent::FocusOut:
            clicked_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QObject* box_;
    QLineEdit* line_;
    bool clicked_ = false;
};

} // namespace

QComboBox* MakeToneBox(const char* name, QObject* watcher, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Completing "25" to "250.3" would store a tone the user did not type.
    box->setCompleter(nullptr);
    SetTag(*box, TagFirstItem);
    for (const std::string& tone : ToneBoxList()) {
        box->addItem(QString::fromStdString(tone));
    }
    // The box takes the keys and passes them to its text field itself, past
    // any filter there: the key rule sits on the box. A code is read in
    // capitals only ("d023n" would be no code at all), so letters are
    // typed as capitals.
    box->installEventFilter(new KeyFilter(ToneKeyAllowed, box, KeyFilter::Case::Upper));
    box->setValidator(new ToneTextValidator(box));
    new SelectOnFocus(box);
    box->lineEdit()->installEventFilter(watcher);
    return box;
}
