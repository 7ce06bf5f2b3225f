#pragma once

#include <string>
#include <string_view>
#include <vector>

class IniFile;

// What the fuzz targets of the settings and language files check after the
// program wrote keys into a file it read.

struct IniWrite {
    std::string Section;
    std::string Key;
    std::string Value;
};

// The file `after` is `before` with the writes applied and nothing else
// changed: every line that is not an item of a written key (or the section
// line of a new section) is still there, byte for byte and in order, but for a
// line end added to an unterminated last line; each written key reads back
// its last written value; every other key of `before` reads as it did; every
// value reads as valid UTF-8.
void CheckWrites(std::string_view before, std::string_view after,
                 const std::vector<IniWrite>& writes);

// Every section and item of the file reads as valid UTF-8.
void CheckReadsUtf8(const IniFile& ini);
