/*
 * Reads and edits an INI text in place, keeping every byte it does not write. The raw bytes are
 * kept whole; a leading UTF-8 BOM is skipped, and a body that is not valid UTF-8 is taken as GBK,
 * with its UTF-8 text kept beside the raw bytes and edited in step with them. Index records the
 * offset of each section line; lookups scan lines from there and match names case-insensitively.
 * Every edit moves offsets, so each write re-runs Index before the next lookup.
 */
#include "lang/IniFile.h"

#include "app/AtomicFile.h"
#include "app/TextFile.h"
#include "lang/ProgramTexts.h"
#include "lang/TextCodec.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr std::string_view Blanks = " \t";
constexpr std::string_view LineEnds = "\r\n";
constexpr std::string_view Bom = "\xEF\xBB\xBF";

// One line of the text: [begin, end) without its line end; the next line
// starts at `next`.
struct LineSpan {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

// A CRLF pair is one line end, a lone CR or LF another: for "a\r\nb" at 0 this gives {0, 1, 3}. A
// last line without a line end has next equal to the text size.
LineSpan LineAt(std::string_view text, std::size_t begin) {
    const std::size_t end = std::min(text.find_first_of(LineEnds, begin), text.size());
    std::size_t next = end;
    if (end < text.size()) {
        next += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    }
    return {begin, end, next};
}

// Only spaces and tabs count as blanks; an all-blank string gives an empty view.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(Blanks) - first + 1);
}

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// A value in a matching pair of quotes stands for what is between them, so that
// a value can keep leading and trailing blanks.
std::string_view Unquoted(std::string_view value) {
    // Both ends must be the same quote, so "x' stays as it is, and a single quote character alone
    // is kept since the size must be at least 2.
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// What one line of the file means.
struct Parsed {
    enum Kind { Other, Section, Item } kind = Other;
    std::string_view name;
    std::string_view value;
};

// A section name runs from '[' to the first ']', trimmed, or to the line end without one: "[ A ]
// x" names A. An item splits at its first '=', so a value may hold '='; a line with no '=' or an
// empty key means nothing.
Parsed Parse(std::string_view line) {
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '#') {
        return {};
    }
    if (t.front() == '[') {
        const auto close = t.find(']');
        return {Parsed::Section,
                Trim(t.substr(1, close == std::string_view::npos ? t.npos : close - 1)),
                {}};
    }
    const auto eq = t.find('=');
    if (eq == std::string_view::npos || Trim(t.substr(0, eq)).empty()) {
        return {};
    }
    return {Parsed::Item, Trim(t.substr(0, eq)), Unquoted(Trim(t.substr(eq + 1)))};
}

// A value as it is written: one line, since line breaks inside it would split
// the file, and quoted where reading would otherwise drop its blanks or quotes.
std::string StoredValue(std::string_view value) {
    // A value that already starts and ends with matching quotes is quoted again, so that "a" is
    // stored as ""a"" and reads back as "a".
    std::string s(value);
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    if (!s.empty() && (Blanks.find(s.front()) != std::string_view::npos ||
                       Blanks.find(s.back()) != std::string_view::npos || Unquoted(s) != s)) {
        return '"' + s + '"';
    }
    return s;
}

// The start of an item line's value: after the '=' and the blanks that follow.
// Structural characters are ASCII and never part of a GBK character, so this
// finds the same place in a GBK line as in its UTF-8 text.
std::size_t ValueStart(std::string_view line) {
    // Only called on item lines, which hold an '='. An empty value gives the line's end, so a
    // replacement is put after the blanks.
    const auto eq = line.find('=');
    const auto value = line.find_first_not_of(Blanks, eq + 1);
    return value == std::string_view::npos ? line.size() : value;
}

} // namespace

// Only ASCII letters fold; names of different lengths never match.
bool SameNameNoCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// dir is joined to name as it stands, so it must end with a separator. A dangling link still
// counts as the exact name. Otherwise the first entry matching without case wins; an error while
// listing ends the search, and the exact path is returned when nothing matches.
std::string FindFileNoCase(const std::string& dir, const std::string& name) {
    const std::string exact = dir + name;
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(exact, ec))) {
        return exact;
    }
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (SameNameNoCase(it->path().filename().string(), name)) {
            return it->path().string();
        }
    }
    return exact;
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

// Clearing exists_ makes Save write the file even with no change; the content stays as it was.
void IniFile::SetPath(std::string path) {
    path_ = std::move(path);
    exists_ = false;
    loadError_ = {};
}

