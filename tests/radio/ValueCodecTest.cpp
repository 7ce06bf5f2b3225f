/*
 * Checks the radio value codecs against fixed byte strings: frequencies and tones packed as BCD,
 * dates as binary fields, the file header, the block scrambler, the hex text helpers and range
 * clamping. Each test passes texts or bytes through a codec function and compares the result,
 * written by Hex as space-separated uppercase pairs, with an expected string. Conversions from
 * text return an expected-like value whose error carries a Reason and, as the reason test shows, a
 * program-text key and arguments. The tests share no state.
 */
#include "CodecTestSupport.h"

#include "app/TALL.h"
#include "lang/ProgramTexts.h"
#include "radio/DateTimeCodec.h"
#include "radio/FileHeader.h"
#include "radio/FreqCodec.h"
#include "radio/HexText.h"
#include "radio/RangeGuard.h"
#include "radio/Scrambler.h"
#include "radio/ToneCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// Pairs an input text with the Hex form of the bytes it should encode to.
struct TextBytes {
    std::string Text;
    std::string Bytes;
};

} // namespace

TEST(FreqCodec, TextToBcd) {
    const std::vector<TextBytes> cases = {
        {"446.00625", "25 06 60 44"},
        {"400.125MHz", "00 25 01 40"},
        {"27", "00 00 70 02"},
        {"", "FF FF FF FF"},
        {"MHz", "FF FF FF FF"},
        {"0", "00 00 00 00"},
        {"999.99999", "99 99 99 99"},
        {"446.006254", "25 06 60 44"},
        {" 400.125 MHz ", "00 25 01 40"},
    };
    for (const auto& c : cases) {
        const auto bytes = FreqToBcd(c.Text);
        ASSERT_TRUE(bytes) << c.Text;
        EXPECT_EQ(Hex(*bytes), c.Bytes) << c.Text;
    }
}

// The refused texts are a comma as decimal mark, a second point, a value of 1000 or more, a sign,
// the word inf, a unit other than MHz, and text after the unit. Each refusal must carry a
// non-empty Reason.
TEST(FreqCodec, RefusesTextsThatAreNoFrequency) {
    for (const std::string text :
         {"abc", "446,5", "4.4.6", "1000", "-1", "inf", " ", "12.5 Hz", "446.0MHz5", "400MHz x"}) {
        const auto bytes = FreqToBcd(text);
        ASSERT_FALSE(bytes) << text;
        EXPECT_FALSE(bytes.error().Reason.empty());
    }
}

// BcdToFreq returns -1.0 for the blank record and for any nibble above 9, such as the A in 6A or
// the F in F4.
TEST(FreqCodec, BcdToFreq) {
    const std::vector<std::pair<FreqBytes, double>> cases = {
        {{0x25, 0x06, 0x60, 0x44}, 446.00625}, {{0x00, 0x25, 0x01, 0x40}, 400.125},
        {{0xFF, 0xFF, 0xFF, 0xFF}, -1.0},      {{0x25, 0x06, 0x6A, 0x44}, -1.0},
        {{0x25, 0x06, 0x60, 0xF4}, -1.0},
    };
    for (const auto& [bytes, mhz] : cases) {
        EXPECT_DOUBLE_EQ(BcdToFreq(bytes), mhz) << Hex(bytes);
    }
}

// Values that are already on a raster come back unchanged, and others move to the listed value:
// 446.0093 gives 446.00625 and 446.003 gives 446.0. A negative value passes through.
TEST(FreqCodec, SnapToStep) {
    const TALL all;
    const std::vector<std::pair<double, double>>
        cases =
            {
                {446.00625, 446.00625},  {446.005, 446.005}, {446.0093, 446.00625},
                {446.003, 446.0},        {400.0, 400.0},     {-5.0, -5.0},
                {446.006245, 446.00625}, // on the raster to 10 Hz: shown as it is stored
            };
    for (const auto& [in, out] : cases) {
        EXPECT_DOUBLE_EQ(SnapToStep(all, in), out) << in;
    }
}

