#pragma once

#include "radio/Result.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A table read from comma-, semicolon- or tab-separated text, with its header.
struct CsvTable {
    struct Row {
        int Line = 0; // line in the text where the row starts, from 1
        std::vector<std::string> Fields;
    };

    char Separator = ',';
    std::vector<std::string> Header;
    std::vector<Row> Rows;

    // Position of a header name, compared without regard to case.
    std::optional<std::size_t> Column(std::string_view name) const;
};

// Splits `text` into rows. The first non-blank line is the header; the
// separator is the one of ',', ';' and tab that it holds most often. Fields
// may be quoted ("a ""b"", c"), a quoted field may span lines, CR LF and a
// leading byte-order mark are accepted, blank lines are skipped. An unclosed
// quote is an error naming the line it started on.
//
// Rows copied from a spreadsheet often come without their header: when
// `fallbackHeader` is given and the first line is not mostly names of its
// columns, that line is a row too and the fallback is the header.
Result<CsvTable> ReadCsvTable(std::string_view text,
                              std::span<const std::string_view> fallbackHeader = {});