// A missing file loads empty with no error, so Save creates it; any other read failure is kept and
// makes Save refuse to write.
IniFile IniFile::Load(const std::string& path) {
    auto bytes = ReadRegularFile(path, MaxFileSize);
    if (!bytes) {
        IniFile ini(path);
        if (!bytes.error().Missing) {
            ini.loadError_ = bytes.error();
        }
        return ini;
    }
    return FromBytes(path, std::move(bytes.value()));
}

IniFile IniFile::FromBytes(std::string path, std::string bytes) {
    IniFile ini(std::move(path));
    ini.exists_ = true;
    ini.raw_ = std::move(bytes);
    const std::string_view raw = ini.raw_;
    // The BOM stays in raw_ and is written back; Text never includes it.
    ini.bom_ = raw.starts_with(Bom) ? Bom.size() : 0;
    ini.gbk_ = !IsValidUtf8(raw.substr(ini.bom_));
    if (ini.gbk_) {
        ini.text_ = GbkToUtf8(raw.substr(ini.bom_));
    }
    ini.Index();
    return ini;
}

std::string_view IniFile::Text() const {
    return gbk_ ? std::string_view(text_) : std::string_view(raw_).substr(bom_);
}

void IniFile::Index() {
    // A GBK file whose writes took away every byte that is not UTF-8 would read
    // as UTF-8 next time: where its other GBK bytes happen to be UTF-8 too, they
    // would read as other text. It is written as its UTF-8 text then.
    const std::string_view body = std::string_view(raw_).substr(bom_);
    if (gbk_ && IsValidUtf8(body) &&
        std::ranges::any_of(body, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        raw_ = raw_.substr(0, bom_) + text_;
        text_.clear();
        gbk_ = false;
    }
    // Offsets are stored as 32 bits and hold only until the next edit.
    sections_.clear();
    const std::string_view text = Text();
    for (std::size_t at = 0; at < text.size();) {
        const LineSpan line = LineAt(text, at);
        if (Parse(text.substr(at, line.end - at)).kind == Parsed::Section) {
            sections_.push_back(static_cast<std::uint32_t>(at));
        }
        at = line.next;
    }
}

// The first section with the name wins, and its range ends at the next section line, so items of a
// later section with the same name are never seen.
std::optional<IniFile::Range> IniFile::FindSection(std::string_view section) const {
    const std::string_view text = Text();
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const LineSpan header = LineAt(text, sections_[i]);
        if (SameNameNoCase(Parse(text.substr(header.begin, header.end - header.begin)).name,
                           section)) {
            return Range{header.begin, i + 1 < sections_.size() ? sections_[i + 1] : text.size()};
        }
    }
    return std::nullopt;
}

// A new key goes right after the section's last item, so blank or comment lines after it stay
// below: for "[S]", "a=1", "", ";x" it goes after "a=1". With no items it follows the header.
std::size_t IniFile::AfterLastItem(const Range& range) const {
    const std::string_view text = Text();
    std::size_t after = LineAt(text, range.header).next;
    for (std::size_t at = after; at < range.bodyEnd;) {
        const LineSpan line = LineAt(text, at);
        if (Parse(text.substr(at, line.end - at)).kind == Parsed::Item) {
            after = line.next;
        }
        at = line.next;
    }
    return after;
}

// Returns the first matching item line; later duplicates are left alone.
std::optional<std::size_t> IniFile::FindKey(const Range& range, std::string_view key) const {
    const std::string_view text = Text();
    for (std::size_t at = LineAt(text, range.header).next; at < range.bodyEnd;) {
        const LineSpan line = LineAt(text, at);
        const Parsed p = Parse(text.substr(at, line.end - at));
        if (p.kind == Parsed::Item && SameNameNoCase(p.name, key)) {
            return at;
        }
        at = line.next;
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
    const auto range = FindSection(section);
    if (!range) {
        return std::nullopt;
    }
    const auto at = FindKey(*range, key);
    if (!at) {
        return std::nullopt;
    }
    const LineSpan line = LineAt(Text(), *at);
    return std::string(Parse(Text().substr(line.begin, line.end - line.begin)).value);
}

// The default is used only when the section or key is missing; an empty value reads as an empty
// string.
std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    return Find(section, key).value_or(std::string(def));
}

// Names come in file order, duplicates included.
std::vector<std::string> IniFile::Sections() const {
    std::vector<std::string> sections;
    for (const std::uint32_t at : sections_) {
        const LineSpan line = LineAt(Text(), at);
        sections.emplace_back(Parse(Text().substr(at, line.end - at)).name);
    }
    return sections;
}

std::vector<std::pair<std::string, std::string>> IniFile::Items(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> items;
    ForEachItem(section, [&](std::string_view key, std::string_view value) {
        items.emplace_back(key, value);
    });
    return items;
}

