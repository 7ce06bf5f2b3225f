/*
 * Writes the report as a PDF file. WriteReportPdf rebuilds the tables with BuildReport first,
 * while WriteReportTablesPdf uses them as they stand. It renders every page into memory and then
 * passes the bytes to WriteFileAtomic.
 */
#include "report/ReportPdf.h"

#include "app/AtomicFile.h"
#include "app/Maindb.h"
#include "lang/ProgramTexts.h"
#include "report/ReportBuilder.h"
#include "report/ReportPainter.h"

#include <QBuffer>
#include <QPdfWriter>

#include <numeric>

Result<void> WriteReportPdf(TfMaindb& db, const std::string& path) {
    BuildReport(db);
    return WriteReportTablesPdf(db, path);
}

Result<void> WriteReportTablesPdf(const TfMaindb& db, const std::string& path) {
    // Drawn in memory first: the file is then written as every output file is,
    // with each error reported up to the last byte.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const TReportPainter report(db, QDateTime::currentDateTime());
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QString::fromStdString(db.All.AppTitle));
        pdf.setCreator(QStringLiteral("QN7415"));
        TReportPainter::SetPageLayout(pdf);
        std::vector<int> pages(static_cast<std::size_t>(report.PageCount()));
        std::iota(pages.begin(), pages.end(), 1);
        if (auto painted = report.Paint(pdf, pages); !painted) {
            return painted.error();
        }
    }
    return WriteFileAtomic(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
