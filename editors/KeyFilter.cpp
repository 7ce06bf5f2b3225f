/*
 * Keeps text fields to an allowed set of characters at two points, both judged by the same Allowed
 * function. CharValidator refuses any edit whose resulting text holds a character that is not
 * allowed. KeyFilter swallows refused key presses before the field sees them, and it can turn
 * typed letters into capitals.
 */
#include "editors/KeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace {

class CharValidator : public QValidator {
public:
    CharValidator(KeyFilter::Allowed allowed, QObject* parent)
        : QValidator(parent), allowed_(allowed) {}

    State validate(QString& input, int&) const override {
        for (const char32_t ch : input.toUcs4()) {
            if (!allowed_(ch)) {
                // One refused character makes the whole text invalid, so a paste is refused as a
                // whole. An empty text is acceptable.
                return Invalid;
            }
        }
        return Acceptable;
    }

private:
    KeyFilter::Allowed allowed_;
};

} // namespace

bool KeyFilter::TypesText(const QEvent& event) {
    if (event.type() != QEvent::KeyPress) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(event);
    const QString text = key.text();
    if ((key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0 ||
        text.isEmpty()) {
        return false;
    }
    // Delete and Backspace carry control characters as their text.
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.isPrint(); });
}

bool KeyFilter::Refused(const QEvent& event, Allowed allowed) {
    if (!TypesText(event)) {
        return false;
    }
    const QList<uint> chars = static_cast<const QKeyEvent&>(event).text().toUcs4();
    return !std::all_of(chars.begin(), chars.end(), [allowed](uint ch) { return allowed(ch); });
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (Refused(*event, allowed_)) {
        // Returning true swallows the key press so the field never receives it.
        return true;
    }
    if (case_ == Case::Upper && TypesText(*event)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString upper = key->text().toUpper();
        if (upper != key->text()) {
            QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), upper,
                            key->isAutoRepeat(), static_cast<quint16>(key->count()));
            // The capitalised copy passes through this same filter on its way to the field. Its
            // text no longer changes under toUpper, so it falls through to the field. The original
            // press is swallowed by returning true.
            QCoreApplication::sendEvent(watched, &typed);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void RestrictTextField(QLineEdit& field, KeyFilter::Allowed allowed) {
    field.setValidator(new CharValidator(allowed, &field));
}
