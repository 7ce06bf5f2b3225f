/*
 * Builds and parses the 16-byte data-file header: five characters of model text, three bytes
 * holding the six band digits read as hex pairs, and six date-minute bytes at offset 8. Bytes that
 * no field covers stay FF. Parsing checks nothing; the caller validates the fields.
 */
#include "radio/FileHeader.h"

#include "lang/ProgramTexts.h"
#include "radio/DateTimeCodec.h"
#include "radio/HexText.h"

#include <algorithm>

namespace {

constexpr std::size_t ModelTextSize = 5;
constexpr std::size_t BandPos = 5;
constexpr std::size_t BandSize = 3;
constexpr std::size_t DatePos = 8;

} // namespace

Result<FileHeaderBytes> BuildFileHeader(std::string_view modelText, std::string_view bandDigits,
                                        std::string_view dateText) {
    FileHeaderBytes header{};
    FillFF(header);

    // Pads with spaces and cuts to five characters: "PAB" becomes "PAB  ", and a longer text loses
    // its tail.
    const std::string model =
        (std::string(modelText) + std::string(8, ' ')).substr(0, ModelTextSize);
    std::ranges::copy(model, header.begin());

    if (bandDigits.size() != 2 * BandSize) {
        return TextError(TextId::NotSixBandDigits, {std::string(bandDigits)});
    }
    // Each pair of band digits is read as hexadecimal, so "136174" is stored as 13 61 74, and
    // ByteToHex gives the same digits back.
    for (std::size_t i = 0; i < BandSize; ++i) {
        const auto pair = HexPairToByte(bandDigits.substr(2 * i, 2));
        if (!pair) {
            return TextError(TextId::NotSixBandDigits, {std::string(bandDigits)});
        }
        header[BandPos + i] = *pair;
    }

    const auto date = DateMinuteToBytes(dateText);
    if (!date) {
        return date.error();
    }
    std::ranges::copy(*date, header.begin() + DatePos);
    return header;
}

TFileHeader ParseFileHeader(std::span<const std::uint8_t, FileHeaderSize> bytes) {
    TFileHeader header;
    header.ModelText = BytesToText(bytes, ModelTextSize);
    for (const std::uint8_t byte : bytes.subspan(BandPos, BandSize)) {
        header.BandDigits += ByteToHex(byte);
    }
    // The date bytes are formatted as they stand; out-of-range values are not rejected here.
    header.DateText = BytesToDateMinute(bytes.subspan<DatePos, 6>());
    return header;
}
