/*
 * Drives the report's output paths through real Qt widgets: building rows from open or closed
 * editor windows, the menu and window-table entries, PDF export and the print preview. PDF
 * contents are checked by running poppler's pdftotext on the written file. Preview tests reach the
 * modal dialogs through zero-delay timers, queued before the call that blocks in them. The last
 * test grabs the preview as an image and compares stroke thickness to tell bold text from regular
 * text.
 */
#include "report/ReportPdf.h"
#include "report/ReportPrint.h"

#include "ReportTestSupport.h"
#include "TempDir.h"
#include "app/MainMenu.h"
#include "app/Windows.h"
#include "editors/BFunSet.h"
#include "report/ReportLayout.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Returns the first report row whose caption matches, or nullptr, so callers can ASSERT before
// dereferencing.
const TReportRow* RowOf(const TfMaindb& db, const std::string& caption) {
    const auto row = std::find_if(db.myAdo.begin(), db.myAdo.end(),
                                  [&](const auto& r) { return r.AField == caption; });
    return row != db.myAdo.end() ? &*row : nullptr;
}

// The text of one page of a PDF file, as poppler extracts it.
QString PageText(const std::string& pdf, int page) {
    // -f and -l select one page, -layout keeps the columns side by side, and "-" sends the text to
    // standard output.
    QProcess run;
    run.start(QStringLiteral("pdftotext"),
              {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
               QString::number(page), QStringLiteral("-layout"), QString::fromStdString(pdf),
               QStringLiteral("-")});
    // A failed run or a 30-second timeout gives empty text, so a missing tool makes the contains
    // checks fail instead of crashing the test.
    if (!run.waitForFinished(30000) || run.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(run.readAllStandardOutput());
}

} // namespace

TEST(ReportWindows, OpenSettingsWindowIsPrintedAsShownAndStaysOpen) {
    TfMaindb db("/nonexistent/");
    StartUp(db);
    QWidget mainWindow;
    auto window = std::make_unique<TfBFunSet>(db, &mainWindow);
    // With delete-on-close off, Qt never deletes the widget itself; the unique_ptr alone destroys
    // it.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    mainWindow.show();
    window->show();
    // What the user sees: a ticked box and another level, plus a caption the
    // image knows nothing of.
    window->findChild<QCheckBox*>(QStringLiteral("cbBeepTone"))->setChecked(true);
    window->findChild<QComboBox*>(QStringLiteral("cbSQvelch"))->setCurrentIndex(7);
    window->findChild<QLabel*>(QStringLiteral("L1"))->setText(QStringLiteral("Squelch (shown)"));

    // The rows come from the open window's controls: the edited label becomes the caption, the
    // combo index becomes the value, and the ticked box prints the language's Open text.
    BuildReportFromWindows(db, &mainWindow);

    const TReportRow* squelch = RowOf(db, "Squelch (shown)");
    ASSERT_NE(squelch, nullptr);
    EXPECT_EQ(squelch->AValue, "7");
    ASSERT_NE(RowOf(db, "Clew Voice"), nullptr);
    EXPECT_EQ(RowOf(db, "Clew Voice")->AValue, db.Language.Open);
    // Fifteen rows of the function section, the same count a build from the image gives.
    EXPECT_EQ(std::count_if(db.myAdo.begin(), db.myAdo.end(),
                            [](const auto& r) { return r.TypeID == FunctionSection; }),
              15);
    EXPECT_TRUE(window->isVisible());

    // Once the window is destroyed, the rows come from the image again, under the built-in
    // caption.
    window.reset();
    BuildReportFromWindows(db, &mainWindow);
    ASSERT_NE(RowOf(db, "Squelch level"), nullptr) << "a closed window is read from the image";
    EXPECT_EQ(RowOf(db, "Squelch level")->AValue, "7");
}

TEST(ReportWindows, ReportCommandsAreInTheMenuAndTheWindowTable) {
    QMenuBar bar;
    BuildMainMenu(bar);
    const auto* exportPdf = bar.findChild<QAction*>(QStringLiteral("miExportPdf"));
    ASSERT_NE(exportPdf, nullptr);
    // The action is found by its object name and must carry the export command's number in its
    // "tag" property.
    EXPECT_EQ(exportPdf->property("tag").toInt(), CmdExportPdf);
    const TfWindows windows = DefaultWindows();
    EXPECT_TRUE(windows.Print && windows.PrintPreview && windows.ExportPdf);
}

TEST(ReportPdf, TwoChannelImageGivesCaptionsAndValuesOnTheirPages) {
    TempDir dir;
    TfMaindb db(dir.Dir());
    OpenTwoChannels(db);
    const std::string pdf = dir.Path("report.pdf");

    // A two-channel image should give two pages: the settings first, then the channels.
    ASSERT_TRUE(WriteReportPdf(db, pdf).has_value());

    const QString first = PageText(pdf, 1);
    for (const char* text :
         {"KX-40", "Model Type", "Frequency[MHz]", "400 - 470MHz", "Serial Number", "KX40 0001",
          "Function Setting", "Squelch level", "VOX Gain Level", "Clew Voice"}) {
        EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text << "\n" << first.toStdString();
    }
    // Channel captions must stay off the settings page, and setting captions off the channel page.
    EXPECT_FALSE(first.contains(QStringLiteral("Channel No.")));

    const QString second = PageText(pdf, 2);
    const QString channelTitle = QString::fromStdString(db.Language.Channel + db.Language.Info);
    for (const QString& text :
         {channelTitle, QStringLiteral("Channel No.1"), QStringLiteral("Channel No.2"),
          QStringLiteral("446.00625"), QStringLiteral("400.12500"), QStringLiteral("D754I"),
          QStringLiteral("Serial Number")}) {
        EXPECT_TRUE(second.contains(text)) << text.toStdString() << "\n" << second.toStdString();
    }
    EXPECT_FALSE(second.contains(QStringLiteral("Squelch level")));
    // A page past the end gives empty text, whether pdftotext prints nothing or fails.
    EXPECT_TRUE(PageText(pdf, 3).isEmpty()) << "two sections, two pages";
}

