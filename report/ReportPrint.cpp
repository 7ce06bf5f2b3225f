#include "report/ReportPrint.h"

#include "app/Maindb.h"
#include "editors/BFunSet.h"
#include "editors/InfoMsg.h"
#include "lang/ShowMessageBox.h"
#include "report/ReportBuilder.h"
#include "report/ReportPainter.h"
#include "report/ReportPdf.h"
#include "report/ReportRows.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>

#include <memory>
#include <numeric>
#include <optional>

namespace {

std::string Std(const QString& s) {
    return s.toStdString();
}

QString Name(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// An open function setting window, read as it stands, edits included.
class TShownFunSet : public FunSetShown {
public:
    explicit TShownFunSet(const TfBFunSet& window) : window_(window) {}

    std::string Title() const override { return Std(window_.windowTitle()); }
    std::string Caption(FunSetId id) const override {
        const TFunSetControl& c = FunSetControl(id);
        if (c.Kind == FunSetKind::Check) {
            return Std(static_cast<const QCheckBox*>(window_.Control(id))->text());
        }
        const auto* label = window_.findChild<const QLabel*>(Name(c.Label));
        return label ? Std(label->text()) : std::string(c.Caption);
    }
    std::string Text(FunSetId id) const override { return Std(window_.ControlText(id)); }
    bool Checked(FunSetId id) const override {
        return static_cast<const QCheckBox*>(window_.Control(id))->isChecked();
    }

private:
    const TfBFunSet& window_;
};

// An open radio information window: its captions and the texts of its fields.
TInfoShown ShownInfo(const TfInfoMsg& window) {
    const auto field = [&](const char* label, const char* edit) {
        const auto* l = window.findChild<const QLabel*>(QString::fromLatin1(label));
        const auto* e = window.findChild<const QLineEdit*>(QString::fromLatin1(edit));
        return TShownField{l ? Std(l->text()) : std::string(), e ? Std(e->text()) : std::string()};
    };
    return {field("lbModel", "cxModel"), field("lbFreq", "cxFreq"), field("lbSerial", "cxSerial")};
}

void ShowFailure(const TfMaindb& db, const Error& error) {
    ShowMessageBox(db, db.Language.Confirmation, db.Texts.Of(error), MsgInformation);
}

QString Text(const TfMaindb& db, TextId id) {
    return QString::fromStdString(db.Texts(id));
}

// The pages the print dialog asked for, in its order: all of them, a range, or
// `current`, the page on show.
std::vector<int> ChosenPages(const QPrinter& printer, int count, int current) {
    const bool reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        return PagesToPrint(count, printer.fromPage(), printer.toPage(), reverse);
    case QPrinter::CurrentPage:
        return PagesToPrint(count, current, current, reverse);
    default:
        return PagesToPrint(count, 0, 0, reverse);
    }
}

// The print dialog (copies, collation, all / current / given pages, order),
// then the chosen pages on the chosen printer.
void PrintWithDialog(const TfMaindb& db, const TReportPainter& report, QWidget* parent,
                     int current) {
    QPrinter printer(QPrinter::HighResolution);
    TReportPainter::SetPageLayout(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(
        QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage |
        QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, report.PageCount());
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const auto pages = ChosenPages(printer, report.PageCount(), current);
    if (auto painted = report.Paint(printer, pages); !painted) {
        ShowFailure(db, painted.error());
    }
}

// Writes the report tables as they are to a PDF file the user names.
void SaveTablesAsPdf(const TfMaindb& db, QWidget* parent) {
    QString path = QFileDialog::getSaveFileName(parent, Text(db, TextId::ExportPdfTitle),
                                                QDir::homePath(), Text(db, TextId::PdfFilter));
    if (path.isEmpty()) {
        return;
    }
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".pdf");
    }
    if (auto written = WriteReportTablesPdf(db, Std(path)); !written) {
        ShowFailure(db, written.error());
    }
}

} // namespace

void BuildReportFromWindows(TfMaindb& db, const QWidget* mainWindow) {
    TReportSources open;
    std::optional<TInfoShown> info;
    std::optional<TShownFunSet> functions;
    if (mainWindow) {
        if (const auto* window = mainWindow->findChild<const TfInfoMsg*>()) {
            info = ShownInfo(*window);
            open.Info = &*info;
        }
        if (const auto* window = mainWindow->findChild<const TfBFunSet*>()) {
            functions.emplace(*window);
            open.Functions = &*functions;
        }
    }
    BuildReport(db, open);
}

bool PrintReport(TfMaindb& db, QWidget* mainWindow) {
    BuildReportFromWindows(db, mainWindow);
    const TReportPainter report(db, QDateTime::currentDateTime());
    // No page is on show yet: the current page is the first.
    PrintWithDialog(db, report, mainWindow, 1);
    return false;
}

bool PreviewReport(TfMaindb& db, QWidget* mainWindow) {
    BuildReportFromWindows(db, mainWindow);
    // At screen resolution the glyphs are drawn as glyphs: pages scaled down
    // from a printer's resolution draw text as outlines, which lose the bold
    // that a font without a bold face (the Chinese one) is given.
    QPrinter printer(QPrinter::ScreenResolution);
    TReportPainter::SetPageLayout(printer);
    const TReportPainter report(db, QDateTime::currentDateTime());
    QPrintPreviewDialog dialog(&printer, mainWindow);
    dialog.setWindowTitle(Text(db, TextId::PreviewTitle));
    std::vector<int> all(static_cast<std::size_t>(report.PageCount()));
    std::iota(all.begin(), all.end(), 1);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        if (auto painted = report.Paint(*target, all); !painted) {
            ShowFailure(db, painted.error());
        }
    });
    auto* view = dialog.findChild<QPrintPreviewWidget*>();
    view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    view->setZoomFactor(1.0);
    // The tool bar's print button prints through the report's own print
    // dialog, which offers the page on show; a button beside it exports the
    // pages as PDF.
    auto* tools = dialog.findChild<QToolBar*>();
    QAction* print = tools->actions().constLast();
    QObject::disconnect(print, &QAction::triggered, nullptr, nullptr);
    QObject::connect(print, &QAction::triggered, &dialog,
                     [&] { PrintWithDialog(db, report, &dialog, view->currentPage()); });
    QAction* exportPdf = tools->addAction(dialog.style()->standardIcon(QStyle::SP_DialogSaveButton),
                                          Text(db, TextId::PreviewExportPdf));
    exportPdf->setObjectName(QStringLiteral("actExportPdf"));
    QObject::connect(exportPdf, &QAction::triggered, &dialog,
                     [&] { SaveTablesAsPdf(db, &dialog); });
    dialog.exec();
    return false;
}

bool ExportReportPdf(TfMaindb& db, QWidget* mainWindow) {
    BuildReportFromWindows(db, mainWindow);
    SaveTablesAsPdf(db, mainWindow);
    return false;
}
