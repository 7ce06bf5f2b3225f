/*
 * Tests IniFile against profile-file conventions: names match without case, the first match wins,
 * blanks around keys and values are dropped, and a matching pair of quotes is removed. Writes edit
 * in place: only the key's line changes, a new key follows its section's last key with that line's
 * end, and encoding, byte order mark, NUL bytes and other lines stay as they were. Save refuses
 * what could not be read, leaves the disk alone when nothing changed, and names the path it failed
 * on. FindFileNoCase and the TextCodec helpers come last.
 */
#include "lang/IniFile.h"
#include "lang/TextCodec.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace std::string_literals;

// Traps for the cases below: blanks on both sides of a key, a second Com spelled another way, a
// line with no '=', a blank line, and a second section whose name differs only in case.
const char* const Sample = "; settings\r\n"
                           "[SysInfo]\r\n"
                           "  com  =  COM3  \r\n"
                           "Com=COM9\r\n"
                           "Language=Chinese|English\r\n"
                           "Odd line without equals\r\n"
                           "\r\n"
                           "[sysinfo]\r\n"
                           "Help=Second\r\n"
                           "[Other]\r\n"
                           "Help=Other\r\n";

TEST(IniFile, ReadsWithProfileConventions) {
    TempDir tmp;
    tmp.Write("a.ini", Sample);
    const IniFile ini = IniFile::Load(tmp.Path("a.ini"));
    EXPECT_EQ(ini.LoadError(), "");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    for (const Case& c : {
             Case{"SysInfo", "Com", "COM3"},     // case-insensitive key, blanks dropped
             Case{"SYSINFO", "COM", "COM3"},     // first of two duplicates wins
             Case{"SysInfo", "Help", "dflt"},    // only the first matching section counts
             Case{"Other", "help", "Other"},     //
             Case{"SysInfo", "Missing", "dflt"}, //
             Case{"Nowhere", "Com", "dflt"},     //
             Case{"SysInfo", "Odd line without equals", "dflt"},
         }) {
        EXPECT_EQ(ini.ReadString(c.section, c.key, "dflt"), c.expected)
            << c.section << "/" << c.key;
    }
    // Headers are kept in file order and as spelled, even two that differ only in case.
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"SysInfo", "sysinfo", "Other"}));
    using Items = std::vector<std::pair<std::string, std::string>>;
    // Unlike ReadString, Items lists both Com lines, yet only from the first matching section, so
    // Help=Second is absent; the line with no '=' gives no item.
    EXPECT_EQ(ini.Items("sysinfo"),
              (Items{{"com", "COM3"}, {"Com", "COM9"}, {"Language", "Chinese|English"}}));
}

// A missing file is no load error: reads give the defaults and Save creates the file. Its lines
// end in a bare LF, since there is no existing line to copy an end from.
TEST(IniFile, MissingFileReadsDefaultsAndIsCreatedOnSave) {
    TempDir tmp;
    IniFile ini = IniFile::Load(tmp.Path("new.ini"));
    EXPECT_EQ(ini.LoadError(), "");
    EXPECT_EQ(ini.ReadString("S", "k", "d"), "d");
    ini.WriteString("SysInfo", "Com", "COM1");
    ini.WriteString("SysInfo", "PicID", "0");
    ASSERT_TRUE(ini.Save().has_value());
    EXPECT_EQ(tmp.Read("new.ini"), "[SysInfo]\nCom=COM1\nPicID=0\n");
}

// The key line keeps its indent and the blanks around '=', but the old value goes together with
// its trailing blanks. PicID follows Language, the section's last key, and so sits above the odd
// and blank lines; every added line copies CRLF.
TEST(IniFile, WritingChangesOnlyTheKeyLine) {
    TempDir tmp;
    tmp.Write("a.ini", Sample);
    IniFile ini = IniFile::Load(tmp.Path("a.ini"));
    ini.WriteString("sysinfo", "COM", "COM1");  // the first duplicate, blanks kept
    ini.WriteString("SysInfo", "PicID", "7");   // appended after the section's last key
    ini.WriteString("Other", "Help", "New");    //
    ini.WriteString("Fresh", "Key", "v\nmore"); // new section; a line break cannot split it
    ASSERT_TRUE(ini.Save().has_value());
    EXPECT_EQ(tmp.Read("a.ini"), "; settings\r\n"
                                 "[SysInfo]\r\n"
                                 "  com  =  COM1\r\n"
                                 "Com=COM9\r\n"
                                 "Language=Chinese|English\r\n"
                                 "PicID=7\r\n"
                                 "Odd line without equals\r\n"
                                 "\r\n"
                                 "[sysinfo]\r\n"
                                 "Help=Second\r\n"
                                 "[Other]\r\n"
                                 "Help=New\r\n"
                                 "[Fresh]\r\n"
                                 "Key=v more\r\n");
}

