#include "app/ProgramDir.h"

#include <QCoreApplication>
#include <QDir>

std::string ProgramDir() {
    return DataDirFor(QCoreApplication::applicationDirPath().toStdString());
}

std::string DataDirFor(const std::string& programDir) {
    const QDir here(QString::fromStdString(programDir));
    const auto holdsData = [](const QDir& dir) {
        return !dir.entryList({QStringLiteral("*.Ini")}, QDir::Files).isEmpty();
    };
    QString dir = here.path();
    if (!holdsData(here)) {
        const QDir installed(here.filePath(QStringLiteral("../share/kx40")));
        // In a build tree the window program's folder holds them for the
        // command-line tools too, so that both share one settings file.
        const QDir window(here.filePath(QStringLiteral("../app")));
        if (installed.exists()) {
            dir = installed.path();
        } else if (holdsData(window)) {
            dir = window.path();
        }
    }
    return (QDir::cleanPath(dir) + QLatin1Char('/')).toStdString();
}
