/*
 * Keeps the recent-file list and the last folder in memory and moves them to and from the settings
 * file. Entries are checked on reading, so the list holds only absolute, existing, unique paths.
 */
#include "app/RecentFiles.h"

#include "app/TALL.h"
#include "lang/IniFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Longer than any path the system accepts.
constexpr std::size_t MaxPathLength = 4096;

bool PlausiblePath(std::string_view path) {
    // The size test refuses a lone "/".
    return path.size() > 1 && path.size() <= MaxPathLength && path.front() == '/';
}

std::string FileKey(std::size_t i) {
    // Keys count from one: index 0 gives "File1".
    return "File" + std::to_string(i + 1);
}

} // namespace

void AddRecentFile(std::vector<std::string>& files, const std::string& path) {
    // Erasing first moves an entry that is already there instead of doubling it: adding b to [a,
    // b] gives [b, a].
    std::erase(files, path);
    files.insert(files.begin(), path);
    if (files.size() > MaxRecentFiles) {
        files.resize(MaxRecentFiles);
    }
}

void DropMissingFiles(std::vector<std::string>& files) {
    std::erase_if(files, [](const std::string& path) {
        std::error_code ec;
        return !std::filesystem::is_regular_file(path, ec);
    });
}

void ReadRecentFiles(const IniFile& ini, TALL& all) {
    all.RecentFiles.clear();
    for (std::size_t i = 0; i < MaxRecentFiles; ++i) {
        const std::string path = ini.ReadString(RecentFilesSection, FileKey(i), "");
        if (PlausiblePath(path) && std::find(all.RecentFiles.begin(), all.RecentFiles.end(),
                                             path) == all.RecentFiles.end()) {
            all.RecentFiles.push_back(path);
        }
    }
    // Missing files are dropped after the duplicate check, so the list can come out shorter than
    // the number of keys read.
    DropMissingFiles(all.RecentFiles);
    const std::string folder = ini.ReadString(RecentFilesSection, "Folder", "");
    std::error_code ec;
    // A folder that no longer exists leaves LastFolder empty.
    all.LastFolder =
        PlausiblePath(folder) && std::filesystem::is_directory(folder, ec) ? folder : "";
}

void WriteRecentFiles(IniFile& ini, const TALL& all) {
    // Keys that have nothing to hold are emptied when present, not added: a
    // program that never opened a file leaves the settings file as it was.
    const auto write = [&ini](const std::string& key, const std::string& value) {
        // Writing File1 to File8 on every call empties any keys left over from a longer list.
        if (!value.empty() || ini.Find(RecentFilesSection, key)) {
            ini.WriteString(RecentFilesSection, key, value);
        }
    };
    write("Folder", all.LastFolder);
    for (std::size_t i = 0; i < MaxRecentFiles; ++i) {
        write(FileKey(i), i < all.RecentFiles.size() ? all.RecentFiles[i] : std::string());
    }
}
