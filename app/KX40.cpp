/*
 * Starts the program: names the Qt application, loads the data module from the program folder,
 * applies its texts to Qt's locale, shows the main window maximised and runs the event loop.
 */
#include "app/MainFrm.h"
#include "app/Maindb.h"
#include "app/ProgramDir.h"
#include "app/StartFile.h"
#include "app/SystemDesktop.h"
#include "lang/QtLocale.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KX-40"));
    QApplication::setApplicationVersion(QStringLiteral(KX40_VERSION));
    // Lets the desktop match the window with its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.qn7415.kx40"));
    TfMaindb db(ProgramDir());
    UseQtLocale(db.Texts);
    TfMainFrm window(db, DefaultWindows(), std::make_unique<SystemDesktop>());
    window.showMaximized();
    // Comes after the show, whose first showEvent has already run the window's start-up.
    OpenStartFile(window, QApplication::arguments());
    return QApplication::exec();
}
