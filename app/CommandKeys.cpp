#include "app/CommandKeys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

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
    // A widget that accepts the override keeps the key from the shortcut; left
    // unaccepted, the key goes on to the menu.
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != &window_) {
        return false;
    }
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
    if (focus == nullptr) {
        return false;
    }
    if (use == fieldUses_.constEnd()) {
        return false;
    }
    if (*use == FieldUse::List) {
        // An editable box gives the focus to its line edit.
        return qobject_cast<QComboBox*>(focus) != nullptr ||
               qobject_cast<QComboBox*>(focus->parentWidget()) != nullptr;
    }
    auto* field = qobject_cast<QLineEdit*>(focus);
    if (field == nullptr) {
        // Spin boxes and editable combo boxes edit in a line edit of their own.
        field = focus->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    }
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
