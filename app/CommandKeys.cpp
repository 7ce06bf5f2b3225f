#include "app/CommandKeys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace {

// The line edit a widget types into: its own, or the one of a spin box or an
// editable combo box.
QLineEdit* TextField(QWidget& widget) {
    if (auto* field = qobject_cast<QLineEdit*>(&widget)) {
        return field;
    }
    return widget.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

// A field's entry ends where its editingFinished does: Enter, or the focus
// leaving it for anything but a pop-up.
bool EndsEntry(const QEvent& event) {
    if (event.type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent&>(event).key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    return event.type() == QEvent::FocusOut &&
           static_cast<const QFocusEvent&>(event).reason() != Qt::PopupFocusReason;
}

// Text entered is the image's to undo: the field forgets its own steps and
// keeps its cursor.
void ForgetTyping(QLineEdit& field) {
    if (!field.isUndoAvailable() && !field.isRedoAvailable()) {
        return;
    }
    const int cursor = field.cursorPosition();
    field.setText(field.text());
    field.setCursorPosition(cursor);
}

} // namespace

CommandKeys::CommandKeys(QWidget& window, QList<QAction*> commands)
    : QObject(&window), window_(window), commands_(std::move(commands)) {
    qApp->installEventFilter(this);
}

QList<QKeySequence> CommandKeys::Keys() const {
    QList<QKeySequence> keys;
    for (const QAction* action : commands_) {
        keys << action->shortcuts();
    }
    return keys;
}

bool CommandKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress &&
         type != QEvent::FocusOut) ||
        !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != &window_) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    if (type != QEvent::ShortcutOverride) {
        // A key press also reaches the parents of the field it was meant for.
        if (EndsEntry(*event) && (type == QEvent::FocusOut || widget->hasFocus())) {
            if (QLineEdit* field = TextField(*widget)) {
                ForgetTyping(*field);
            }
        }
        return false;
    }
    // A widget that accepts the override keeps the key from the shortcut; left
    // unaccepted, the key goes on to the menu.
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (const QAction* action : commands_) {
        if (action->isVisible() && action->isEnabled() && action->shortcuts().contains(pressed)) {
            // Accepted, the override hands the key to the field as a key
            // press; ignored, it goes on to the menu.
            event->setAccepted(FieldKeeps(action));
            return true;
        }
    }
    return false;
}

void CommandKeys::LetFieldKeep(const QAction* command, FieldUse use) {
    fieldUses_.insert(command, use);
}

bool CommandKeys::FieldKeeps(const QAction* action) const {
    const auto use = fieldUses_.constFind(action);
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || use == fieldUses_.constEnd()) {
        return false;
    }
    if (*use == FieldUse::List) {
        // An editable box gives the focus to its line edit.
        return qobject_cast<QComboBox*>(focus) != nullptr ||
               qobject_cast<QComboBox*>(focus->parentWidget()) != nullptr;
    }
    QLineEdit* field = TextField(*focus);
    if (field == nullptr) {
        return false;
    }
    switch (*use) {
    case FieldUse::Undo:
        return !field->isReadOnly() && field->isUndoAvailable();
    case FieldUse::Redo:
        return !field->isReadOnly() && field->isRedoAvailable();
    default:
        return true;
    }
}
