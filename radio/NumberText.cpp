/*
 * Reads and writes numbers for the codecs with std::from_chars and std::to_string, so the C locale
 * never changes the decimal point. It also covers unit stripping, digit runs, packed BCD and zero
 * padding.
 */
#include "radio/NumberText.h"

#include <charconv>
#include <cmath>

namespace {

// Trims spaces and tabs at both ends; an all-blank text becomes empty.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::optional<double> ParseDecimalNumber(std::string_view text) {
    text = Trimmed(text);
    // from_chars does not accept a leading '+', so one is removed before parsing.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // ptr != end refuses anything after the number, and isfinite refuses "inf" and "nan", which
    // from_chars would otherwise accept.
    if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string_view WithoutUnit(std::string_view text, std::string_view unit) {
    // Trailing blanks are trimmed only to test for the unit. Without the unit, the text is
    // returned as given, blanks included: "446.0 MHz " gives "446.0 ", but "446.0 " is returned
    // unchanged.
    const std::string_view trimmed = text.substr(0, text.find_last_not_of(" \t") + 1);
    return trimmed.ends_with(unit) ? trimmed.substr(0, trimmed.size() - unit.size()) : text;
}

std::optional<std::uint32_t> ParseDigits(std::string_view text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // The digit check refuses signs and blanks before from_chars runs. A value above 4294967295
    // makes from_chars fail, which gives nothing.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<unsigned> UnpackBcd(std::uint8_t byte) {
    // 0x46 gives 46, and 0x4A gives nothing because its low nibble is above 9.
    const unsigned high = byte >> 4;
    const unsigned low = byte & 0x0Fu;
    if (high > 9 || low > 9) {
        return std::nullopt;
    }
    return high * 10 + low;
}

std::string ZeroPadded(unsigned value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) {
        // A value longer than width keeps all its digits: 1234 at width 3 stays "1234".
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return digits;
}

std::string TenthsText(unsigned tenths) {
    // 670 gives "67.0" and 5 gives "0.5".
    return std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10);
}
