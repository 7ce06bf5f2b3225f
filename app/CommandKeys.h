#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;
class QWidget;

// Makes the shortcuts of the main window's command table win inside that
// window: a text field, a drop-down box or an editor window that would take
// Ctrl+V, Ctrl+X or Ctrl+A for itself hands them to the menu instead. Modal
// dialogs and open drop-down lists are windows of their own and keep their
// keys. The exceptions are the keys a focused field has a use for that the
// user means there (see FieldUse).
class CommandKeys : public QObject {
public:
    // `commands`: the window's menu items; hidden or disabled ones claim
    // nothing. Installs itself on the application and goes with `window`.
    CommandKeys(QWidget& window, QList<QAction*> commands);

    // When a focused field keeps the key of a command for itself.
    // A field's own typing ends with its entry (Enter, or leaving it); from
    // then on undo and redo go to the image.
    enum class FieldUse {
        Undo, // a text field, while it has typing not yet entered to take back
        Redo, // a text field, while it has typing it took back to do again
        Text, // a text field: it cuts, copies, pastes or deletes its text
        List, // a drop-down box: it opens or steps through its list
    };
    void LetFieldKeep(const QAction* command, FieldUse use);

    // The shortcuts the command table holds.
    QList<QKeySequence> Keys() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FieldKeeps(const QAction* action) const;

    QWidget& window_;
    QList<QAction*> commands_;
    QHash<const QAction*, FieldUse> fieldUses_;
};
