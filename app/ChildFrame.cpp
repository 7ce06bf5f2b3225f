/*
 * A work-area child window whose own window menu drops every shortcut the main window holds, and
 * which signals closed only after a close event was accepted.
 */
#include "app/ChildFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

ChildFrame::ChildFrame(const QList<QKeySequence>& taken, QWidget* parent) : QMdiSubWindow(parent) {
    if (QMenu* menu = systemMenu()) {
        for (QAction* action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            // The action keeps only its keys that the main window does not claim.
            keys.removeIf([&taken](const QKeySequence& key) { return taken.contains(key); });
            action->setShortcuts(keys);
        }
    }
}

void ChildFrame::closeEvent(QCloseEvent* event) {
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted()) {
        emit closed();
    }
}
