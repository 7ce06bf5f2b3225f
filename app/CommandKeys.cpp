#include "app/CommandKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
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
            event->ignore();
            return true;
        }
    }
    return false;
}
