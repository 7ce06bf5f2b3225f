/*
 * Tests HelpFile, which picks the help document to open from a TALL's application folder and
 * language name. Each case writes only the listed files into a fresh temporary folder and checks
 * the path returned. The cases show the order tried: the compiled help of the language, then the
 * language's manual, then the English manual, with the English compiled help name returned when
 * none of these exist.
 */
#include "app/HelpFile.h"

#include "app/TALL.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <vector>

TEST(HelpFile, CompiledHelpThenTheManualOfTheLanguageThenTheEnglishOne) {
    struct Case {
        std::vector<const char*> files;
        std::string language;
        const char* opened;
    };
    // The first case has no files at all and still expects the English compiled help path. The
    // last case passes a language name containing a parent-folder step and expects the English
    // manual.
    const std::vector<Case> cases = {
        {{}, "English", "VQ_English.chm"},
        {{"Manual_English.html"}, "English", "Manual_English.html"},
        {{"Manual_English.html"}, "Chinese", "Manual_English.html"},
        {{"Manual_English.html", "Manual_Chinese.html"}, "Chinese", "Manual_Chinese.html"},
        {{"Manual_Chinese.html", "VQ_Chinese.chm"}, "Chinese", "VQ_Chinese.chm"},
        // A language name from the settings never leads out of the data folder.
        {{"Manual_English.html"}, "../English", "Manual_English.html"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const char* file : c.files) {
            dir.Write(file, "x");
        }
        // A fresh TALL for each case, so only AppDir and LanguageName differ between cases.
        TALL all;
        all.AppDir = dir.Dir();
        all.LanguageName = c.language;
        EXPECT_EQ(HelpFile(all), dir.Path(c.opened)) << c.language << " " << c.opened;
    }
}
