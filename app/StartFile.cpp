/*
 * Opens the first command-line argument that does not start with "-", deferred by a zero timer
 * until the event loop runs.
 */
#include "app/StartFile.h"

#include "app/MainFrm.h"

#include <QFileInfo>
#include <QTimer>

void OpenStartFile(TfMainFrm& window, const QStringList& arguments) {
    for (const QString& argument : arguments.mid(1)) {
        if (!argument.startsWith(QLatin1Char('-'))) {
            const QString path = QFileInfo(argument).absoluteFilePath();
            QTimer::singleShot(0, &window, [&window, path] { window.OpenFile(path); });
            return;
        }
    }
}
