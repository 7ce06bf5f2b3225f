/*
 * Splits separated text into a header and trimmed data rows, keeping the line where each row
 * starts. ReadCsvTable drops a leading byte-order mark, picks the separator from the first
 * non-blank line, and then pulls rows from a RowReader one at a time. It skips blank rows and
 * takes the first remaining row as the header, unless a fallback header is given and that row does
 * not mostly name its columns.
 */
#include "editors/CsvTable.h"

#include "lang/ProgramTexts.h"

#include <algorithm>
#include <cctype>

namespace {

// The UTF-8 byte-order mark.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool SameWord(std::string_view a, std::string_view b) {
    // ranges::equal also compares lengths, so a prefix never matches.
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

char SeparatorOf(std::string_view text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    char separator = ',';
    for (const char candidate : {';', '\t'}) {
        // Only a strict majority replaces the current choice, so ties keep the comma. For example,
        // "a;b;c,d" picks ';'.
        if (std::ranges::count(line, candidate) > std::ranges::count(line, separator)) {
            separator = candidate;
        }
    }
    return separator;
}

// Reads rows one by one, counting lines as it goes.
class RowReader {
public:
    RowReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

    bool AtEnd() const { return pos_ >= text_.size(); }

    Result<CsvTable::Row> Next() {
        // The row keeps the line it started on, even when a quoted field runs over later lines.
        CsvTable::Row row{line_, {}};
        std::string field;
        bool quoted = false;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (quoted) {
                // A doubled quote inside quotes is one literal quote.
                if (c == '"' && pos_ < text_.size() && text_[pos_] == '"') {
                    field += '"';
                    ++pos_;
                } else if (c == '"') {
                    quoted = false;
                } else {
                    // Newlines inside quotes stay in the field but still advance the line count
                    // for later rows.
                    line_ += c == '\n' ? 1 : 0;
                    field += c;
                }
            } else if (c == '"') {
                // A quote opens a quoted part anywhere in a field, and the text around it is kept.
                // For example, ab"c,d"e reads as abc,de.
                quoted = true;
            } else if (c == separator_) {
                row.Fields.push_back(std::move(field));
                field.clear();
            } else if (c == '\n') {
                ++line_;
                break;
            } else if (c != '\r') {
                field += c;
            }
        }
        if (quoted) {
            return TextError(TextId::CsvQuoteNotClosed, {std::to_string(row.Line)});
        }
        // The last field is always added, so an empty line gives one empty field and IsBlank skips
        // it.
        row.Fields.push_back(std::move(field));
        return row;
    }

private:
    std::string_view text_;
    char separator_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

bool IsBlank(const CsvTable::Row& row) {
    return std::ranges::all_of(row.Fields, [](const std::string& field) {
        return field.find_first_not_of(" \t") == std::string::npos;
    });
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    // Only spaces and tabs are trimmed, at both ends.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A header names columns in most of its fields; a data row may hold a column
// name as a value ("Tone" in the Tone column) but is mostly numbers.
bool NamesColumns(const std::vector<std::string>& fields, std::span<const std::string_view> names) {
    std::size_t filled = 0;
    std::size_t named = 0;
    for (const std::string& field : fields) {
        if (field.empty()) {
            continue;
        }
        ++filled;
        if (std::ranges::any_of(names,
                                [&](std::string_view name) { return SameWord(field, name); })) {
            ++named;
        }
    }
    // For example, six filled fields with three column names count as a header, while a data row
    // with one name among ten values does not.
    return named > 0 && 2 * named >= filled;
}

} // namespace

std::optional<std::size_t> CsvTable::Column(std::string_view name) const {
    const auto it = std::ranges::find_if(
        Header, [&](const std::string& title) { return SameWord(title, name); });
    if (it == Header.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - Header.begin());
}

Result<CsvTable> ReadCsvTable(std::string_view text,
                              std::span<const std::string_view> fallbackHeader) {
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    const auto first = text.find_first_not_of(" \t\r\n");
    CsvTable table;
    // The separator is taken from the first non-whitespace text, so leading blank lines cannot
    // make it default to the comma.
    table.Separator = SeparatorOf(text.substr(first == std::string_view::npos ? 0 : first));
    RowReader reader(text, table.Separator);
    bool haveHeader = false;
    while (!reader.AtEnd()) {
        auto row = reader.Next();
        if (!row) {
            return row.error();
        }
        if (IsBlank(*row)) {
            continue;
        }
        for (std::string& field : row.value().Fields) {
            field = Trimmed(field);
        }
        if (!haveHeader) {
            haveHeader = true;
            if (fallbackHeader.empty() || NamesColumns(row->Fields, fallbackHeader)) {
                table.Header = std::move(row.value().Fields);
                continue;
            }
            // The row is not the header, so it falls through and becomes the first data row.
            table.Header.assign(fallbackHeader.begin(), fallbackHeader.end());
        }
        table.Rows.push_back(std::move(row.value()));
    }
    if (!haveHeader) {
        // Text made only of blank lines has no header and is an error.
        return TextError(TextId::CsvNoHeader);
    }
    return table;
}