TEST(ToneCodec, TextToBytes) {
    const std::vector<TextBytes> cases = {
        {"67.0", "70 06"},  {"100.0Hz", "00 10"}, {"254.1", "41 25"}, {"D023N", "23 80"},
        {"D754I", "54 C7"}, {"D023n", "23 80"},   {"D023i", "23 C0"}, {"", "FF FF"},
        {"Hz", "FF FF"},    {"88.55", "86 08"},
    };
    for (const auto& c : cases) {
        const auto bytes = ToneToBytes(c.Text);
        ASSERT_TRUE(bytes) << c.Text;
        EXPECT_EQ(Hex(*bytes), c.Bytes) << c.Text;
    }
}

// The refused texts are a two-digit code, a digit 8, an unknown suffix, a bare D, a tone above
// 799.9, a stray character and text after the unit.
TEST(ToneCodec, RefusesTextsThatAreNoTone) {
    for (const std::string text :
         {"abc", "6.7.1", "D23N", "D028N", "D023X", "D", "800.0", "-1", "2Hz>", "67.0Hz 5"}) {
        EXPECT_FALSE(ToneToBytes(text)) << text;
    }
}

// The result is empty for the blank pair, for a non-BCD nibble and for code digits above 7 (29 80,
// 23 88). Without the 0x80 bit the pair is a tone, so 23 40 reads as 402.3.
TEST(ToneCodec, BytesToTone) {
    const std::vector<std::pair<ToneBytes, std::string>> cases = {
        {{0x70, 0x06}, "67.0"},  {{0x00, 0x10}, "100.0"}, {{0x23, 0x80}, "D023N"},
        {{0x54, 0xC7}, "D754I"}, {{0xFF, 0xFF}, ""},      {{0x0A, 0x01}, ""},
        {{0x29, 0x80}, ""},      {{0x23, 0x88}, ""},      {{0x23, 0x40}, "402.3"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(BytesToTone(bytes), text) << Hex(bytes);
    }
}

// Numbers are clamped into 30.0 to 290.0 and shown with one decimal, so 25 gives 30.0 and 1e2
// gives 100.0. A DCS text that is not a valid code becomes D777N, and so do a lowercase d and
// "None". A valid code keeps the case of its suffix, and empty text stays empty.
TEST(ToneCodec, NormalizeTone) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"25", "30.0"},     {"300", "290.0"},   {"88.5", "88.5"},   {"6.7.1", "290.0"},
        {"D023N", "D023N"}, {"D028N", "D777N"}, {"d023n", "D777N"}, {"D023n", "D023n"},
        {"D23N", "D777N"},  {"", ""},           {"67", "67.0"},     {"1e2", "100.0"},
        {"None", "D777N"},
    };
    for (const auto& [typed, canonical] : cases) {
        EXPECT_EQ(NormalizeTone(typed), canonical) << typed;
    }
}

TEST(ToneCodec, TypedTonesStoreAndReadBack) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"67", "67.0"},     {"250.3", "250.3"}, {"12", "30.0"},    {"999", "290.0"},
        {"D754I", "D754I"}, {"D023n", "D023N"}, {"junk", "D777N"},
    };
    for (const auto& [typed, shown] : cases) {
        // Normalizing first means every typed text encodes. Reading back shows the suffix in
        // uppercase (D023n comes back as D023N).
        const auto bytes = ToneToBytes(NormalizeTone(typed));
        ASSERT_TRUE(bytes) << typed;
        EXPECT_EQ(BytesToTone(*bytes), shown) << typed;
    }
}

