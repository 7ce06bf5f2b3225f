/*
 * Decodes one fixed-size channel record of the radio image into TChannelData, and edits single
 * fields of a record in all.Image from the user's text. DecodeChannel reads the frequency, tone
 * and flag fields through Field and the frequency and tone codecs. SetChannelField encodes the
 * text with the same codecs and copies the bytes into the record through a RadioImage over
 * all.Image. When a frequency becomes blank, the bytes that depend on it are blanked too.
 */
#include "radio/ChannelCodec.h"

#include "app/TALL.h"
#include "lang/ProgramTexts.h"
#include "radio/FreqCodec.h"
#include "radio/ToneCodec.h"

#include <algorithm>

namespace {

using Record = RadioImage::Record;

// Views the N bytes of the record that start at the field's offset; the fixed extent lets the
// codecs take it as a sized span.
template <std::size_t N>
std::span<const std::uint8_t, N> Field(std::span<const std::uint8_t, RadioImage::ChannelSize> r,
                                       ImageRegion field) {
    return std::span<const std::uint8_t, N>(r.subspan(field.Offset, N));
}

// True when every byte is the image's Empty value; an empty span also counts as blank, since
// all_of holds for no elements.
bool IsBlank(std::span<const std::uint8_t> bytes) {
    return std::ranges::all_of(bytes, [](std::uint8_t b) { return b == RadioImage::Empty; });
}

} // namespace

std::optional<TChannelData>
DecodeChannel(std::span<const std::uint8_t, RadioImage::ChannelSize> record) {
    TChannelData channel;
    channel.RxFreq = BcdToFreq(Field<4>(record, Record::RxFreq));
    // BcdToFreq gives -1 when any nibble is above 9, as in a blank field, so a record without a
    // receive frequency decodes as no channel; the other fields are not checked.
    if (channel.RxFreq < 0) {
        return std::nullopt;
    }
    channel.TxFreq = BcdToFreq(Field<4>(record, Record::TxFreq));
    channel.RxTone = BytesToTone(Field<2>(record, Record::RxTone));
    channel.TxTone = BytesToTone(Field<2>(record, Record::TxTone));
    const std::uint8_t flags = record[Record::ChannelFlags];
    // Bit i of the flags byte becomes Flags[i] (>> binds tighter than &); flags 0x05 sets Flags[0]
    // and Flags[2] and clears the rest.
    for (std::size_t bit = 0; bit < channel.Flags.size(); ++bit) {
        channel.Flags[bit] = flags >> bit & 1;
    }
    return channel;
}

Result<void> SetChannelField(TALL& all, int n, int kind, std::string_view text) {
    // Channels are numbered from 1 to MaxChannels.
    if (n < 1 || n > RadioImage::MaxChannels) {
        return TextError(TextId::NoSuchChannel, {std::to_string(n)});
    }
    // The wrapper works on all.Image in place, so every store below changes the application state
    // directly.
    RadioImage image(all.Image);
    const auto record = image.Channel(n);
    const auto store = [&](ImageRegion field, const auto& bytes) {
        std::ranges::copy(bytes, record.begin() + static_cast<std::ptrdiff_t>(field.Offset));
    };
    switch (kind) {
    case FieldRxFreq:
    case FieldTxFreq: {
        const auto bytes = FreqToBcd(text);
        if (!bytes) {
            return bytes.error();
        }
        const bool rx = kind == FieldRxFreq;
        store(rx ? Record::RxFreq : Record::TxFreq, *bytes);
        // Only the blank encoding of an empty text is all Empty bytes.
        if (IsBlank(*bytes)) {
            // No receive frequency means no channel; no transmit frequency
            // leaves nothing to send a tone on.
            const ImageRegion cleared =
                rx ? ImageRegion{Record::TxFreq.Offset,
                                 RadioImage::ChannelSize - Record::TxFreq.Offset}
                   : Record::TxTone;
            // A blank receive frequency clears everything from the transmit frequency to the end
            // of the record; a blank transmit frequency clears only the transmit tone.
            std::ranges::fill(record.subspan(cleared.Offset, cleared.Size), RadioImage::Empty);
        }
        return {};
    }
    case FieldRxTone:
    case FieldTxTone: {
        const auto bytes = ToneToBytes(text);
        if (!bytes) {
            return bytes.error();
        }
        store(kind == FieldRxTone ? Record::RxTone : Record::TxTone, *bytes);
        return {};
    }
    default:
        // A flag kind maps to bit kind - FieldFirstFlag; the text "1" sets it and any other text
        // clears it. A kind outside all ranges changes nothing and still succeeds.
        if (kind >= FieldFirstFlag && kind <= FieldLastFlag) {
            image.SetChannelFlagBit(n, static_cast<RadioImage::ChannelFlag>(kind - FieldFirstFlag),
                                    text == "1");
        }
        return {};
    }
}
