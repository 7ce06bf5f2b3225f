/*
 * Builds the program's windows and runs the program against the shipped language files. Each
 * window comes from LanguageWindows() with a fresh TfMaindb over a temp folder. Its child objects
 * are walked, and TextKeys turns each one into the keys its shown words need; those keys are then
 * looked up without case in both files. Other tests copy the shipped files into a temp folder,
 * start TfMainFrm, drive it with keys and a scripted dialog, and compare the messages
 * ScriptedMessages records with texts filled from the Chinese file.
 */
#include "app/MainFrm.h"
#include "app/Maindb.h"
#include "app/SystemDesktop.h"
#include "app/Windows.h"
#include "lang/IniFile.h"
#include "lang/ItemTags.h"
#include "lang/Language.h"
#include "lang/ProgramTexts.h"
#include "lang/SetLanguage.h"
#include "lang/TranslateForm.h"
#include "link/PortOpenError.h"

#include "EnglishWords.h"
#include "Hand.h"
#include "LanguageWindows.h"
#include "ScriptedMessages.h"
#include "ShellFakes.h"
#include "TempDir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

// The language files shipped with the program: the message texts and the
// program's own texts are complete, every text a window shows has its key in
// both files, and every key of a window's section names that window or one of
// its controls.

namespace {

// Paths are formed by plain concatenation with the file name, so this directory must end in a
// separator.
const std::string LangDir = KX40_LANG_DIR;

// The file is loaded anew on each call. A failed load is recorded as a failure, but the object is
// still returned, so the test goes on with defaults.
IniFile Shipped(const char* language) {
    IniFile ini = IniFile::Load(LangDir + language + ".Ini");
    EXPECT_EQ(ini.LoadError(), "");
    return ini;
}

// Keys are kept as spelled, so two spellings of one key stay two entries here.
std::set<std::string> KeysOf(const IniFile& ini, const std::string& section) {
    std::set<std::string> keys;
    for (const auto& item : ini.Items(section)) {
        keys.insert(item.first);
    }
    return keys;
}

// The window sections of a language file; each must have its window above.
std::vector<std::string> FormSections(const char* language) {
    // The list is sorted so that the two files compare equal whatever order their sections are in.
    // A section without a window is reported but still returned, so the comparison shows it too.
    std::vector<std::string> sections;
    for (const std::string& section : Shipped(language).Sections()) {
        if (section == "Language" || section == ProgramTextsSection) {
            continue;
        }
        EXPECT_TRUE(LanguageWindows().count(section))
            << language << ".Ini: add the window of [" << section << "] to LanguageWindows()";
        sections.push_back(section);
    }
    std::sort(sections.begin(), sections.end());
    return sections;
}

// Both files must carry exactly the keys of LanguageKeys. The Chinese file must equal the built-in
// texts member by member. The English texts must hold no byte at or below zero; where char is
// signed, this rules out both NUL and any non-ASCII byte.
TEST(LanguageFiles, MessageTextsAreComplete) {
    std::set<std::string> all;
    for (const auto& entry : LanguageKeys) {
        all.emplace(entry.first);
    }
    const IniFile english = Shipped("English");
    const IniFile chinese = Shipped("Chinese");
    EXPECT_EQ(KeysOf(english, "Language"), all);
    EXPECT_EQ(KeysOf(chinese, "Language"), all);
    TLanguage texts;
    const TLanguage builtIn;
    LoadLanguage(texts, LangDir, "Chinese");
    for (const auto& [key, member] : LanguageKeys) {
        EXPECT_EQ(texts.*member, builtIn.*member) << key;
    }
    // LoadLanguage replaces every member, so loading English into the same object leaves no
    // Chinese text behind.
    LoadLanguage(texts, LangDir, "English");
    for (const auto& [key, member] : LanguageKeys) {
        const std::string& text = texts.*member;
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c > 0; })) << key;
    }
}

// The %n placeholders of a text, in order of their numbers.
std::multiset<std::string> Placeholders(std::string_view text) {
    std::multiset<std::string> found;
    // Only one digit after '%' counts, so "%12" counts as "%1", and "%%1" also yields "%1" from
    // its second '%'.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') {
            found.insert(std::string(text.substr(i, 2)));
        }
    }
    return found;
}

