#include "lang/QtLocale.h"

#include "lang/ProgramTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The words of Qt's file dialogs that Qt's own translations lack.
class QtGapTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    void SetFolder(const std::string& folder) { folder_ = QString::fromStdString(folder); }

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") == 0 &&
            qstrcmp(sourceText, "Folder") == 0) {
            return folder_;
        }
        return {};
    }

private:
    QString folder_;
};

template <typename Translator>
Translator* NamedTranslator(QCoreApplication* app, const QString& name) {
    auto* translator = app->findChild<Translator*>(name, Qt::FindDirectChildrenOnly);
    if (translator == nullptr) {
        translator = new Translator(app);
        translator->setObjectName(name);
    }
    QCoreApplication::removeTranslator(translator);
    return translator;
}

} // namespace

void UseQtLocale(const TProgramTexts& texts) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return;
    }
    const QLocale locale(QString::fromStdString(texts(TextId::Locale)));
    // The file dialogs name the types of files after the default locale.
    QLocale::setDefault(locale);
    // Qt's own widgets and the serial port's reasons for a failure.
    for (const QString& catalogue : {QStringLiteral("qtbase"), QStringLiteral("qtserialport")}) {
        auto* translator =
            NamedTranslator<QTranslator>(app, QStringLiteral("QtLocaleTranslator.") + catalogue);
        if (translator->load(locale, catalogue, QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translator);
        }
    }
    // Installed last, so it is asked first.
    auto* gaps = NamedTranslator<QtGapTranslator>(app, QStringLiteral("QtLocaleTranslator.gaps"));
    gaps->SetFolder(texts(TextId::QtFolder));
    QCoreApplication::installTranslator(gaps);
}
