/*
 * Tests how the recent-file list is kept in memory and in the settings file. AddRecentFile orders
 * and caps the list. ReadRecentFiles loads the RecentFiles section into a TALL, keeping only
 * entries that still exist. WriteRecentFiles stores the list back and clears the keys past its
 * end.
 */
#include "app/RecentFiles.h"
#include "app/TALL.h"
#include "lang/IniFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Files = std::vector<std::string>;

// Ten adds leave the eight newest, 10 down to 3. Adding 5 again moves it to the front instead of
// repeating it, so the list becomes 5, 10, 9, 8, 7, 6, 4, 3.
TEST(RecentFiles, NewestFirstEachOnceAtMostEight) {
    Files files;
    for (int i = 1; i <= 10; ++i) {
        AddRecentFile(files, "/plans/" + std::to_string(i) + ".dat");
    }
    AddRecentFile(files, "/plans/5.dat");
    EXPECT_EQ(files, (Files{"/plans/5.dat", "/plans/10.dat", "/plans/9.dat", "/plans/8.dat",
                            "/plans/7.dat", "/plans/6.dat", "/plans/4.dat", "/plans/3.dat"}));
}

TEST(RecentFiles, OnlyFilesThatAreThereComeBack) {
    TempDir dir;
    // Dir() ends in a separator, so dropping its last character gives the folder path on its own.
    const std::string folder = dir.Dir().substr(0, dir.Dir().size() - 1);
    const std::string a = dir.Path("a.dat");
    const std::string b = dir.Path("b.dat");
    dir.Write("a.dat", "x");
    dir.Write("b.dat", "x");

    // File1 is relative, File3 is deleted, File4 is overlong, File5 repeats File2 and File6 names
    // a folder, so only b and a come back, in key order.
    IniFile ini(dir.Path("SysInfo.Ini"));
    ini.WriteString("RecentFiles", "File1", "plans/relative.dat");
    ini.WriteString("RecentFiles", "File2", b);
    ini.WriteString("RecentFiles", "File3", dir.Path("deleted.dat"));
    ini.WriteString("RecentFiles", "File4", "/" + std::string(5000, 'x'));
    ini.WriteString("RecentFiles", "File5", b);
    ini.WriteString("RecentFiles", "File6", folder);
    ini.WriteString("RecentFiles", "File7", a);
    ini.WriteString("RecentFiles", "Folder", folder);
    TALL all;
    ReadRecentFiles(ini, all);
    EXPECT_EQ(all.RecentFiles, (Files{b, a}));
    EXPECT_EQ(all.LastFolder, folder);

    // A Folder that no longer exists reads back as empty.
    ini.WriteString("RecentFiles", "Folder", folder + "/gone");
    ReadRecentFiles(ini, all);
    EXPECT_EQ(all.LastFolder, "");

    // A shorter list empties the keys it no longer fills.
    all.RecentFiles = {a};
    all.LastFolder = folder;
    WriteRecentFiles(ini, all);
    ReadRecentFiles(ini, all);
    EXPECT_EQ(all.RecentFiles, Files{a});
    EXPECT_EQ(ini.ReadString("RecentFiles", "File2", "none"), "");
    EXPECT_EQ(all.LastFolder, folder);
}

// With no list and no folder, WriteRecentFiles leaves the ini's bytes empty, even for a path that
// cannot exist.
TEST(RecentFiles, NothingToKeepWritesNothing) {
    IniFile ini("/nonexistent/SysInfo.Ini");
    WriteRecentFiles(ini, TALL{});
    EXPECT_EQ(ini.Bytes(), "");
}

} // namespace
