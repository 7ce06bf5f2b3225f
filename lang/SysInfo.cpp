/*
 * Finds, reads and writes the settings file and splits its "|"-separated lists. OpenSysInfo
 * decides which file is read and where a save goes: the file next to the program when its folder
 * is writable, else a per-user file. Until the per-user file exists, the program's copy is loaded
 * but given the per-user path. LoadSysInfo, SaveSysInfo and ReadLanguageLists each open the file
 * anew through it, so a save keeps the lines it does not write.
 */
#include "lang/SysInfo.h"

#include "app/RecentFiles.h"
#include "app/TALL.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>
#include <unistd.h>

namespace {

constexpr std::string_view FileName = "SysInfo.Ini";
constexpr std::string_view DefaultLanguageList = "Chinese|English";
constexpr std::string_view DefaultDisplayList = "中文|英文";

std::string UserSysInfoPath(const std::string& configHome) {
    return configHome + "/kx40/" + std::string(FileName);
}

} // namespace

std::string UserConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored; without HOME the result is "/.config".
    if (xdg && xdg[0] == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config";
}

IniFile OpenSysInfo(const std::string& appDir, bool appDirWritable, const std::string& configHome) {
    const std::string shared = FindFileNoCase(appDir, std::string(FileName));
    if (appDirWritable) {
        return IniFile::Load(shared);
    }
    const std::string own = UserSysInfoPath(configHome);
    std::error_code ec;
    if (std::filesystem::exists(own, ec)) {
        return IniFile::Load(own);
    }
    // Loaded from the shared file but saved to the per-user path, so the first save creates the
    // user's copy from the shared contents.
    IniFile ini = IniFile::Load(shared);
    ini.SetPath(own);
    return ini;
}

IniFile OpenSysInfo(const std::string& appDir) {
    return OpenSysInfo(appDir, ::access(appDir.c_str(), W_OK) == 0, UserConfigHome());
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    // The plus is removed by hand because from_chars accepts no plus; "+-5" is refused, since
    // from_chars would take the minus.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow, trailing characters as in "5x", and empty text all give no value.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string> SplitList(std::string_view list) {
    std::vector<std::string> items;
    while (!list.empty()) {
        const auto bar = list.find('|');
        items.emplace_back(list.substr(0, bar));
        // With no bar left the rest is taken whole; otherwise the bar is dropped too, so "A|"
        // leaves the view empty and adds no last item.
        list.remove_prefix(bar == std::string_view::npos ? list.size() : bar + 1);
    }
    return items;
}

void LoadSysInfo(TALL& all) {
    const IniFile ini = OpenSysInfo(all.AppDir);
    all.ComPort = ini.ReadString(SysInfoSection, "Com", "Com1");
    all.HelpName = ini.ReadString(SysInfoSection, "Help", "VQ");
    all.LanguageIndex =
        ParseInt32(ini.ReadString(SysInfoSection, "DefaultLanguage", "0")).value_or(0);
    // PicId is the stored number plus one; a number at the top of the range has no
    // successor and counts as no number.
    const auto pic = ParseInt32(ini.ReadString(SysInfoSection, "PicID", "0"));
    // Example: PicID=41 gives PicId 42, and a missing or bad value gives 1. SaveSysInfo subtracts
    // one in 64 bits, which cannot overflow.
    all.PicId = pic && *pic < std::numeric_limits<std::int32_t>::max() ? *pic + 1 : 1;
    const auto names = SplitList(ini.ReadString(SysInfoSection, "Language", DefaultLanguageList));
    // An index outside the list leaves the name empty; index 1 with the default list gives
    // "English".
    all.LanguageName = all.LanguageIndex >= 0 && std::size_t(all.LanguageIndex) < names.size()
                           ? names[std::size_t(all.LanguageIndex)]
                           : std::string();
    ReadRecentFiles(ini, all);
}

Result<void> SaveSysInfo(const TALL& all) {
    IniFile ini = OpenSysInfo(all.AppDir);
    ini.WriteString(SysInfoSection, "Com", all.ComPort);
    ini.WriteString(SysInfoSection, "DefaultLanguage", std::to_string(all.LanguageIndex));
    ini.WriteString(SysInfoSection, "PicID", std::to_string(std::int64_t(all.PicId) - 1));
    WriteRecentFiles(ini, all);
    std::error_code ec;
    // The folder matters for the per-user path; its error is ignored here, and Save reports
    // whether the write failed.
    std::filesystem::create_directories(std::filesystem::path(ini.Path()).parent_path(), ec);
    return ini.Save();
}

void ReadLanguageLists(const TALL& all, std::vector<std::string>& display,
                       std::vector<std::string>& names) {
    const IniFile ini = OpenSysInfo(all.AppDir);
    for (auto& name : SplitList(ini.ReadString(SysInfoSection, "Language", DefaultLanguageList))) {
        names.push_back(std::move(name));
    }
    for (auto& text :
         SplitList(ini.ReadString(SysInfoSection, all.LanguageName, DefaultDisplayList))) {
        display.push_back(std::move(text));
    }
}
