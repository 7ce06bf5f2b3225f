#pragma once

#include <regex>
#include <string>
#include <vector>

// The words of Latin letters a text shows once the values put into it (file
// names, bands, model codes) are taken out: in a translated text, what was
// left in English. "MHz" is a unit every language writes so.
inline std::vector<std::string> EnglishWords(std::string text,
                                             const std::vector<std::string>& values = {}) {
    for (const std::string& value : values) {
        for (auto at = text.find(value); !value.empty() && at != std::string::npos;
             at = text.find(value)) {
            text.erase(at, value.size());
        }
    }
    static const std::regex word("[A-Za-z]{2,}");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word);
         it != std::sregex_iterator(); ++it) {
        if (it->str() != "MHz") {
            found.push_back(it->str());
        }
    }
    return found;
}
