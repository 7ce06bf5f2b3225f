/*
 * Spreads the report rows over pages of bands and works out which page numbers to print.
 * LayoutReport keeps a running height for the current page. It opens a new page at each section,
 * before a block that would not fit, or when a band overflows.
 */
#include "report/ReportLayout.h"

#include <algorithm>

std::vector<TReportPageBands> LayoutReport(const std::vector<TReportRow>& rows, double bodyHeight) {
    std::vector<TReportPageBands> pages(1);
    double used = 0;
    const auto place = [&](TReportBand band, double height) {
        if (used + height > bodyHeight && !pages.back().empty()) {
            pages.emplace_back();
            used = 0;
        }
        pages.back().push_back(band);
        used += height;
    };
    std::size_t blockEnd = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == 0 || rows[i].TypeID != rows[i - 1].TypeID) {
            if (!pages.back().empty()) {
                pages.emplace_back();
                used = 0;
            }
            place({true, i}, ReportPage::GroupHeight);
        }
        if (i >= blockEnd) {
            blockEnd = i + 1;
            while (blockEnd < rows.size() && rows[blockEnd - 1].KeepWithNext &&
                   rows[blockEnd].TypeID == rows[i].TypeID) {
                ++blockEnd;
            }
            const double block = static_cast<double>(blockEnd - i) * ReportPage::RowHeight;
            // A block that fits on a page but not in the space left moves whole to a new page,
            // while a block taller than a page is placed row by row. With the default body height
            // of about 848 pixels, a page holds 32 bands of 26.5.
            if (used + block > bodyHeight && block <= bodyHeight && !pages.back().empty()) {
                pages.emplace_back();
                used = 0;
            }
        }
        place({false, i}, ReportPage::RowHeight);
    }
    return pages;
}

std::vector<int> PagesToPrint(int count, int from, int to, bool reverse) {
    int first = 1;
    int last = count;
    if (from > 0) {
        // With count 5, from 2 and to 0, the result is pages 2 to 5, or 5, 4, 3, 2 when reversed.
        // A from above count gives no pages.
        first = std::max(from, 1);
        last = std::min(to > 0 ? to : count, count);
    }
    std::vector<int> pages;
    for (int page = first; page <= last; ++page) {
        pages.push_back(page);
    }
    if (reverse) {
        std::reverse(pages.begin(), pages.end());
    }
    return pages;
}
