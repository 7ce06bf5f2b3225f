#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;
class QWidget;

// Makes the shortcuts of the main window's command table win inside that
// window: a text field, a drop-down box or an editor window that would take
// Ctrl+V, Ctrl+X or Ctrl+A for itself hands them to the menu instead. Modal
// dialogs and open drop-down lists are windows of their own and keep their
// keys. Undo and Redo are the exception while the text field has typing of its
// own to take back or do again: that is what the user means there.
class CommandKeys : public QObject {
public:
    // `commands`: the window's menu items; hidden or disabled ones claim
    // nothing. `undo` and `redo` are among them. Installs itself on the
    // application and goes with `window`.
    CommandKeys(QWidget& window, QList<QAction*> commands, const QAction* undo,
                const QAction* redo);

    // The shortcuts the command table holds.
    QList<QKeySequence> Keys() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FieldKeeps(const QAction* action) const;

    QWidget& window_;
    QList<QAction*> commands_;
    const QAction* undo_;
    const QAction* redo_;
};
