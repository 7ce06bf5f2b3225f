// The INI reader and writer on any bytes: the file reads back as it was when
// nothing is written, and a few writes of keys found in the file, of new keys
// and of a new section change nothing but those keys.

#include "fuzz/FuzzTarget.h"
#include "fuzz/IniOracle.h"
#include "lang/IniFile.h"

#include <array>

KX40_FUZZ_TARGET(ini) {
    IniFile ini = IniFile::FromBytes("fuzz.ini", std::string(input));
    FuzzCheck(ini.Bytes() == input, "the file does not read back byte for byte");
    CheckReadsUtf8(ini);

    // Values the program could write: the file's own values, also with the
    // blanks and quotes that a plain value line would lose.
    std::vector<std::pair<std::string, std::string>> found;
    for (const std::string& section : ini.Sections()) {
        for (const auto& item : ini.Items(section)) {
            if (found.size() < 4) {
                found.emplace_back(section, item.first);
            }
        }
    }
    std::string sample = "x";
    if (!found.empty()) {
        sample = ini.ReadString(found.back().first, found.back().second, "x");
    }
    const std::array<std::string, 4> variants{sample, " " + sample + " ", "\"" + sample + "\"", ""};
    std::vector<IniWrite> writes;
    for (std::size_t i = 0; i < found.size(); ++i) {
        writes.push_back({found[i].first, found[i].second, variants[i % variants.size()]});
    }
    const std::string section = found.empty() ? "SysInfo" : found.front().first;
    writes.push_back({section, "FuzzNewKey", variants[(input.size() + 1) % variants.size()]});
    writes.push_back({"Fuzz New Section", "Com", variants[input.size() % variants.size()]});
    for (const IniWrite& w : writes) {
        ini.WriteString(w.Section, w.Key, w.Value);
    }
    CheckWrites(input, ini.Bytes(), writes);
}