TEST(ReportPdf, UnwritableTargetIsReportedAndLeavesNoFile) {
    TempDir dir;
    TfMaindb db(dir.Dir());
    StartUp(db);
    // The parent directory does not exist. The write must fail, name the path in its Reason, and
    // create no directory.
    const auto written = WriteReportPdf(db, dir.Path("missing/report.pdf"));
    ASSERT_FALSE(written.has_value());
    EXPECT_NE(written.error().Reason.find("missing/report.pdf"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("missing")));
}

TEST(ReportPreview, ItsPrintOffersThePageOnShowAndItsButtonExportsAPdf) {
    TempDir dir;
    TfMaindb db(dir.Dir());
    OpenTwoChannels(db);
    QWidget mainWindow;
    mainWindow.show();
    const std::string pdf = dir.Path("preview.pdf");
    bool offersCurrentPage = false;
    // This timer fires inside PreviewReport's modal loop. Each click there that opens another
    // modal dialog is preceded by its own timer, so that handler runs inside the new dialog's
    // loop. Locals captured by reference stay valid because PreviewReport blocks until the preview
    // is rejected. An ASSERT inside a lambda returns only from that lambda.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        auto* tools = preview->findChild<QToolBar*>();
        auto* exportPdf = preview->findChild<QAction*>(QStringLiteral("actExportPdf"));
        ASSERT_NE(exportPdf, nullptr);
        QTimer::singleShot(0, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr);
            files->selectFile(QString::fromStdString(pdf));
            static_cast<QDialog*>(files)->accept();
        });
        QTest::mouseClick(tools->widgetForAction(exportPdf), Qt::LeftButton);

        // The print action is taken to be the toolbar action just before the export action.
        QAction* print = tools->actions().at(tools->actions().indexOf(exportPdf) - 1);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Records whether the print dialog offers the current-page option, then rejects it so
            // nothing is printed.
            offersCurrentPage = dialog->testOption(QAbstractPrintDialog::PrintCurrentPage);
            dialog->reject();
        });
        QTest::mouseClick(tools->widgetForAction(print), Qt::LeftButton);
        preview->reject();
    });
    PreviewReport(db, &mainWindow);
    EXPECT_TRUE(offersCurrentPage);
    // The exported file must hold the channel section on its second page.
    EXPECT_TRUE(PageText(pdf, 2).contains(QStringLiteral("Channel No.2")));
}

namespace {

// The mean width of the dark runs along the pixel rows of `band`: the
// thickness of the strokes of the text in it.
double StrokeWidth(const QImage& page, const QRect& band) {
    // Counts dark pixels (gray below 128) and the runs they form along each row. A row reading two
    // dark, gap, six dark gives 8 / 2 = 4. With no ink the result is 0 rather than a division by
    // zero.
    int dark = 0;
    int runs = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        bool inRun = false;
        for (int x = band.left(); x <= band.right(); ++x) {
            const bool ink = qGray(page.pixel(x, y)) < 128;
            dark += ink;
            runs += ink && !inRun;
            inRun = ink;
        }
    }
    return runs ? double(dark) / runs : 0;
}

} // namespace

TEST(ReportPreview, BoldCaptionsShowBold) {
    TempDir dir;
    TfMaindb db(dir.Dir());
    StartUp(db);
    QWidget mainWindow;
    mainWindow.show();
    double bold = 0;
    double regular = 0;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        // After the resize, the short wait lets the preview repaint at the new size before the
        // grab.
        preview->resize(1000, 1000);
        QTest::qWait(50);
        auto* view = preview->findChild<QPrintPreviewWidget*>();
        const QImage shot = view->grab().toImage();
        // The page is the white area; the report draws from its margins, in
        // report pixels at 100 %.
        QRect page;
        // The page is the bounding box of pure white pixels, so any white outside the page would
        // enlarge it.
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (shot.pixel(x, y) == qRgb(255, 255, 255)) {
                    page |= QRect(x, y, 1, 1);
                }
            }
        }
        const QPoint origin = page.topLeft() + QPoint(38, 8);
        // The bold captions and values of the page header, and the regular
        // rows of the function settings under their group title.
        bold = StrokeWidth(shot, QRect(origin + QPoint(0, 68), QSize(680, 56)));
        regular = StrokeWidth(shot, QRect(origin + QPoint(0, 193), QSize(680, 100)));
        preview->reject();
    });
    PreviewReport(db, &mainWindow);
    // Bold strokes must be more than 25 % thicker than regular ones.
    EXPECT_GT(bold, regular * 1.25) << bold << " against " << regular;
}