// For each language, the Texts section must hold exactly the table's keys, and each translation
// must use the same placeholders as often as the English. A missing key reads as "" and so shows
// no placeholders.
TEST(LanguageFiles, ProgramTextsAreComplete) {
    std::set<std::string> all;
    for (const ProgramText& text : ProgramTextTable) {
        all.emplace(text.Key);
    }
    for (const char* language : {"English", "Chinese"}) {
        const IniFile ini = Shipped(language);
        EXPECT_EQ(KeysOf(ini, std::string(ProgramTextsSection)), all) << language;
        for (const ProgramText& text : ProgramTextTable) {
            EXPECT_EQ(Placeholders(ini.ReadString(ProgramTextsSection, text.Key, "")),
                      Placeholders(text.English))
                << language << ": " << text.Key;
        }
    }
}

// Texts that are the same in every language: port names, numbers, ratios.
bool IsData(const QString& text) {
    // Matches an optional COM prefix followed only by digits, blanks and . : / + -. So "COM3",
    // "1:2" and also "" count as data and need no key, while "No. - 1" does not.
    static const QRegularExpression data(QStringLiteral("^(COM)?[0-9 .:/+-]*$"));
    return data.match(text).hasMatch();
}

// The keys under which a language file can give the words a control shows
// when its window is built: its caption, or its items and headings as far as
// its tag lets them be translated. A control that shows words but has no name
// cannot be translated at all: it is reported as "?" and its text.
std::vector<std::string> TextKeys(const QObject& object) {
    const std::string name = object.objectName().toStdString();
    std::vector<std::pair<std::string, QString>> shown;
    const auto caption = [&](const QString& text) { shown.emplace_back(name + ".Caption", text); };
    const auto items = [&](ItemList kind, int count, int first, auto textOf) {
        // TranslatedItemCount, given the item kind, the control's tag and the count shown, limits
        // how many items get keys. Grid headings are numbered from 1, combo and list items from 0.
        const int n = TranslatedItemCount(kind, TagOf(object), true, count);
        for (int i = 0; i < n; ++i) {
            shown.emplace_back(name + "." + std::to_string(i + first), textOf(i));
        }
    };
    const auto* widget = qobject_cast<const QWidget*>(&object);
    const auto* tool = qobject_cast<const QToolButton*>(&object);
    const auto* action = qobject_cast<const QAction*>(&object);
    // isHidden alone is also true of a control that has merely never been shown; the explicit
    // show/hide flag limits the check to controls hidden on purpose.
    const bool hidden =
        widget && widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    if ((hidden && !qobject_cast<const QLabel*>(widget)) || (tool && tool->defaultAction()) ||
        (action && (action->menu() || action->isSeparator()))) {
        // Hidden controls show nothing (hidden labels lend their captions to
        // others); a tool button shows its action's text, a menu's action the
        // menu's title.
    } else if (const auto* label = qobject_cast<const QLabel*>(&object)) {
        caption(label->text());
    } else if (const auto* menu = qobject_cast<const QMenu*>(&object)) {
        caption(menu->title());
    } else if (action) {
        caption(action->text());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&object)) {
        caption(button->text());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&object)) {
        caption(group->title());
    } else if (const auto* grid = qobject_cast<const QTableWidget*>(&object)) {
        items(ItemList::GridHeadings, grid->columnCount(), 1, [&](int c) {
            const QTableWidgetItem* heading = grid->horizontalHeaderItem(c);
            return heading ? heading->text() : QString();
        });
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&object)) {
        items(ItemList::ComboBox, combo->count(), 0, [&](int i) { return combo->itemText(i); });
    } else if (const auto* list = qobject_cast<const QListWidget*>(&object)) {
        items(ItemList::ListBox, list->count(), 0, [&](int i) { return list->item(i)->text(); });
    }
    std::vector<std::string> keys;
    for (const auto& [key, text] : shown) {
        if (!IsData(text)) {
            keys.push_back(name.empty() ? "?" + text.toStdString() : key);
        }
    }
    return keys;
}

TEST(LanguageFiles, EveryWindowTextHasItsKeys) {
    // Keys match without regard to case, as every lookup does.
    const auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    const auto keysOf = [&](const char* language, const std::string& section) {
        std::set<std::string> keys;
        for (const std::string& key : KeysOf(Shipped(language), section)) {
            keys.insert(lower(key));
        }
        return keys;
    };
    for (const auto& [section, make] : LanguageWindows()) {
        TempDir tmp;
        TfMaindb db(tmp.Dir());
        const std::unique_ptr<QWidget> form = make(db);
        std::vector<std::string> needed;
        // The About box takes the application's title when it shows.
        if (!form->windowTitle().isEmpty()) {
            needed.push_back(section + ".Caption");
        }
        // findChildren is recursive and returns every QObject, actions and layouts included;
        // TextKeys gives nothing for kinds it does not handle.
        for (const QObject* object : form->findChildren<QObject*>()) {
            // Parts of Qt's own widgets (a combo box's view, a line edit's
            // menu) are not the window's controls; a status bar shows data.
            if (object->objectName().startsWith(QLatin1String("qt_")) ||
                qobject_cast<const QStatusBar*>(object->parent())) {
                continue;
            }
            for (std::string& key : TextKeys(*object)) {
                needed.push_back(std::move(key));
            }
        }
        const auto english = keysOf("English", section);
        const auto chinese = keysOf("Chinese", section);
        // Every needed key must be in both files, and a missing key is reported once for each file
        // that lacks it.
        for (const std::string& key : needed) {
            EXPECT_TRUE(english.count(lower(key)))
                << "English.Ini [" << section << "] lacks " << key;
            EXPECT_TRUE(chinese.count(lower(key)))
                << "Chinese.Ini [" << section << "] lacks " << key;
        }
    }
}

