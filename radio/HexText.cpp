/*
 * Converts between bytes and texts: hex digits to values, bytes to upper-case hex, bytes to
 * escaped or filtered text, and raw byte runs to strings.
 */
#include "radio/HexText.h"

#include "lang/ProgramTexts.h"

#include <algorithm>

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

// At most eight digits, so the value fits 32 bits. Each digit shifts the value four bits: "1A"
// gives 0x1A, and "" gives 0.
Result<std::uint32_t> HexToInt(std::string_view text) {
    if (text.size() > 8) {
        return TextError(TextId::HexTooLong, {std::string(text)});
    }
    std::uint32_t value = 0;
    for (const char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            return TextError(TextId::HexNotANumber, {std::string(text)});
        }
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

// Exactly two digits are required, so one or three digits are refused even though HexToInt would
// accept them.
Result<std::uint8_t> HexPairToByte(std::string_view text) {
    if (text.size() != 2) {
        return TextError(TextId::HexNotAPair, {std::string(text)});
    }
    const auto value = HexToInt(text);
    if (!value) {
        return value.error();
    }
    return static_cast<std::uint8_t>(*value);
}

std::string ByteToHex(std::uint8_t byte) {
    static constexpr char digits[] = "0123456789ABCDEF";
    // The high nibble gives the first digit.
    return {digits[byte >> 4], digits[byte & 0x0F]};
}

std::string EscapeBytes(std::string_view text, bool nonAscii) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        // Control bytes below 0x20 and DEL are always escaped; bytes above 0x7F only when nonAscii
        // is set. For example, 0x0A becomes \x0A.
        if (byte < 0x20 || byte == 0x7F || (nonAscii && byte > 0x7F)) {
            out += "\\x" + ByteToHex(byte);
        } else {
            out += c;
        }
    }
    return out;
}

std::string BytesToText(std::span<const std::uint8_t> bytes, std::size_t n) {
    // n is clipped to the span's size, so a large n takes all the bytes.
    const auto taken = bytes.first(std::min(n, bytes.size()));
    return {taken.begin(), taken.end()};
}

void FillFF(std::span<std::uint8_t> bytes) {
    std::ranges::fill(bytes, std::uint8_t{0xFF});
}

bool ContainsAnyChar(std::string_view set, std::string_view text) {
    // find_first_of alone would also give false for an empty set; the test states that rule
    // explicitly.
    return !set.empty() && text.find_first_of(set) != std::string_view::npos;
}

std::string FilterChar(std::uint8_t byte) {
    // Only ASCII letters and digits pass; bytes above 0x7F and all punctuation become a space.
    const bool letterOrDigit = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                               (byte >= '0' && byte <= '9');
    return std::string(1, letterOrDigit ? static_cast<char>(byte) : ' ');
}
