#pragma once

#include <QKeySequence>
#include <QList>
#include <QMdiSubWindow>

// A child window of the work area that tells when it has really closed (an
// editor may refuse), so the main window forgets it at once even though Qt
// deletes it only later.
class ChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    // `taken`: the main window's shortcuts, which the frame's own window menu
    // gives up (its Close would make Ctrl+W ambiguous, and neither would run).
    ChildFrame(const QList<QKeySequence>& taken, QWidget* parent);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};