// Only the shipped SysInfo.Ini and the two language files are copied, so the database starts as on
// a first run, in English. ChooseLanguage then shows its dialog and the queued clicks pick
// Chinese. Message texts, program texts and the titles of windows built afterwards must all then
// come from the Chinese file.
TEST(LanguageFiles, AFirstStartIsEnglishAndChineseTranslatesTheEditors) {
    TempDir tmp;
    for (const char* file : {"SysInfo.Ini", "English.Ini", "Chinese.Ini"}) {
        std::filesystem::copy_file(LangDir + file, tmp.Path(file));
    }
    TfMaindb db(tmp.Dir());
    EXPECT_EQ(db.All.LanguageName, "English");
    EXPECT_EQ(db.Language.ExitProgram,
              Shipped("English").ReadString("Language", "ExitProgram", ""));

    // A zero-delay timer fires once ChooseLanguage's modal dialog runs its event loop. The ASSERTs
    // inside it return only from the lambda, not from the test.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("cbLanguage"));
        ASSERT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->itemText(0), "English");
        EXPECT_EQ(combo->itemText(1), "Chinese");
        // Key_Down moves the combo from its first item to the second, "Chinese".
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    ASSERT_TRUE(ChooseLanguage(db, nullptr));
    EXPECT_EQ(db.All.LanguageName, "Chinese");
    const IniFile chinese = Shipped("Chinese");
    EXPECT_EQ(db.Language.ExitProgram, chinese.ReadString("Language", "ExitProgram", ""));
    EXPECT_EQ(db.Texts(TextId::PreviewTitle), chinese.ReadString("Texts", "PreviewTitle", ""));
    for (const std::string section : {"fChInfo", "fBFunSet", "fInfoMsg", "fPassWord"}) {
        const std::unique_ptr<QWidget> form = LanguageWindows().at(section)(db);
        // Titles are compared after show(), in the state a user sees.
        form->show();
        EXPECT_EQ(form->windowTitle().toStdString(),
                  chinese.ReadString(section, section + ".Caption", ""));
    }
}

// A caption that ends in a blank must keep that blank. The status panel must read "Port: "
// followed directly by the port, and the tree item must read "No. -  1" with both blanks.
TEST(LanguageFiles, ShippedCaptionsKeepTheirBlanks) {
    TempDir tmp;
    std::filesystem::copy_file(LangDir + "English.Ini", tmp.Path("English.Ini"));
    TfMaindb db(tmp.Dir());
    db.All.LanguageName = "English";
    db.All.LanguageIndex = 1;
    TfMainFrm frm(db, TfWindows{}, std::make_unique<SystemDesktop>());
    frm.show();
    const QString port = frm.findChild<QLabel*>(QStringLiteral("MainBarPanel3"))->text();
    EXPECT_EQ(port, QString::fromStdString("Port: " + db.All.ComPort));
    const auto* tree = frm.findChild<QTreeWidget*>(QStringLiteral("cxQN7415"));
    EXPECT_EQ(tree->topLevelItem(0)->child(1)->child(0)->text(0), "No. -  1");
}

// Both files must list the same window sections with the same keys. Each window's objectName must
// equal its section. The part of every key before its first '.' must name the window or one of its
// children; a key with no '.' is taken whole.
TEST(LanguageFiles, FormSectionsNameTheirControls) {
    EXPECT_EQ(FormSections("English"), FormSections("Chinese"));
    for (const auto& section : FormSections("English")) {
        // Sections without a window were already reported by FormSections; skipping them here
        // keeps at() from throwing.
        if (!LanguageWindows().count(section)) {
            continue;
        }
        TempDir tmp;
        TfMaindb db(tmp.Dir());
        const std::unique_ptr<QWidget> form = LanguageWindows().at(section)(db);
        ASSERT_EQ(form->objectName().toStdString(), section);
        const auto keys = KeysOf(Shipped("English"), section);
        EXPECT_EQ(keys, KeysOf(Shipped("Chinese"), section)) << section;
        for (const std::string& key : keys) {
            const QString control = QString::fromStdString(key.substr(0, key.find('.')));
            EXPECT_TRUE(control == form->objectName() || form->findChild<QObject*>(control))
                << section << ": " << key;
        }
    }
}

} // namespace

