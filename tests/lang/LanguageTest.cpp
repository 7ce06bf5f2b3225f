/*
 * Checks the Language and ProgramTexts loaders on small files in a temp folder: built-in texts
 * when a file is absent, keys read without case, messages reworded through the chosen language's
 * Texts section, system reasons, and FillText's substitution.
 */
#include "lang/Language.h"
#include "lang/ProgramTexts.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// With no file, every member returns to its built-in text, so the stale value set beforehand is
// gone; the built-in texts are the Chinese ones.
TEST(Language, BuiltInTextsWithoutAFile) {
    TempDir tmp;
    TLanguage texts;
    texts.ComError = "stale";
    LoadLanguage(texts, tmp.Dir(), "English");
    const TLanguage builtIn;
    for (const auto& [key, member] : LanguageKeys) {
        EXPECT_EQ(texts.*member, builtIn.*member) << key;
    }
    EXPECT_EQ(builtIn.Confirmation, "\xE6\x8F\x90\xE7\xA4\xBA"); // 提示 in UTF-8
    EXPECT_EQ(builtIn.ModError, "机型错误!");
    EXPECT_EQ(builtIn.OutRange, "频率超出范围！");
}

// "comerror" with its blanks still matches ComError. Keys in other sections are ignored, and every
// other member keeps its built-in text.
TEST(Language, PartialFileChangesOnlyItsKeys) {
    TempDir tmp;
    tmp.Write("English.Ini", "[Language]\ncomerror = Check the cable!\n[fMainFrm]\nOpen=x\n");
    TLanguage texts;
    LoadLanguage(texts, tmp.Dir(), "English");
    const TLanguage builtIn;
    for (const auto& [key, member] : LanguageKeys) {
        EXPECT_EQ(texts.*member, key == "ComError" ? "Check the cable!" : builtIn.*member) << key;
    }
}

// The file name is the language name plus ".Ini", so an empty name reads ".Ini".
TEST(Language, EmptyNameReadsTheFileDotIni) {
    TempDir tmp;
    tmp.Write(".Ini", "[Language]\nAll=Everything\n");
    TLanguage texts;
    LoadLanguage(texts, tmp.Dir(), "");
    EXPECT_EQ(texts.All, "Everything");
}

// Before Load, Of gives the English reason. After Load, "cannotopen" matches CannotOpen, and the
// system reason fills %2 unchanged.
TEST(ProgramTexts, FailuresAreWordedInTheChosenLanguage) {
    TempDir tmp;
    tmp.Write("Chinese.Ini", "[Texts]\ncannotopen=无法打开“%1”：%2。\nPdfFilter=\n");
    TProgramTexts texts;
    const Error failure = TextError(TextId::CannotOpen, {"/x/a.dat", "No such file"});
    EXPECT_EQ(failure.Reason, "Cannot open \"/x/a.dat\": No such file.");
    EXPECT_EQ(texts.Of(failure), failure.Reason);
    texts.Load(tmp.Dir(), "Chinese");
    EXPECT_EQ(texts.Of(failure), "无法打开“/x/a.dat”：No such file。");
    // A key present but empty is the text; a key missing keeps the English.
    EXPECT_EQ(texts(TextId::PdfFilter), "");
    EXPECT_EQ(texts(TextId::ExportPdfTitle), "Export PDF");
    // A reason no text words stays as it is.
    EXPECT_EQ(texts.Of(Error{"plain reason"}), "plain reason");
}

// Command-line output and old reports keep the C library's English words;
// a window can still translate them.
TEST(ProgramTexts, SystemReasonsKeepTheLibrarysEnglish) {
    // Each of these reasons carries a key a window can translate by; EBUSY has no key yet keeps
    // its library text.
    for (const int err :
         {ENOENT, EACCES, EPERM, EISDIR, ENOTDIR, ENOSPC, EDQUOT, EROFS, ENAMETOOLONG, EIO}) {
        const Error why = SystemError(err);
        EXPECT_EQ(why.Reason, std::strerror(err)) << err;
        EXPECT_FALSE(why.Key.empty()) << err;
    }
    const Error busy = SystemError(EBUSY);
    EXPECT_EQ(busy.Reason, std::strerror(EBUSY));
    EXPECT_TRUE(busy.Key.empty());
}

TEST(ProgramTexts, FillTextPutsValuesInPlace) {
    // Values are placed by number, not by position. "%%" gives one '%', and both a number with no
    // value and a lone trailing '%' stay as written.
    EXPECT_EQ(FillText("%2 before %1, 100%% and %3", {"a", "b"}), "b before a, 100% and %3");
    EXPECT_EQ(FillText("ends with %", {"a"}), "ends with %");
}

} // namespace