// The year is two bytes with the low byte first (2026 = 0x07EA gives EA 07), followed by one byte
// each for month, day, hour, minute and second.
TEST(DateTimeCodec, RoundTrip) {
    const auto bytes = DateTimeToBytes("2026-12-09 08:38:10");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(Hex(*bytes), "EA 07 0C 09 08 26 0A");
    EXPECT_EQ(BytesToDateTime(*bytes), "2026-12-09 08:38:10");

    const DateTimeBytes blank{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // Decoding checks nothing, so blank bytes print as their raw numbers. The year is not
    // zero-padded, so a year of 7 prints as 7.
    EXPECT_EQ(BytesToDateTime(blank), "65535-255-255 255:255:255");
    const DateTimeBytes early{0x07, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05};
    EXPECT_EQ(BytesToDateTime(early), "7-01-02 03:04:05");
}

// Only the exact pattern yyyy-MM-dd HH:mm:ss is accepted. Missing seconds, a T separator, a
// one-digit day, a letter and three-digit seconds are all refused.
TEST(DateTimeCodec, RefusesOtherPatterns) {
    for (const std::string text :
         {"", "2026-12-09 08:38", "2026-12-09T08:38:10", "2026-12-9 08:38:10",
          "2026-12-09 08:38:1x", "2026-12-09 08:38:100"}) {
        EXPECT_FALSE(DateTimeToBytes(text)) << text;
    }
}

// The header is 16 bytes: the model as ASCII padded with blanks to five bytes, the band digits as
// three BCD bytes (400470 gives 40 04 70), the date to the minute in the date codec's layout, and
// FF FF.
TEST(FileHeader, BuildAndParse) {
    const auto header = BuildFileHeader("PWZRE", "400470", "2026-12-09 08:38");
    ASSERT_TRUE(header);
    EXPECT_EQ(Hex(*header), "50 57 5A 52 45 40 04 70 EA 07 0C 09 08 26 FF FF");
    const TFileHeader parsed = ParseFileHeader(*header);
    EXPECT_EQ(parsed.ModelText, "PWZRE");
    EXPECT_EQ(parsed.BandDigits, "400470");
    EXPECT_EQ(parsed.DateText, "2026-12-09 08:38");

    const auto lowBand = BuildFileHeader("PAB", "027072", "2026-01-02 03:04");
    ASSERT_TRUE(lowBand);
    EXPECT_EQ(Hex(*lowBand), "50 41 42 20 20 02 70 72 EA 07 01 02 03 04 FF FF");

    FileHeaderBytes foreign = *header;
    foreign[6] = 0x4A;
    // Parsing writes the band bytes back as hex digits, so a nibble above 9 comes back as the
    // letter A rather than being refused.
    EXPECT_EQ(ParseFileHeader(foreign).BandDigits, "404A70");
}

TEST(FileHeader, RefusesBadBandDigitsAndDates) {
    // The band must be exactly six decimal digits, and the date must end at the minutes.
    EXPECT_FALSE(BuildFileHeader("PWZRE", "1000470", "2026-12-09 08:38"));
    EXPECT_FALSE(BuildFileHeader("PWZRE", "40047", "2026-12-09 08:38"));
    EXPECT_FALSE(BuildFileHeader("PWZRE", "40047x", "2026-12-09 08:38"));
    EXPECT_FALSE(BuildFileHeader("PWZRE", "400470", "2026-12-09 08:38:10"));
}

// A codec's reason keeps its English wording and names its program text, so
// that a window words it in the user's language.
TEST(ValueCodecs, ReasonsAreProgramTexts) {
    const std::vector<std::pair<Error, std::string>> cases = {
        {FreqToBcd("abc").error(), "\"abc\" is not a frequency."},
        {FreqToBcd("1000").error(),
         "The frequency 1000 MHz is out of the range 0 to 999.99999 MHz."},
        {ToneToBytes("D028N").error(), "\"D028N\" is not a DCS code."},
        {ToneToBytes("6.7.1").error(), "\"6.7.1\" is not a tone."},
        {ToneToBytes("800.0").error(), "The tone 800.0 Hz is out of the range 0.0 to 799.9 Hz."},
        {HexToInt("123456789").error(), "\"123456789\" is too long for a hexadecimal number."},
        {HexToInt("12G").error(), "\"12G\" is not a hexadecimal number."},
        {HexPairToByte("5").error(), "\"5\" is not a pair of hexadecimal digits."},
        {DateTimeToBytes("2026-12-09").error(),
         "\"2026-12-09\" is not a date and time of the form yyyy-MM-dd HH:mm:ss."},
        {DateMinuteToBytes("2026-12-09 08:38:10").error(),
         "\"2026-12-09 08:38:10\" is not a date and time of the form yyyy-MM-dd HH:mm."},
    };
    for (const auto& [error, english] : cases) {
        EXPECT_EQ(error.Reason, english);
        // The key is looked up by projection on ProgramText::Key. A key missing from the table
        // ends that case before FillText runs.
        const auto text = std::ranges::find(ProgramTextTable, error.Key, &ProgramText::Key);
        ASSERT_NE(text, ProgramTextTable.end()) << english;
        EXPECT_EQ(FillText(text->English, error.Args), english);
    }
}

// The expected values fit each byte after the first being XORed with the first byte: eight equal
// bytes leave seven zeros, and '2' (0x32) with '1' (0x31) gives 03. The first byte changes on its
// own.
TEST(Scrambler, ScrambleBlock) {
    const std::array<std::uint8_t, 8> zeroFirst{0x00, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(Hex(ScrambleBlock(zeroFirst)), "5E 01 02 03 04 05 06 07");
    const std::array<std::uint8_t, 8> allEqual{0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31};
    EXPECT_EQ(Hex(ScrambleBlock(allEqual)), "6F 00 00 00 00 00 00 00");
    const std::array<std::uint8_t, 8> password{'1', '2', '3', '4', ' ', ' ', ' ', ' '};
    EXPECT_EQ(Hex(ScrambleBlock(password)), "6F 03 02 05 11 11 11 11");
}

TEST(HexText, Conversions) {
    // Empty text gives 0. Digits may be in either case, and up to eight digits are accepted, so
    // FFFFFFFF fits and a ninth digit is refused.
    EXPECT_EQ(*HexToInt(""), 0u);
    EXPECT_EQ(*HexToInt("fF10"), 0xFF10u);
    EXPECT_EQ(*HexToInt("FFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_FALSE(HexToInt("123456789"));
    EXPECT_FALSE(HexToInt("12G"));
    // HexPairToByte takes exactly two hex digits, so a single digit or a sign is refused.
    EXPECT_EQ(*HexPairToByte("a5"), 0xA5);
    EXPECT_FALSE(HexPairToByte("5"));
    EXPECT_FALSE(HexPairToByte("-5"));
    EXPECT_EQ(ByteToHex(0x0A), "0A");

    const std::array<std::uint8_t, 4> reply{'W', 0x00, 'R', 'E'};
    // BytesToText copies the requested count, keeping an embedded NUL. A count larger than the
    // array is cut to the array's four bytes.
    EXPECT_EQ(BytesToText(reply, 3), std::string("W\0R", 3));
    EXPECT_EQ(BytesToText(reply, 9).size(), 4u);

    std::array<std::uint8_t, 3> bytes{1, 2, 3};
    FillFF(bytes);
    EXPECT_EQ(Hex(bytes), "FF FF FF");

    // The result is true when the two strings share a character. An empty string shares none.
    EXPECT_TRUE(ContainsAnyChar("ABCDEF", "44A0"));
    EXPECT_FALSE(ContainsAnyChar("ABCDEF", "4460"));
    EXPECT_FALSE(ContainsAnyChar("", "ABC"));
}

// Letters and digits pass through unchanged. Every other byte shown becomes a blank, including '-'
// (0x2D), NUL, FF and bytes above 0x7F.
TEST(HexText, FilterChar) {
    const std::vector<std::pair<std::uint8_t, std::string>> cases = {
        {0x41, "A"}, {'z', "z"}, {'0', "0"}, {0xFF, " "}, {0x2D, " "}, {0x00, " "}, {0xC4, " "},
    };
    for (const auto& [byte, text] : cases) {
        EXPECT_EQ(FilterChar(byte), text) << int(byte);
    }
}

// The bounds are inclusive: 8 and 0 are kept in 0 to 8. The default is returned for 9, which is
// above the range, for 1, which is below 2, and for a blank FF byte.
TEST(RangeGuard, RangeOrDefault) {
    EXPECT_EQ(RangeOrDefault(9, 0, 8, 4), 4);
    EXPECT_EQ(RangeOrDefault(8, 0, 8, 4), 8);
    EXPECT_EQ(RangeOrDefault(0, 0, 8, 4), 0);
    EXPECT_EQ(RangeOrDefault(1, 2, 8, 4), 4);
    EXPECT_EQ(RangeOrDefault(0xFF, 0, 30, 6), 6);
}
