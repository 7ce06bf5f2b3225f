/*
 * Checks what INI writes did to a file's bytes. CheckWrites parses the bytes before and after and
 * demands four things. Every line no write owns stays as it was, all names and values read as
 * UTF-8, the last write of each key reads back, and every other key of the old file reads as
 * before. A file whose body after an optional byte-order mark is not valid UTF-8 is taken as GBK
 * and decoded to find its sections and keys.
 */
#include "fuzz/IniOracle.h"

#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzTarget.h"
#include "lang/IniFile.h"
#include "lang/TextCodec.h"

#include <algorithm>
#include <map>

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// Lines with their line ends: CR LF, LF or a lone CR.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
    // For example "a\r\nb\rc" splits into "a\r\n", "b\r" and "c"; a last line may lack a line end.
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
        if (end < bytes.size()) {
            // CR LF is one line end only when the LF follows the CR at once; otherwise a CR or an
            // LF ends the line alone.
            end += bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        }
        lines.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end);
    }
    return lines;
}

std::string_view Trim(std::string_view s) {
    // Only spaces and tabs count; a line of blanks trims to empty.
    const auto first = s.find_first_not_of(" \t");
    return first == s.npos ? std::string_view()
                           : s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string_view WithoutLineEnd(std::string_view line) {
    return line.substr(0, std::min(line.find_first_of("\r\n"), line.size()));
}

bool IsGbk(std::string_view bytes) {
    return !IsValidUtf8(bytes.starts_with(Bom) ? bytes.substr(Bom.size()) : bytes);
}

// The lines of a file that no write may touch, in order: all but the items of
// written keys in their sections and the section lines of sections that
// `before` lacked.
// `asText`: the lines as UTF-8 text rather than as bytes.
std::vector<std::string> KeptLines(std::string_view bytes, const std::vector<IniWrite>& writes,
                                   const std::vector<std::string>& newSections, bool asText) {
    const bool gbk = IsGbk(bytes);
    const std::string_view body = bytes.starts_with(Bom) ? bytes.substr(Bom.size()) : bytes;
    const std::string decoded = gbk ? GbkToUtf8(body) : std::string();
    const auto raw = SplitLines(body);
    const auto text = SplitLines(gbk ? std::string_view(decoded) : body);
    // Index i must name the same line in the raw bytes and in the decoded text, since ownership is
    // judged on the text but bytes may be kept.
    FuzzCheck(raw.size() == text.size(), "the file and its text have different line counts");
    std::vector<std::string> kept;
    // Lines before any section header belong to the section with the empty name.
    std::string section;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const std::string_view t = Trim(WithoutLineEnd(text[i]));
        bool owned = false;
        if (t.starts_with('[')) {
            // With no ']' the find gives npos and the name runs to the line's end, e.g. "[Main"
            // gives Main.
            section = Trim(t.substr(1, t.find(']') - 1));
            owned = std::ranges::any_of(newSections, [&](const std::string& name) {
                return SameNameNoCase(name, section);
            });
        } else if (const auto eq = t.find('=');
                   eq != t.npos && !t.starts_with(';') && !t.starts_with('#')) {
            // Only a line with '=' that is no ';' or '#' comment is an item, keyed by the trimmed
            // text before its first '='.
            const std::string_view key = Trim(t.substr(0, eq));
            owned = std::ranges::any_of(writes, [&](const IniWrite& w) {
                return SameNameNoCase(w.Section, section) && SameNameNoCase(w.Key, key);
            });
        }
        if (!owned) {
            kept.emplace_back(asText ? text[i] : raw[i]);
        }
    }
    return kept;
}

