#pragma once

#include "radio/Result.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An INI file with the profile-file conventions the settings and language files
// were written with: section and key names match without regard to ASCII case,
// the first matching section and the first matching key win, blanks around a
// value are dropped, a value in a pair of double or single quotes reads as what
// is between them (so it can keep its blanks), and anything missing reads as
// the caller's default. A value that would not read back as it is (blanks at
// either end, or quotes around it) is written in double quotes.
//
// A line ends at CR LF, LF or a lone CR. Writing a key changes only that key's
// value, or adds a line at the end of its section (the section at the end of the
// file when it is missing); every other byte of the file is written back as it
// was, comments, unknown keys and odd bytes included. A file that is not valid
// UTF-8 (after a byte-order mark, which is kept) is read as GBK and written back
// in GBK. The file is held once as it is on disk (and once more as UTF-8 when it
// is GBK), with the places of its sections: reading it costs memory in
// proportion to its size.
class IniFile {
public:
    // Larger files are not settings or language files; they are refused rather
    // than read into memory.
    static constexpr std::size_t MaxFileSize = 4 * 1024 * 1024;

    // A missing file gives an empty one that Save creates. A file that exists
    // but cannot be read (or is no regular file) reads as empty and refuses to
    // be saved over.
    static IniFile Load(const std::string& path);
    // The file at `path` as it would read with these bytes.
    static IniFile FromBytes(std::string path, std::string bytes);

    // An empty file that will be saved at `path`.
    explicit IniFile(std::string path);

    const std::string& Path() const { return path_; }
    // Makes the file one to be created at `path`, with the content read so far.
    void SetPath(std::string path);

    // Why the file could not be read; empty when it was read or did not exist.
    const std::string& LoadError() const { return loadError_.Reason; }

    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // Names of the sections, in file order.
    std::vector<std::string> Sections() const;
    // Keys and values of the first matching section, in file order.
    std::vector<std::pair<std::string, std::string>> Items(std::string_view section) const;
    // The same, one at a time, without a copy of the whole section.
    void ForEachItem(
        std::string_view section,
        const std::function<void(std::string_view key, std::string_view value)>& visit) const;

    // Line breaks in the value become blanks: a value is one line.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // The file's bytes as Save would write them.
    const std::string& Bytes() const { return raw_; }
    // Writes the file when a write changed it (or it is to be created).
    Result<void> Save() const;

private:
    struct Range {
        std::size_t header;  // text offset of the section line
        std::size_t bodyEnd; // text offset where the next section begins
    };

    std::string_view Text() const;
    void Index();
    std::optional<Range> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(const Range& range, std::string_view key) const;
    // Where a new key of the section goes: after its last item line.
    std::size_t AfterLastItem(const Range& range) const;
    // The line end of the line before `at`; empty at the start of the text and
    // after an unterminated last line.
    std::string_view LineEndBefore(std::size_t at) const;
    std::string NewLineEnd() const;
    // The offset in the file's bytes of the line that starts at `textOffset`.
    std::size_t RawLineStart(std::size_t textOffset) const;
    // Replaces the value of the item line at `line` (a text offset).
    void ReplaceValue(std::size_t line, std::string_view value);
    // Inserts whole lines of text before the line at `at` (or at the end).
    void InsertLines(std::size_t at, std::string_view lines);

    std::string path_;
    Error loadError_;
    std::string raw_;  // the bytes of the file
    std::string text_; // the file as UTF-8 when it is GBK; raw_ is the text otherwise
    std::vector<std::uint32_t> sections_; // text offsets of the section lines
    std::size_t bom_ = 0;                 // bytes of a UTF-8 byte-order mark
    bool gbk_ = false;
    bool exists_ = false;
    bool changed_ = false;
};

// Compares two names the way the files do: without regard to ASCII case.
bool SameNameNoCase(std::string_view a, std::string_view b);

// The file `name` in `dir` (which ends with a separator). Files copied from other
// systems may differ in case ("english.ini"); when there is no exact match, a
// file whose name differs only in case is taken. Without any, the exact path.
std::string FindFileNoCase(const std::string& dir, const std::string& name);