// A matching pair of double or single quotes around a value is removed and the blanks inside are
// kept; a quote at one end only, or two different quotes, stays in the value.
TEST(IniFile, QuotedValuesKeepTheirBlanksAndReadBack) {
    TempDir tmp;
    tmp.Write("q.ini", "[fSetPort]\n"
                       "lbName.Caption=\"Port: \"\n"
                       "single= ' a ' \n"
                       "inner=say \"hi\" now\n"
                       "open=\"half\n"
                       "mixed=\"a'\n"
                       "lone=\"\n");
    IniFile ini = IniFile::Load(tmp.Path("q.ini"));
    struct Case {
        const char* key;
        const char* expected;
    };
    for (const Case& c :
         {Case{"lbName.Caption", "Port: "}, Case{"single", " a "}, Case{"inner", "say \"hi\" now"},
          Case{"open", "\"half"}, Case{"mixed", "\"a'"}, Case{"lone", "\""}}) {
        EXPECT_EQ(ini.ReadString("fSetPort", c.key, "dflt"), c.expected) << c.key;
    }
    // Each value is written so that reading gives it back; plain ones stay plain.
    const std::vector<std::pair<std::string, std::string>> written{
        {"a", "No. - "}, {"b", " lead"},      {"c", "\"quoted\""}, {"d", "'x'"},
        {"e", "\"open"}, {"f", "plain text"}, {"g", ""},           {"h", "\t"}};
    for (const auto& [key, value] : written) {
        ini.WriteString("New", key, value);
    }
    ASSERT_TRUE(ini.Save().has_value());
    const IniFile back = IniFile::Load(tmp.Path("q.ini"));
    for (const auto& [key, value] : written) {
        EXPECT_EQ(back.ReadString("New", key, "dflt"), value) << key;
    }
    // Quotes are added only where reading would change the value: the plain and empty values are
    // written bare, and the one with a trailing blank is quoted.
    EXPECT_NE(tmp.Read("q.ini").find("\nf=plain text\ng=\n"), std::string::npos);
    EXPECT_NE(tmp.Read("q.ini").find("\na=\"No. - \"\n"), std::string::npos);
}

// The last line had no end, so an LF goes after a=1 before b=2; without it b=2 would join that
// line. Bytes shows the result without a save.
TEST(IniFile, UnterminatedLastLineGetsAnEndBeforeAppending) {
    TempDir tmp;
    tmp.Write("a.ini", "[S]\na=1");
    IniFile ini = IniFile::Load(tmp.Path("a.ini"));
    ini.WriteString("S", "b", "2");
    EXPECT_EQ(ini.Bytes(), "[S]\na=1\nb=2\n");
}

// Files written by other programs: each write changes its own key and nothing
// else, and reads back.
TEST(IniFile, OddLineEndsAndBytesSurviveAWrite) {
    struct Case {
        const char* name;
        std::string file;
        std::string expected; // after Com := COM1, PicID := 0
    };
    // In the NUL case "Co\x00m" is another key, so the second line matches and its whole value,
    // NUL included, is replaced.
    const std::vector<Case> cases{
        {"lone CR line ends", "[SysInfo]\rCom=COM3\rHelp=VQ\r",
         "[SysInfo]\rCom=COM1\rHelp=VQ\rPicID=0\r"},
        {"a new line after a lone CR stays apart from an LF line",
         "[SysInfo]\rHelp=VQ\r\n[Other]\rX=1\n",
         "[SysInfo]\rHelp=VQ\r\nCom=COM1\r\nPicID=0\r\n[Other]\rX=1\n"},
        {"a new line before an empty LF line", "[SysInfo]\r\x00\nHelp=VQ\n\n[Ports]\n"s,
         "[SysInfo]\r\x00\nHelp=VQ\nCom=COM1\nPicID=0\n\n[Ports]\n"s},
        {"no line end at the end", "[SysInfo]\nCom=COM3", "[SysInfo]\nCom=COM1\nPicID=0\n"},
        {"NUL bytes", "[SysInfo]\nCo\x00m=COM3\nCom=CO\x00M3\n"s,
         "[SysInfo]\nCo\x00m=COM3\nCom=COM1\nPicID=0\n"s},
    };
    // Parsing the result again must give COM1, and Help must read as in the untouched file, so no
    // neighbouring line was broken.
    for (const Case& c : cases) {
        IniFile ini = IniFile::FromBytes("x.ini", c.file);
        ini.WriteString("SysInfo", "Com", "COM1");
        ini.WriteString("SysInfo", "PicID", "0");
        EXPECT_EQ(ini.Bytes(), c.expected) << c.name;
        const IniFile back = IniFile::FromBytes("x.ini", ini.Bytes());
        EXPECT_EQ(back.ReadString("SysInfo", "Com", ""), "COM1") << c.name;
        EXPECT_EQ(back.ReadString("SysInfo", "Help", "none"),
                  IniFile::FromBytes("x.ini", c.file).ReadString("SysInfo", "Help", "none"))
            << c.name;
    }
}

