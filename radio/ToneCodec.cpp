/*
 * Converts a tone between its text and the two bytes stored for it. No tone is two 0xFF bytes. A
 * DCS code is D, three octal digits and N or I, and packs the digits with a polarity nibble. A
 * CTCSS frequency is stored as tenths of a hertz in two PackBcd bytes. ToneToBytes reports bad
 * text as a TextError, BytesToTone returns an empty string for bytes it cannot read, and
 * NormalizeTone turns any typed text into a value.
 */
#include "radio/ToneCodec.h"

#include "lang/ProgramTexts.h"
#include "radio/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint8_t DcsNormal = 0x8;
constexpr std::uint8_t DcsInverted = 0xC;
constexpr double MaxCtcssTenths = 7999; // 800.0 Hz and up would read as DCS

// NormalizeTone clamps a typed frequency into this range, and text it cannot parse becomes the
// upper bound.
constexpr double MinTypedHz = 30.0;
constexpr double MaxTypedHz = 290.0;
constexpr std::string_view FallbackDcs = "D777N";

bool IsOctal(char c) {
    return c >= '0' && c <= '7';
}

// "D" + three octal digits + a polarity letter of either case.
bool IsDcsCode(std::string_view text) {
    return text.size() == 5 && text[0] == 'D' && IsOctal(text[1]) && IsOctal(text[2]) &&
           IsOctal(text[3]) && std::string_view("NIni").find(text[4]) != std::string_view::npos;
}

std::uint8_t OctalDigit(char c) {
    return static_cast<std::uint8_t>(c - '0');
}

} // namespace

Result<ToneBytes> ToneToBytes(std::string_view text) {
    text = WithoutUnit(text, "Hz");
    if (text.empty()) {
        return ToneBytes{0xFF, 0xFF};
    }
    if (text[0] == 'D') {
        if (!IsDcsCode(text)) {
            return TextError(TextId::ToneNotDcs, {std::string(text)});
        }
        const bool inverted = text[4] == 'I' || text[4] == 'i';
        // For example, "D023N" gives 0x23 (the second and third digits as nibbles) and 0x80 (the
        // normal flag 8 over the first digit 0).
        return ToneBytes{static_cast<std::uint8_t>(OctalDigit(text[2]) << 4 | OctalDigit(text[3])),
                         static_cast<std::uint8_t>((inverted ? DcsInverted : DcsNormal) << 4 |
                                                   OctalDigit(text[1]))};
    }
    const auto hz = ParseDecimalNumber(text);
    if (!hz) {
        return TextError(TextId::ToneNotANumber, {std::string(text)});
    }
    const double tenths = std::round(*hz * 10);
    // The value is rounded to tenths first: "88.5" gives 885, which is stored as PackBcd(85) and
    // then PackBcd(8). A negative value fails.
    if (tenths < 0 || tenths > MaxCtcssTenths) {
        return TextError(TextId::ToneOutOfRange, {std::string(text)});
    }
    const auto value = static_cast<unsigned>(tenths);
    return ToneBytes{PackBcd(value % 100), PackBcd(value / 100)};
}

std::string BytesToTone(std::span<const std::uint8_t, 2> bytes) {
    if (bytes[0] == 0xFF && bytes[1] == 0xFF) {
        return {};
    }
    const unsigned kind = bytes[1] >> 4;
    if (kind == DcsNormal || kind == DcsInverted) {
        const std::string code = {static_cast<char>('0' + (bytes[1] & 0x0F)),
                                  static_cast<char>('0' + (bytes[0] >> 4)),
                                  static_cast<char>('0' + (bytes[0] & 0x0F))};
        const std::string text = 'D' + code + (kind == DcsNormal ? 'N' : 'I');
        // Nibbles above 7 give characters that are not octal, so IsDcsCode turns such bytes into
        // an empty string.
        return IsDcsCode(text) ? text : std::string();
    }
    const auto low = UnpackBcd(bytes[0]);
    const auto high = UnpackBcd(bytes[1]);
    if (!low || !high) {
        return {};
    }
    return TenthsText(*high * 100 + *low);
}

std::string NormalizeTone(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // Only text that starts with a digit is read as a frequency. "-5" or "abc" falls through to
    // the DCS check and becomes FallbackDcs, while "12" is clamped to 30 and passed to TenthsText
    // as 300.
    if (text[0] >= '0' && text[0] <= '9') {
        const auto hz = ParseDecimalNumber(text);
        const double held = hz ? std::clamp(*hz, MinTypedHz, MaxTypedHz) : MaxTypedHz;
        return TenthsText(static_cast<unsigned>(std::lround(held * 10)));
    }
    return std::string(IsDcsCode(text) ? text : FallbackDcs);
}
