/*
 * Runs the program with Chinese as its default language and checks that every text it adds to a
 * CSV import or a paste is Chinese. Each case writes a SysInfo.Ini with DefaultLanguage=1 and
 * copies Chinese.Ini into a temp folder. Expected texts are read from Chinese.Ini through IniFile
 * and filled with FillText. Stray Latin words are whatever EnglishWords finds that is neither a
 * word of the file nor a unit. Import works the File menu with mouse clicks while a zero-delay
 * timer drives the modal preview; the paste test uses Shift+Insert on the grid, and the last test
 * checks Qt's own file dialog after UseQtLocale.
 */
#include "EnglishWords.h"
#include "Hand.h"
#include "ScriptedMessages.h"
#include "ShellFakes.h"
#include "TempDir.h"
#include "app/CsvPreview.h"
#include "app/MainFrm.h"
#include "app/Maindb.h"
#include "app/SystemDesktop.h"
#include "editors/ChInfo.h"
#include "editors/ChannelCsv.h"
#include "lang/IniFile.h"
#include "lang/ProgramTexts.h"
#include "lang/QtLocale.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>

// A Chinese user imports and pastes channel plans: every word the program adds
// to what the file holds is Chinese.

namespace {

// File names are appended to this directly, so the directory must end with a path separator.
const std::string LangDir = KX40_LANG_DIR;

// Latin words that a Chinese text keeps: the file's own (its column names and
// the words a cell may hold) and the units. Single letters are no words.
const std::set<QString>& FileWords() {
    // Built once, on the first call, and adds every CSV column name to the fixed list, so a column
    // heading quoted in a message is not flagged.
    static const std::set<QString> words = [] {
        std::set<QString> all{"FM",   "NFM",  "DMR",  "AM",  "MHz", "Hz", "CTCSS", "DCS", "DTCS",
                              "TSQL", "Tone", "High", "Low", "Yes", "No", "split", "off"};
        for (const std::string_view column : ChannelCsvColumns()) {
            all.insert(QString::fromUtf8(column.data(), qsizetype(column.size())));
        }
        return all;
    }();
    return words;
}

// The Latin words of `text` that are neither the file's nor inside a cell
// quoted “so”.
QStringList CsvEnglishWords(QString text) {
    // Each “…” span is removed on its own, so text such as X “Repeater” Y “Low Power” Z becomes X
    // Y Z before the check.
    text.remove(QRegularExpression(QStringLiteral("“[^”]*”")));
    QStringList found;
    for (const std::string& word : EnglishWords(text.toStdString())) {
        if (!FileWords().contains(QString::fromStdString(word))) {
            found << QString::fromStdString(word);
        }
    }
    return found;
}

// The argument is evaluated up to three times, so it must have no side effects; a failure message
// lists the stray words and then the whole text.
#define EXPECT_CHINESE(text)                                                                       \
    EXPECT_TRUE(CsvEnglishWords(text).isEmpty())                                                   \
        << CsvEnglishWords(text).join(QLatin1Char(' ')).toStdString()                              \
        << " in: " << QString(text).toStdString()

class CsvInChineseTest : public ::testing::Test {
protected:
    // messages is built from *db, so db has to exist first, which is why both are created here.
    // The window is shown and active before any test body runs.
    CsvInChineseTest() {
        dir.Write("SysInfo.Ini", "[SysInfo]\nLanguage=English|Chinese\nDefaultLanguage=1\n");
        std::filesystem::copy_file(LangDir + "Chinese.Ini", dir.Path("Chinese.Ini"));
        db = std::make_unique<TfMaindb>(dir.Dir());
        messages = std::make_unique<ScriptedMessages>(*db);
        auto fake = std::make_unique<FakeDesktop>();
        desktop = fake.get();
        frm = std::make_unique<TfMainFrm>(*db, LiveEditors(log), std::move(fake));
        frm->resize(1200, 800);
        frm->show();
        frm->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    }

    // Reads a key of the [Texts] section of Chinese.Ini and fills its placeholders with args, for
    // example CsvLine with {"3", reason}.
    std::string Chinese(const char* key, const std::vector<std::string>& args = {}) const {
        return FillText(chinese.ReadString("Texts", key, ""), args);
    }