namespace {

// The settings choose Chinese and map COM3 to a device path inside the temp folder that does not
// exist. Ctrl+R must show exactly one message: LPortError joined with the Chinese PortMissing
// text, filled with the port and the device.
TEST(LanguageFiles, AChineseUserReadsWhyThePortWillNotOpenInChinese) {
    TempDir tmp;
    const std::string device = tmp.Path("ttyUSB9");
    tmp.Write("SysInfo.Ini",
              "[SysInfo]\nLanguage=English|Chinese\nDefaultLanguage=1\n[Ports]\nCOM3=" + device +
                  "\n");
    std::filesystem::copy_file(LangDir + "Chinese.Ini", tmp.Path("Chinese.Ini"));
    TfMaindb db(tmp.Dir());
    ScriptedMessages messages(db);
    TfMainFrm frm(db, DefaultWindows(), std::make_unique<SystemDesktop>());
    frm.show();
    frm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
    // The cable was pulled after the program started.
    db.All.ComPort = "COM3";
    // Messages shown during start-up are cleared, so the count below covers only the Ctrl+R
    // message.
    messages.shown.clear();
    hand::Press(Qt::Key_R, Qt::ControlModifier);
    const std::string reason =
        FillText(Shipped("Chinese").ReadString("Texts", "PortMissing", ""), {"COM3", device});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].Text, WithReason(db.Language.LPortError, reason));
}

} // namespace

namespace {

// TextError builds the English reason at once, with the cause worded inside LeftAsItIs. Of rewords
// the whole chain, so the Chinese outer text must hold the Chinese cause, filled with the same
// values, in its %1.
TEST(LanguageFiles, AFailureAndItsCauseAreWordedInTheUsersLanguage) {
    TProgramTexts chinese;
    chinese.Load(LangDir, "Chinese");
    const Error tooLarge = TextError(TextId::FileTooLarge, {"SysInfo.Ini", "1048576"});
    const Error failure = TextError(TextId::LeftAsItIs, {}, tooLarge);
    EXPECT_EQ(failure.Reason,
              "\"SysInfo.Ini\" is larger than 1048576 bytes. It was left as it is.");
    const IniFile file = Shipped("Chinese");
    EXPECT_EQ(chinese.Of(failure), FillText(file.ReadString("Texts", "LeftAsItIs", ""),
                                            {FillText(file.ReadString("Texts", "FileTooLarge", ""),
                                                      {"SysInfo.Ini", "1048576"})}));
}

} // namespace

namespace {

// Files a Chinese user opens through the window: each refusal is worded in
// Chinese throughout, down to the system's reason.
TEST(LanguageFiles, AChineseUserReadsWhyAFileWillNotOpenInChinese) {
    // The five paths are a missing file, a folder and three data files the program rejects.
    // FakeDesktop answers the open dialog with each path, and Ctrl+O must show exactly one
    // message. EnglishWords, given that text and the strings allowed in it, must report nothing.
    TempDir tmp;
    tmp.Write("SysInfo.Ini", "[SysInfo]\nLanguage=English|Chinese\nDefaultLanguage=1\n");
    std::filesystem::copy_file(LangDir + "Chinese.Ini", tmp.Path("Chinese.Ini"));
    std::filesystem::create_directory(tmp.Path("folder.dat"));
    TfMaindb db(tmp.Dir());
    ScriptedMessages messages(db);
    auto desktop = std::make_unique<FakeDesktop>();
    FakeDesktop& files = *desktop;
    TfMainFrm frm(db, DefaultWindows(), std::move(desktop));
    frm.show();
    frm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
    const std::string data = KX40_TEST_DATA;
    for (const std::string& path :
         {tmp.Path("gone.dat"), tmp.Path("folder.dat"), data + "/short.dat",
          data + "/bad_band_digits.dat", data + "/foreign_band.dat"}) {
        messages.shown.clear();
        files.openReply = QString::fromStdString(path);
        hand::Press(Qt::Key_O, Qt::ControlModifier);
        ASSERT_EQ(messages.shown.size(), 1u) << path;
        EXPECT_EQ(EnglishWords(messages.shown[0].Text, {path, "404A70"}),
                  std::vector<std::string>{})
            << messages.shown[0].Text;
    }
}

} // namespace
