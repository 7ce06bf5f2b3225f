#include "lang/QtLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void UseQtLocale(const std::string& locale) {
    const QString name = QStringLiteral("QtLocaleTranslator");
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return;
    }
    auto* translator = app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly);
    if (translator == nullptr) {
        translator = new QTranslator(app);
        translator->setObjectName(name);
    }
    QCoreApplication::removeTranslator(translator);
    if (translator->load(QLocale(QString::fromStdString(locale)), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
}
