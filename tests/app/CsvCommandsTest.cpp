/*
 * Tests the File menu's CSV import and export on a main frame built with a fake desktop and fake
 * child windows. The fixture replaces the message box with a recorder that keeps "caption|text"
 * and answers 1. The fake desktop's open and save replies answer the file dialogs. An import opens
 * a modal preview, and ImportWithPreview queues a zero-delay timer so that its callback works that
 * preview. The tests check strict and fit modes, what OK and Cancel do to the image, Modified and
 * undo, refusals that show no preview, and the exported text; the last test uses the system's real
 * file dialog.
 */
#include "ShellFakes.h"
#include "app/CsvPreview.h"
#include "app/MainFrm.h"
#include "app/MainMenu.h"
#include "app/Maindb.h"
#include "app/SystemDesktop.h"
#include "radio/RadioImage.h"

#include "TempDir.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

namespace {

class CsvCommandsTest : public ::testing::Test {
protected:
    // The window log is cleared after show, so each test sees only the calls its own command made.
    void SetUp() override {
        // Every message is recorded as caption, a bar, then the text, and is answered with 1;
        // tests that expect no message check that shown is empty.
        db.MessageBox = [this](const std::string& caption, const std::string& text, int) {
            shown.push_back(caption + "|" + text);
            return 1;
        };
        // The raw pointer is taken before the unique_ptr moves into the frame, which then owns the
        // desktop.
        auto fake = std::make_unique<FakeDesktop>();
        desktop = fake.get();
        frm = std::make_unique<TfMainFrm>(db, FakeWindows(log), std::move(fake));
        frm->show();
        log.clear();
    }
    // Reads one byte of the image by absolute offset, such as RadioImage::ChannelOffset(16) + 1.
    std::uint8_t Byte(std::size_t offset) const { return db.All.Image[offset]; }

    // File > Import CSV... on `file`; `act` drives the preview as a user does.
    // A preview still open afterwards is cancelled, so a failed step cannot
    // leave the test waiting.
    void ImportWithPreview(const std::string& file, std::function<void(TfCsvPreview&)> act) {
        desktop->openReply = QString::fromStdString(file);
        bool previewed = false;
        // When the command runs the preview modally, this zero-delay timer fires inside the
        // preview's event loop, while previewed and act are still in scope.
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<TfCsvPreview*>(QApplication::activeModalWidget());
            if (preview) {
                previewed = true;
                act(*preview);
                if (preview->isVisible()) {
                    preview->reject();
                }
            }
        });
        // trigger() returns only after the preview has closed, through OK, Cancel or the reject
        // below.
        frm->findChild<QAction*>(QStringLiteral("miImportCsv"))->trigger();
        // Stays false when the command showed no preview, for example when the file was refused
        // with a message.
        EXPECT_TRUE(previewed);
    }
    static void ClickTick(TfCsvPreview& preview, int row) {
        QTableWidgetItem* tick = preview.gvRows->item(row, TfCsvPreview::ColTick);
        // The row is scrolled into view first, because a row off screen lies outside the viewport
        // and the click would miss it.
        preview.gvRows->scrollToItem(tick);
        QTest::mouseClick(preview.gvRows->viewport(), Qt::LeftButton, {},
                          preview.gvRows->visualItemRect(tick).center());
    }
    static std::string Cell(TfCsvPreview& preview, int row, int column) {
        return preview.gvRows->item(row, column)->text().toStdString();
    }

    // The member order matters: db is built from dir's folder, and frm, declared last, is
    // destroyed first while db and log still exist.
    TempDir dir;
    TfMaindb db{dir.Dir()};
    CallLog log;
    std::vector<std::string> shown;
    FakeDesktop* desktop = nullptr;
    std::unique_ptr<TfMainFrm> frm;
};

} // namespace

TEST_F(CsvCommandsTest, FileMenuOffersImportAndExport) {
    for (const auto& [name, command] :
         {std::pair{"miImportCsv", CmdImportCsv}, std::pair{"miExportCsv", CmdExportCsv}}) {
        // Each action is found by its object name and must carry its command number in its "tag"
        // property and be visible.
        const QAction* action = frm->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->property("tag").toInt(), command);
        EXPECT_TRUE(action->isVisible());
    }
}

