#include "app/CommandKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

CommandKeys::CommandKeys(QWidget& window, QList<QAction*> commands, const QAction* undo,
                         const QAction* redo)
    : QObject(&window), window_(window), commands_(std::move(commands)), undo_(undo), redo_(redo) {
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
            if (FieldKeeps(action)) {
                return false;
            }
            event->ignore();
            return true;
        }
    }
    return false;
}

bool CommandKeys::FieldKeeps(const QAction* action) const {
    if (action != undo_ && action != redo_) {
        return false;
    }
    QWidget* focus = QApplication::focusWidget();
    auto* field = qobject_cast<QLineEdit*>(focus);
    if (field == nullptr && focus != nullptr) {
        // Spin boxes and editable combo boxes edit in a line edit of their own.
        field = focus->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    }
    if (field == nullptr || field->isReadOnly()) {
        return false;
    }
    return action == undo_ ? field->isUndoAvailable() : field->isRedoAvailable();
}
