// A language file: the message texts and a form's texts read as the file says
// (or the built-in text), always as UTF-8; a translation written into the file
// reads back and leaves the rest of the file as it was.

#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/IniOracle.h"
#include "lang/FormTexts.h"
#include "lang/IniFile.h"
#include "lang/Language.h"
#include "lang/TextCodec.h"

KX40_FUZZ_TARGET(language) {
    const std::string path = WriteFuzzFile("Fuzz.Ini", input);
    const IniFile file = IniFile::Load(path);
    TLanguage texts;
    LoadLanguage(texts, FuzzFolder(), "Fuzz");
    const TLanguage builtIn;
    for (const auto& entry : LanguageKeys) {
        const std::string_view key = entry.first;
        const auto member = entry.second;
        const std::string expected = file.ReadString("Language", key, builtIn.*member);
        FuzzCheck(texts.*member == expected, [&] {
            return std::string(key) + " reads " + Printable(texts.*member) + ", not " +
                   Printable(expected);
        });
        FuzzCheck(IsValidUtf8(texts.*member), [&] { return std::string(key) + " is not UTF-8"; });
    }
    // A form's texts: the first value of each ".Caption" key of its section.
    const auto sections = file.Sections();
    if (!sections.empty()) {
        const std::string& form = sections.back();
        const TFormTexts forms(FuzzFolder(), "Fuzz", form);
        for (const auto& item : file.Items(form)) {
            const std::string& key = item.first;
            if (key.size() > 8 && SameNameNoCase(key.substr(key.size() - 8), ".Caption")) {
                const std::string name = key.substr(0, key.size() - 8);
                const std::string expected = file.ReadString(form, name + ".Caption", "");
                FuzzCheck(forms.Caption(name, "built-in") == expected, [&] {
                    return "the caption of " + Printable(name) + " is not " + Printable(expected);
                });
            }
        }
    }

    // A translator's tool writes the built-in texts of a few messages.
    IniFile edited = file;
    std::vector<IniWrite> writes;
    for (std::size_t i = input.size() % 3; i < LanguageKeys.size(); i += 5) {
        const auto [key, member] = LanguageKeys[i];
        writes.push_back({"Language", std::string(key), " " + builtIn.*member});
        edited.WriteString("Language", key, writes.back().Value);
    }
    CheckWrites(input, edited.Bytes(), writes);
}