void IniFile::ForEachItem(
    std::string_view section,
    const std::function<void(std::string_view key, std::string_view value)>& visit) const {
    const auto range = FindSection(section);
    if (!range) {
        return;
    }
    const std::string_view text = Text();
    for (std::size_t at = LineAt(text, range->header).next; at < range->bodyEnd;) {
        const LineSpan line = LineAt(text, at);
        if (const Parsed p = Parse(text.substr(at, line.end - at)); p.kind == Parsed::Item) {
            visit(p.name, p.value);
        }
        at = line.next;
    }
}

// New lines copy the file's first line end; a text of one line or none gets "\n".
std::string IniFile::NewLineEnd() const {
    const std::string_view text = Text();
    const LineSpan first = LineAt(text, 0);
    return first.end < text.size() ? std::string(text.substr(first.end, first.next - first.end))
                                   : "\n";
}

// textOffset must be a line start. In a GBK file the raw line is found by walking lines in both
// texts in step.
std::size_t IniFile::RawLineStart(std::size_t textOffset) const {
    if (!gbk_) {
        return bom_ + textOffset;
    }
    // Line ends are ASCII in both encodings: the line has the same number here.
    const std::string_view text = Text();
    const std::string_view raw(raw_);
    std::size_t rawAt = bom_;
    for (std::size_t at = 0; at < textOffset;) {
        at = LineAt(text, at).next;
        rawAt = LineAt(raw, rawAt).next;
    }
    return rawAt;
}

// Only the value, from its first non-blank to the line end, is replaced; the key, the '=' and
// blanks before the value stay. Writing the value already there leaves changed_ as it was, so Save
// does not rewrite the file.
void IniFile::ReplaceValue(std::size_t line, std::string_view value) {
    const std::size_t rawLine = RawLineStart(line);
    const LineSpan t = LineAt(Text(), line);
    const LineSpan r = LineAt(raw_, rawLine);
    const std::size_t textFrom = line + ValueStart(Text().substr(line, t.end - line));
    const std::size_t rawFrom =
        rawLine + ValueStart(std::string_view(raw_).substr(rawLine, r.end - rawLine));
    const std::string encoded = gbk_ ? Utf8ToGbk(value) : std::string(value);
    if (std::string_view(raw_).substr(rawFrom, r.end - rawFrom) == encoded) {
        return;
    }
    if (gbk_) {
        text_.replace(textFrom, t.end - textFrom, value);
    }
    raw_.replace(rawFrom, r.end - rawFrom, encoded);
    changed_ = true;
}

// at must be a line start in the text, or its end.
void IniFile::InsertLines(std::size_t at, std::string_view lines) {
    const std::size_t rawAt = RawLineStart(at);
    if (gbk_) {
        text_.insert(at, lines);
        raw_.insert(rawAt, Utf8ToGbk(lines));
    } else {
        raw_.insert(rawAt, lines);
    }
    changed_ = true;
}

// Returns the line end that finishes just before at, a lone CR included; empty at the start or
// after an unterminated line.
std::string_view IniFile::LineEndBefore(std::size_t at) const {
    const std::string_view text = Text();
    if (at > 0 && text[at - 1] == '\n') {
        return at > 1 && text[at - 2] == '\r' ? text.substr(at - 2, 2) : text.substr(at - 1, 1);
    }
    return at > 0 && text[at - 1] == '\r' ? text.substr(at - 1, 1) : std::string_view();
}

// An existing key keeps its line and only its value changes. A new key is added after the last
// item of its section, or a new section with the key is added at the end of the file.
void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string v = StoredValue(value);
    const auto range = FindSection(section);
    if (range) {
        if (const auto at = FindKey(*range, key)) {
            ReplaceValue(*at, v);
            Index();
            return;
        }
    }
    const std::size_t at = range ? AfterLastItem(*range) : Text().size();
    // New lines end as the line before them does: a lone CR before a line that
    // starts with LF would make the two one line end. An unterminated last line
    // gets the file's line end first.
    std::string eol(LineEndBefore(at));
    std::string lines;
    // An empty eol means the text is empty or ends without a line end. For an unterminated "a=1"
    // and a new section S with k=v, this inserts "\n[S]\nk=v\n".
    if (eol.empty()) {
        eol = NewLineEnd();
        if (at > 0) {
            lines = eol;
        }
    }
    if (!range) {
        lines += "[" + std::string(section) + "]" + eol;
    }
    lines += std::string(key) + "=" + v + eol;
    InsertLines(at, lines);
    Index();
}

// A file that was read and never changed is not written again; a new or changed one is written
// whole.
Result<void> IniFile::Save() const {
    if (!loadError_.Reason.empty()) {
        return TextError(TextId::LeftAsItIs, {}, loadError_);
    }
    if (exists_ && !changed_) {
        return {};
    }
    return WriteFileAtomic(path_, raw_);
}
