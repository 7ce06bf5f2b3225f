#pragma once

#include <QObject>

class QLineEdit;

// Discards the typed characters a field does not accept. Only keys that type a
// printable character are judged: editing and navigation keys (Backspace,
// Delete, arrows, Home, End, Enter, Tab) and combinations with Ctrl or Alt
// pass untouched, so a filtered field still edits like any text field and the
// menu shortcuts still reach the menu.
class KeyFilter : public QObject {
public:
    using Allowed = bool (*)(char32_t);
    enum class Case { AsTyped, Upper };

    KeyFilter(Allowed allowed, QObject* parent, Case letters = Case::AsTyped)
        : QObject(parent), allowed_(allowed), case_(letters) {}

    // True when the event is a key press that types printable characters.
    static bool TypesText(const QEvent& event);
    // True when it types a character that `allowed` refuses.
    static bool Refused(const QEvent& event, Allowed allowed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Allowed allowed_;
    Case case_;
};

// Keeps a text field to the characters `allowed` accepts, whether typed or
// pasted (a paste that brings anything else is refused as a whole), while
// every editing key keeps working.
void RestrictTextField(QLineEdit& field, KeyFilter::Allowed allowed);
