#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class IniFile;
struct TALL;

// The data files used last, newest first, and the folder the file dialogs
// start in. Kept in the settings file in a section of their own:
//
//   [RecentFiles]
//   Folder=/home/dealer/plans
//   File1=/home/dealer/plans/fleet.dat
//   File2=...

inline constexpr std::string_view RecentFilesSection = "RecentFiles";
inline constexpr std::size_t MaxRecentFiles = 8;

// Puts `path` at the top of the list, once, and keeps the list at its length.
void AddRecentFile(std::vector<std::string>& files, const std::string& path);

// Drops the files that are no longer there.
void DropMissingFiles(std::vector<std::string>& files);

// Reads the list and the folder into the application state. Entries that are
// no absolute path, are too long to be one, or name no file are left out.
void ReadRecentFiles(const IniFile& ini, TALL& all);
void WriteRecentFiles(IniFile& ini, const TALL& all);