    // File > Import CSV... with the mouse, the file dialog answering `file`;
    // `act` drives the preview, which is cancelled if it is still open.
    void Import(const std::string& file, const std::function<void(TfCsvPreview&)>& act) {
        desktop->openReply = QString::fromStdString(file);
        QTimer::singleShot(0, [&] {
            // A message box refusing the file is also modal, but qobject_cast gives null for it,
            // so act is not called then.
            if (auto* preview = qobject_cast<TfCsvPreview*>(QApplication::activeModalWidget())) {
                act(*preview);
                if (preview->isVisible()) {
                    preview->reject();
                }
            }
        });
        auto* menu = frm->findChild<QMenu*>(QStringLiteral("mFile"));
        // Clicks the File title in the menu bar and then the Import CSV entry at its place in the
        // menu, as a user does; the menu must be showing before the second click.
        QTest::mouseClick(frm->menuBar(), Qt::LeftButton, {},
                          frm->menuBar()->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(menu->isVisible());
        auto* entry = frm->findChild<QAction*>(QStringLiteral("miImportCsv"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        hand::Settle();
    }

    static QString Note(const TfCsvPreview& preview, int row) {
        return preview.gvRows->item(row, TfCsvPreview::ColNote)->text();
    }

    TempDir dir;
    // Loaded on its own from the language folder and used only to build the expected texts.
    IniFile chinese = IniFile::Load(LangDir + "Chinese.Ini");
    std::unique_ptr<TfMaindb> db;
    std::unique_ptr<ScriptedMessages> messages;
    CallLog log;
    FakeDesktop* desktop = nullptr;
    std::unique_ptr<TfMainFrm> frm;
};

} // namespace

TEST_F(CsvInChineseTest, ThePreviewSaysEverythingInChinese) {
    bool previewed = false;
    Import(KX40_TEST_DATA "/csv/every_problem_from0.csv", [&](TfCsvPreview& preview) {
        previewed = true;
        // The file counts Location from 0; strict mode shows the notice on the first line of the
        // summary and the counts on the second.
        ASSERT_EQ(preview.gvRows->rowCount(), 21);
        const QStringList strict = preview.lbSummary->text().split(QLatin1Char('\n'));
        ASSERT_EQ(strict.size(), 2);
        EXPECT_EQ(strict[0].toStdString(), Chinese("CsvLocationFromZero"));
        EXPECT_CHINESE(strict[1]);
        // The label must be at least as tall as its text needs at its current width.
        EXPECT_GE(preview.lbSummary->height(),
                  preview.lbSummary->heightForWidth(preview.lbSummary->width()))
            << "the summary is cut off";
        // Both reasons of the airband row, run on as Chinese writes sentences.
        EXPECT_EQ(Note(preview, 4).toStdString(),
                  Chinese("CsvBadMode", {"AM"}) +
                      Chinese("CsvTypedOutsideLimits", {Chinese("CsvFrequencyWord"), "118.300000",
                                                        "300.00000", "650.00000"}));
        for (int row = 0; row < preview.gvRows->rowCount(); ++row) {
            EXPECT_CHINESE(Note(preview, row));
        }

        QTest::mouseClick(preview.rbFit, Qt::LeftButton, {},
                          QPoint(20, preview.rbFit->height() / 2));
        ASSERT_TRUE(preview.rbFit->isChecked());
        // Leave out the first row, as a user does who wants it elsewhere.
        QTableWidgetItem* tick = preview.gvRows->item(0, TfCsvPreview::ColTick);
        QTest::mouseClick(preview.gvRows->viewport(), Qt::LeftButton, {},
                          preview.gvRows->visualItemRect(tick).center());
        // Unticking row 0 in fit mode gives it the left-out note.
        EXPECT_EQ(Note(preview, 0).toStdString(), Chinese("CsvLeftOut"));
        EXPECT_CHINESE(preview.lbSummary->text());
        EXPECT_TRUE(preview.lbSummary->text().contains(QStringLiteral("DMR")));
        for (int row = 0; row < preview.gvRows->rowCount(); ++row) {
            // Every row has either a channel or a note saying why it has none.
            EXPECT_FALSE(Note(preview, row).isEmpty() &&
                         preview.gvRows->item(row, TfCsvPreview::ColChannel)->text().isEmpty())
                << "row " << row << " fills no channel and says not why";
            EXPECT_CHINESE(Note(preview, row));
        }
        QTest::mouseClick(preview.btnOk, Qt::LeftButton);
    });
    // False if no preview was reached, so act never ran.
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(db->All.Modified);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(CsvInChineseTest, AFileThatIsNoPlanIsRefusedInChinese) {
    dir.Write("open.csv", "Location,Name,Frequency\n1,\"Call,446.1\n");
    for (const std::string& file :
         {std::string(KX40_TEST_DATA "/csv/header_only.csv"), dir.Path("open.csv")}) {
        // Any preview at all is a failure, since both files must be refused with a message.
        Import(file, [](TfCsvPreview&) { ADD_FAILURE() << "a preview of no rows"; });
    }
    ASSERT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(messages->shown[0].Text,
              KX40_TEST_DATA "/csv/header_only.csv:\n" + Chinese("CsvNoRows"));
    EXPECT_EQ(messages->shown[1].Text,
              dir.Path("open.csv") + ":\n" + Chinese("CsvQuoteNotClosed", {"2"}));
}

TEST_F(CsvInChineseTest, APasteIntoTheGridSaysItsReasonsInChinese) {
    auto* grid = dynamic_cast<TfChInfo*>(frm->ChildWindow(EditorKind::ChannelGrid)->widget());
    ASSERT_NE(grid, nullptr);
    QGuiApplication::clipboard()->setText(
        QStringLiteral("1\tAir\t118.3\n2\tRepeater\t446.1\t\t\tTSQL-R\t88.5\n"));
    hand::ClickCell(*grid->Grid(), 14, 0); // the number of channel 15 chooses its row
    // Shift+Insert pastes the clipboard at the current cell.
    hand::Press(Qt::Key_Insert, Qt::ShiftModifier);
    ASSERT_EQ(messages->shown.size(), 1u);
    const std::string refused = messages->shown[0].Text;
    EXPECT_EQ(refused.substr(0, refused.find('\n')),
              Chinese("CsvLine",
                      {"1", Chinese("CsvTypedOutsideLimits", {Chinese("CsvFrequencyWord"), "118.3",
                                                              "300.00000", "650.00000"})}));
    EXPECT_CHINESE(QString::fromStdString(refused));
    EXPECT_TRUE(grid->Grid()->item(14, 1)->text().isEmpty());

    // Three rows from channel 15: the third finds no channel, the first is
    // moved onto the raster.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("1\tA\t446.003\n2\tB\t446.1\n3\tC\t446.2\n"));
    // The current cell is still row 14, that is channel 15.
    hand::Press(Qt::Key_Insert, Qt::ShiftModifier);
    ASSERT_EQ(messages->shown.size(), 2u);
    const std::string told = messages->shown[1].Text;
    EXPECT_CHINESE(QString::fromStdString(told));
    EXPECT_NE(
        told.find(Chinese("CsvLine", {"3", Chinese("CsvSkipped", {Chinese("CsvNoChannelLeft")})})),
        std::string::npos)
        << told;
    EXPECT_EQ(grid->Grid()->item(15, 1)->text(), "446.10000");
}

// Qt's file dialog names the types of files and folders in Chinese too.
TEST(FileDialogInChinese, FileTypesAndFoldersAreNamedInChinese) {
    TempDir dir;
    dir.Write("SysInfo.Ini", "[SysInfo]\nLanguage=English|Chinese\nDefaultLanguage=1\n");
    std::filesystem::copy_file(LangDir + "Chinese.Ini", dir.Path("Chinese.Ini"));
    std::filesystem::create_directory(dir.Path("plans"));
    dir.Write("plan.csv", "Location,Frequency\n1,446.00625\n");
    TfMaindb db(dir.Dir());
    db.All.LastFolder = dir.Dir();
    // Switches Qt's own translations, such as the file dialog's, to the program's Chinese texts.
    UseQtLocale(db.Texts);
    TfMainFrm frm(db, TfWindows{}, std::make_unique<SystemDesktop>());
    frm.resize(1200, 800);
    frm.show();
    frm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));

    QStringList types;
    auto* menu = frm.findChild<QMenu*>(QStringLiteral("mFile"));
    QTest::mouseClick(frm.menuBar(), Qt::LeftButton, {},
                      frm.menuBar()->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(menu->isVisible());
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        // The folder is listed by a thread of its own.
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
        for (int row = 0; row < 2; ++row) {
            // Column 2 of the dialog's file system model is the Type column.
            types << view->model()->index(row, 2, view->rootIndex()).data().toString();
        }
        dialog->reject();
    });
    auto* entry = frm.findChild<QAction*>(QStringLiteral("miImportCsv"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    // Put back before any ASSERT below can return early, so the rest of the run is not left with
    // Chinese Qt texts.
    UseQtLocale(BuiltInTexts());

    // One row for the plans folder and one for plan.csv.
    ASSERT_EQ(types.size(), 2);
    EXPECT_TRUE(types.contains(QStringLiteral("文件夹"))) << types.join(' ').toStdString();
    // Abbreviations such as "CSV" stay as they are; words do not.
    static const QRegularExpression word(QStringLiteral("[A-Za-z][a-z]+"));
    for (const QString& type : types) {
        EXPECT_FALSE(word.match(type).hasMatch()) << type.toStdString();
    }
}