void CheckLinesKept(std::string_view before, std::string_view after,
                    const std::vector<IniWrite>& writes, const IniFile& old) {
    // Sections the writes name that the old file lacked, matched without case; their header lines
    // in the new file belong to the writes.
    std::vector<std::string> newSections;
    const auto sections = old.Sections();
    for (const IniWrite& w : writes) {
        if (std::ranges::none_of(
                sections, [&](const std::string& s) { return SameNameNoCase(s, w.Section); })) {
            newSections.push_back(w.Section);
        }
    }
    // A GBK file whose GBK bytes all went away may turn into UTF-8; its text
    // must stay the same then.
    const bool asText = IsGbk(before) != IsGbk(after);
    FuzzCheck(before.starts_with(Bom) == after.starts_with(Bom), "the byte-order mark changed");
    const auto in = KeptLines(before, writes, newSections, asText);
    const auto out = KeptLines(after, writes, newSections, asText);
    // Lines are compared by position up to the longer list, so a line gained or lost fails too.
    for (std::size_t i = 0; i < std::max(in.size(), out.size()); ++i) {
        // The one change allowed is a line end added to a last line that had none, e.g. "a=1" at
        // the end becoming "a=1\r\n" when a write appends after it.
        const bool same =
            i < in.size() && i < out.size() &&
            (in[i] == out[i] || (i + 1 == in.size() && WithoutLineEnd(in[i]) == in[i] &&
                                 WithoutLineEnd(out[i]) == in[i]));
        FuzzCheck(same, [&] {
            return "a line the program does not own changed: \"" +
                   Printable(i < in.size() ? in[i] : "(none)") + "\" became \"" +
                   Printable(i < out.size() ? out[i] : "(none)") + "\"";
        });
    }
}

} // namespace

// Each section, key and value the reader returns must be UTF-8 whatever the file's encoding.
void CheckReadsUtf8(const IniFile& ini) {
    for (const std::string& section : ini.Sections()) {
        FuzzCheck(IsValidUtf8(section),
                  [&] { return "a section name is not UTF-8: " + Printable(section); });
        for (const auto& item : ini.Items(section)) {
            const std::string& key = item.first;
            const std::string& value = item.second;
            FuzzCheck(IsValidUtf8(key) && IsValidUtf8(value), [&] {
                return "an item is not UTF-8: " + Printable(key) + "=" + Printable(value);
            });
        }
    }
}

void CheckWrites(std::string_view before, std::string_view after,
                 const std::vector<IniWrite>& writes) {
    // Both files are parsed afresh from bytes, so the check rests only on what was written out.
    const IniFile old = IniFile::FromBytes("before", std::string(before));
    const IniFile now = IniFile::FromBytes("after", std::string(after));
    CheckLinesKept(before, after, writes, old);
    CheckReadsUtf8(now);
    // The last write of a key is what it reads.
    for (auto w = writes.rbegin(); w != writes.rend(); ++w) {
        // Only the last write of a key is checked: for (S, K, "a") then (s, k, "b"), the first
        // counts as overwritten and the key must read "b".
        const bool overwritten = std::any_of(writes.rbegin(), w, [&](const IniWrite& later) {
            return SameNameNoCase(later.Section, w->Section) && SameNameNoCase(later.Key, w->Key);
        });
        const auto read = now.Find(w->Section, w->Key);
        FuzzCheck(overwritten || read == w->Value, [&] {
            return "[" + Printable(w->Section) + "] " + Printable(w->Key) + " was written as \"" +
                   Printable(w->Value) + "\" and reads \"" + Printable(read.value_or("(missing)")) +
                   "\"";
        });
    }
    // Any other key reads as before: the first value of each key of the first
    // section of each name.
    for (const std::string& section : old.Sections()) {
        std::map<std::string, std::string> was;
        std::map<std::string, std::string> is;
        // Lowers ASCII letters only, so keys that differ just in case share an entry; try_emplace
        // keeps the first value of each.
        const auto lower = [](std::string key) {
            std::ranges::transform(key, key.begin(), [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            });
            return key;
        };
        for (const auto& [key, value] : old.Items(section)) {
            was.try_emplace(lower(key), value);
        }
        for (const auto& [key, value] : now.Items(section)) {
            is.try_emplace(lower(key), value);
        }
        for (const auto& item : was) {
            const std::string& key = item.first;
            const std::string& value = item.second;
            // Keys that some write named, in any case, may read anything.
            const bool written = std::ranges::any_of(writes, [&](const IniWrite& w) {
                return SameNameNoCase(w.Section, section) && SameNameNoCase(w.Key, key);
            });
            const auto found = is.find(key);
            FuzzCheck(written || (found != is.end() && found->second == value), [&] {
                return "[" + Printable(section) + "] " + Printable(key) + " read \"" +
                       Printable(value) + "\" and now reads \"" +
                       Printable(found != is.end() ? found->second : "(missing)") + "\"";
            });
        }
    }
}