// Strict mode refuses the mixed plan. Fit mode enables OK and fills channels in row order: of 27
// rows, 16 usable ones take channels 1 to 16 and the rest are skipped with a note.
TEST_F(CsvCommandsTest, PreviewInFitModeTakesTheTickedRowsOnOk) {
    const std::string plan = KX40_TEST_DATA "/csv/mixed_plan.csv";
    const ImageBytes before = db.All.Image;
    ImportWithPreview(plan, [&](TfCsvPreview& preview) {
        // Strict first: the file is refused and the way out is named.
        EXPECT_TRUE(preview.rbStrict->isChecked());
        EXPECT_FALSE(preview.btnOk->isEnabled());
        EXPECT_TRUE(preview.lbFitHint->isVisible());
        EXPECT_EQ(preview.lbSummary->text().toStdString(), "No channel imported: 21 errors");
        EXPECT_EQ(Cell(preview, 4, TfCsvPreview::ColNote),
                  "the Mode \"DMR\" is not one this radio has (FM or NFM).");

        // On its label, where a user clicks.
        QTest::mouseClick(preview.rbFit, Qt::LeftButton, {},
                          QPoint(40, preview.rbFit->height() / 2));
        ASSERT_TRUE(preview.rbFit->isChecked());
        EXPECT_TRUE(preview.btnOk->isEnabled());
        EXPECT_FALSE(preview.lbFitHint->isVisible());
        ASSERT_EQ(preview.gvRows->rowCount(), 27);
        EXPECT_EQ(Cell(preview, 2, TfCsvPreview::ColChannel), "1");
        EXPECT_EQ(Cell(preview, 2, TfCsvPreview::ColName), "UHF CALL");
        EXPECT_EQ(Cell(preview, 4, TfCsvPreview::ColChannel), "");
        EXPECT_EQ(Cell(preview, 26, TfCsvPreview::ColNote), "no channel is left for it.");
        EXPECT_EQ(preview.windowTitle(), "Import CSV - mixed_plan.csv");

        // A VHF row cannot be ticked; the 17th usable row waits for room.
        ClickTick(preview, 0);
        EXPECT_EQ(preview.gvRows->item(0, 0)->checkState(), Qt::Unchecked);
        ClickTick(preview, 26);
        EXPECT_EQ(preview.gvRows->item(26, 0)->checkState(), Qt::Unchecked);
        // Leaving out UHF CALL shifts every later usable row up one channel: row 3 takes channel
        // 1, and row 26 can now take channel 16.
        ClickTick(preview, 2); // leave out UHF CALL
        EXPECT_EQ(preview.gvRows->item(2, 0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(Cell(preview, 3, TfCsvPreview::ColChannel), "1");
        ClickTick(preview, 26);
        EXPECT_EQ(preview.gvRows->item(26, 0)->checkState(), Qt::Checked);
        EXPECT_EQ(Cell(preview, 26, TfCsvPreview::ColChannel), "16");
        // The keyboard ticks too: Space on the selected row.
        preview.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
        preview.gvRows->setFocus();
        preview.gvRows->setCurrentCell(27 - 1, TfCsvPreview::ColTick);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(preview.gvRows->item(26, 0)->checkState(), Qt::Unchecked);
        // The second Space ticks the row again. 16 imported plus 11 skipped accounts for all 27
        // rows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(preview.lbSummary->text().toStdString(),
                  "16 channels imported, 11 rows skipped: 3 outside 300\u2013650 MHz, 1 DMR, "
                  "1 DN, 1 AM, 1 USB, 1 reverse squelch, 1 unusable tone, 2 left out");
        // Nothing reaches the image or the Modified flag until OK.
        EXPECT_FALSE(db.All.Modified);
        QTest::mouseClick(preview.btnOk, Qt::LeftButton);
    });
    // ChannelOffset gives the absolute offset of a channel's first byte in the image.
    const std::size_t ch1 = RadioImage::ChannelOffset(1);
    const std::size_t ch16 = RadioImage::ChannelOffset(16);
    EXPECT_EQ(Byte(ch1 + 2), 0x21);  // 442.1: K1ABC R moved up
    EXPECT_EQ(Byte(ch16 + 1), 0x50); // 433.65, the last row
    EXPECT_EQ(Byte(ch16 + 2), 0x36);
    EXPECT_TRUE(db.All.Modified);
    // The grid's edit was finished before the preview opened, and a new grid was built after OK,
    // in that order.
    EXPECT_EQ(log, (CallLog{"grid.finish", "grid.new"}));
    EXPECT_TRUE(shown.empty());

    // The whole import is one step.
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(db.All.Image, before);
    EXPECT_FALSE(db.All.Modified);
}

// Location 0 maps to channel 1, so row 0 fills channel 1. Unticking row 5 drops the count from 16
// to 15. Cancel leaves the image and the flag as they were, and the grid only had its edit
// finished.
TEST_F(CsvCommandsTest, CancelInThePreviewChangesNothing) {
    const ImageBytes before = db.All.Image;
    ImportWithPreview(KX40_TEST_DATA "/csv/pmr446_from0.csv", [&](TfCsvPreview& preview) {
        EXPECT_TRUE(preview.btnOk->isEnabled());
        EXPECT_EQ(preview.lbSummary->text().toStdString(),
                  "Location counts from 0 in this file: each row goes to the channel one higher "
                  "(Location 0 is channel 1).\n16 channels imported");
        EXPECT_EQ(Cell(preview, 0, TfCsvPreview::ColChannel), "1");
        ClickTick(preview, 5);
        EXPECT_TRUE(preview.lbSummary->text().endsWith(
            QStringLiteral("\n15 channels imported, 1 row skipped: 1 left out")))
            << preview.lbSummary->text().toStdString();
        QTest::mouseClick(preview.btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(db.All.Image, before);
    EXPECT_FALSE(db.All.Modified);
    EXPECT_EQ(log, CallLog{"grid.finish"});
}

TEST_F(CsvCommandsTest, AFileThatIsNoPlanSaysWhyWithoutAPreview) {
    const ImageBytes before = db.All.Image;
    // A header-only CSV and a binary plan file are each refused with one message and no preview.
    // RunCommand is called directly, so no timer is needed.
    for (const std::string file :
         {KX40_TEST_DATA "/csv/header_only.csv", KX40_TEST_DATA "/kx40_two_channels.dat"}) {
        desktop->openReply = QString::fromStdString(file);
        frm->RunCommand(CmdImportCsv);
    }
    ASSERT_EQ(shown.size(), 2u);
    // The caption is the Confirmation text, and the message names the file path and then the
    // reason after a newline.
    EXPECT_EQ(shown[0], db.Language.Confirmation + "|" + KX40_TEST_DATA +
                            "/csv/header_only.csv:\nThe file holds no channel rows, only its "
                            "header.");
    EXPECT_EQ(db.All.Image, before);
    EXPECT_FALSE(db.All.Modified);

    // With an empty open reply, the command shows no further message.
    desktop->openReply.clear();
    frm->RunCommand(CmdImportCsv);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(CsvCommandsTest, ExportWritesThePlanAndAddsTheSuffix) {
    RadioImage image(db.All.Image);
    const std::uint8_t record[] = {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44,
                                   0x70, 0x06, 0x23, 0x80, 0xEB, 0xFF, 0xFF, 0xFF};
    // The 16-byte record goes into channel 1 through a RadioImage on the image bytes; the expected
    // line below is what export writes for it.
    std::copy(std::begin(record), std::end(record), image.Channel(1).begin());
    // The reply has no suffix, so export must add ".csv", and dir.Read looks for plan.csv.
    desktop->saveReply = QString::fromStdString(dir.Path("plan"));
    frm->RunCommand(CmdExportCsv);
    const std::string csv = dir.Read("plan.csv");
    EXPECT_EQ(csv.substr(0, 9), "Location,");
    EXPECT_NE(csv.find("\n1,,446.006250,,0.000000,Cross,88.5,67.0,023,NN,023,DTCS->Tone,FM,6.25,"
                       ",5.0W,,,,,,No,No,No\n"),
              std::string::npos)
        << csv;
    EXPECT_TRUE(shown.empty());
}

// Uses the real system file dialog, opened in the temp folder through LastFolder. The timer types
// "plan" into the focused field and presses Return, and the file must then exist as plan.csv and
// not as plan.dat.
TEST(CsvFileDialogs, ANameTypedWithoutSuffixBecomesACsvFile) {
    TempDir dir;
    TfMaindb db(dir.Dir());
    db.All.LastFolder = dir.Dir();
    TfMainFrm frm(db, TfWindows{}, std::make_unique<SystemDesktop>());
    frm.show();
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("plan"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    frm.findChild<QAction*>(QStringLiteral("miExportCsv"))->trigger();
    EXPECT_TRUE(std::filesystem::exists(dir.Path("plan.csv")));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("plan.dat")));
}