// The mark stays in front and is not part of the first section's name. The value is still read as
// GBK, and the rewrite changes only the digit of DefaultLanguage.
TEST(IniFile, ByteOrderMarkBeforeGbkText) {
    // The mark, then "[SysInfo]", "Chinese=中文|英文" and "DefaultLanguage=1" in GBK.
    const std::string file =
        "\xEF\xBB\xBF[SysInfo]\r\nChinese=\xD6\xD0\xCE\xC4|\xD3\xA2\xCE\xC4\r\n"
        "DefaultLanguage=1\r\n";
    IniFile ini = IniFile::FromBytes("g.ini", file);
    EXPECT_EQ(ini.Sections(), std::vector<std::string>{"SysInfo"});
    EXPECT_EQ(ini.ReadString("SysInfo", "Chinese", ""), "中文|英文");
    ini.WriteString("SysInfo", "DefaultLanguage", "0");
    EXPECT_EQ(ini.Bytes(), "\xEF\xBB\xBF[SysInfo]\r\nChinese=\xD6\xD0\xCE\xC4|\xD3\xA2\xCE\xC4\r\n"
                           "DefaultLanguage=0\r\n");
}

// The file as a whole is not UTF-8, so it is read as GBK and A does not read as the UTF-8 its
// bytes form. Storing "英" as UTF-8 would make the whole file valid UTF-8 and change A's reading;
// the check on A after the reload catches that.
TEST(IniFile, GbkFileWhoseLastGbkLineIsRewrittenKeepsItsText) {
    // A's GBK bytes happen to be UTF-8 for "中文"; B's value is the file's only
    // byte sequence that is not UTF-8.
    const std::string file = "[S]\nA=\xE4\xB8\xAD\xE6\x96\x87\nB=\xFF\n";
    IniFile ini = IniFile::FromBytes("g.ini", file);
    const std::string a = ini.ReadString("S", "A", "");
    EXPECT_NE(a, "中文");
    ini.WriteString("S", "B", "英");
    const IniFile back = IniFile::FromBytes("g.ini", ini.Bytes());
    EXPECT_EQ(back.ReadString("S", "A", ""), a);
    EXPECT_EQ(back.ReadString("S", "B", ""), "英");
}

// Opening a FIFO for reading blocks until a writer comes, so the load must see that it is not a
// regular file and refuse it; Save then fails too.
TEST(IniFile, FifoIsRefusedWithoutWaiting) {
    TempDir tmp;
    ASSERT_EQ(::mkfifo(tmp.Path("SysInfo.Ini").c_str(), 0600), 0);
    IniFile ini = IniFile::Load(tmp.Path("SysInfo.Ini"));
    EXPECT_NE(ini.LoadError().find("not a regular file"), std::string::npos) << ini.LoadError();
    ini.WriteString("SysInfo", "Com", "COM1");
    EXPECT_FALSE(ini.Save().has_value());
}

// Writing the same value changes nothing, so Save must not touch the disk: the file removed
// beforehand stays absent even though Save reports success.
TEST(IniFile, UnchangedFileIsNotRewritten) {
    TempDir tmp;
    tmp.Write("a.ini", "[S]\na=1\n");
    IniFile ini = IniFile::Load(tmp.Path("a.ini"));
    ini.WriteString("S", "a", "1");
    std::filesystem::remove(tmp.Path("a.ini"));
    ASSERT_TRUE(ini.Save().has_value());
    EXPECT_FALSE(std::filesystem::exists(tmp.Path("a.ini")));
}

