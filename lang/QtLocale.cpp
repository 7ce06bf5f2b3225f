#include "lang/QtLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void UseQtLocale(const std::string& locale) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return;
    }
    // Qt's own widgets and the serial port's reasons for a failure.
    for (const QString& catalogue : {QStringLiteral("qtbase"), QStringLiteral("qtserialport")}) {
        const QString name = QStringLiteral("QtLocaleTranslator.") + catalogue;
        auto* translator = app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly);
        if (translator == nullptr) {
            translator = new QTranslator(app);
            translator->setObjectName(name);
        }
        QCoreApplication::removeTranslator(translator);
        if (translator->load(QLocale(QString::fromStdString(locale)), catalogue,
                             QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translator);
        }
    }
}
