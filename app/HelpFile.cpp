#include "app/HelpFile.h"

#include "app/TALL.h"

#include <filesystem>

namespace {

bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// A name from the settings file becomes part of a path only when it stays
// inside the data folder.
bool PlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

} // namespace

std::string HelpFile(const TALL& all) {
    const std::string compiled = all.AppDir + all.HelpName + "_" + all.LanguageName + ".chm";
    if (PlainName(all.HelpName) && PlainName(all.LanguageName) && IsFile(compiled)) {
        return compiled;
    }
    for (const std::string& language : {all.LanguageName, std::string("English")}) {
        const std::string manual = all.AppDir + "Manual_" + language + ".html";
        if (PlainName(language) && IsFile(manual)) {
            return manual;
        }
    }
    return compiled;
}