// The GBK comment line stays as it was, and text written into a GBK file is stored as GBK.
TEST(IniFile, GbkFileIsReadAsChineseAndKeepsItsBytes) {
    TempDir tmp;
    // "[SysInfo]", "Chinese=中文|英文" in GBK, a GBK comment, then a key to change.
    const std::string gbk =
        "; \xD6\xD0\xCE\xC4\r\n[SysInfo]\r\nChinese=\xD6\xD0\xCE\xC4|\xD3\xA2\xCE\xC4\r\n"
        "Com=COM2\r\n";
    tmp.Write("g.ini", gbk);
    IniFile ini = IniFile::Load(tmp.Path("g.ini"));
    EXPECT_EQ(ini.ReadString("SysInfo", "Chinese", ""), "中文|英文");
    ini.WriteString("SysInfo", "Com", "COM5");
    ini.WriteString("SysInfo", "Note", "英文");
    ASSERT_TRUE(ini.Save().has_value());
    EXPECT_EQ(tmp.Read("g.ini"),
              "; \xD6\xD0\xCE\xC4\r\n[SysInfo]\r\nChinese=\xD6\xD0\xCE\xC4|\xD3\xA2\xCE\xC4\r\n"
              "Com=COM5\r\nNote=\xD3\xA2\xCE\xC4\r\n");
}

TEST(IniFile, Utf8WithByteOrderMark) {
    TempDir tmp;
    tmp.Write("u.ini", "\xEF\xBB\xBF[Language]\nConfirmation=提示\n");
    const IniFile ini = IniFile::Load(tmp.Path("u.ini"));
    EXPECT_EQ(ini.ReadString("Language", "Confirmation", ""), "提示");
}

// A directory at the path fails the load and reads still give the defaults. Save will not replace
// what it could not read: it names the path in its reason and leaves the folder alone.
TEST(IniFile, UnreadableFileIsNeverSavedOver) {
    TempDir tmp;
    std::filesystem::create_directory(tmp.Path("dir.ini"));
    IniFile ini = IniFile::Load(tmp.Path("dir.ini"));
    EXPECT_NE(ini.LoadError(), "");
    EXPECT_EQ(ini.ReadString("S", "k", "d"), "d");
    ini.WriteString("S", "k", "v");
    const auto saved = ini.Save();
    ASSERT_FALSE(saved.has_value());
    EXPECT_NE(saved.error().Reason.find("dir.ini"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(tmp.Path("dir.ini")));
}

// The object is built straight from the path and never loaded; Save's reason must name the missing
// folder.
TEST(IniFile, SaveIntoAMissingFolderSaysWhy) {
    TempDir tmp;
    IniFile ini(tmp.Path("no/such/folder/a.ini"));
    ini.WriteString("S", "k", "v");
    const auto saved = ini.Save();
    ASSERT_FALSE(saved.has_value());
    EXPECT_NE(saved.error().Reason.find("no/such/folder"), std::string::npos);
}

// An existing file is returned as spelled on disk. With no match, the folder is joined with the
// name as given, even when the folder itself is missing.
TEST(IniFile, FileNamesMatchWithoutCase) {
    TempDir tmp;
    tmp.Write("english.INI", "[Language]\nAll=All\n");
    EXPECT_EQ(FindFileNoCase(tmp.Dir(), "English.Ini"), tmp.Path("english.INI"));
    EXPECT_EQ(FindFileNoCase(tmp.Dir(), "Chinese.Ini"), tmp.Path("Chinese.Ini"));
    EXPECT_EQ(FindFileNoCase(tmp.Path("missing/"), "x.Ini"), tmp.Path("missing/x.Ini"));
}

// Each of the four ill-formed sequences must be rejected; both GBK conversions are checked on the
// same text.
TEST(TextCodec, Utf8CheckAndGbkRoundTrip) {
    EXPECT_TRUE(IsValidUtf8("plain 中文"));
    for (const char* bad : {"\xD6\xD0", "\xC0\xAF", "\xED\xA0\x80", "\xE4\xB8"}) {
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    }
    EXPECT_EQ(Utf8ToGbk("中文!"), "\xD6\xD0\xCE\xC4!");
    EXPECT_EQ(GbkToUtf8("\xD6\xD0\xCE\xC4!"), "中文!");
    // A damaged byte becomes a replacement character; the rest still reads.
    EXPECT_EQ(GbkToUtf8("a\xFF"
                        "b\xD6"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

} // namespace
