// The channel codecs on any text: what a frequency, a tone or a channel field
// accepts is stored so that it reads back as the value typed (to the field's
// resolution) and stores again to the same bytes; what they refuse leaves the
// image alone; no entry ever touches bytes outside its channel record.
//
// Input: a first byte choosing the channel and field, then texts, one a line.

#include "app/Maindb.h"
#include "editors/FreqEntry.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzProgram.h"
#include "fuzz/FuzzTarget.h"
#include "radio/ChannelCodec.h"
#include "radio/FreqCodec.h"
#include "radio/NumberText.h"
#include "radio/ToneCodec.h"

#include <cmath>

namespace {

// The text, which may end in a unit, as a number, when it is one.
std::optional<double> Number(std::string_view text, std::string_view unit) {
    // The unit is removed before parsing, so the typed text can be compared as a number with the
    // stored value.
    return ParseDecimalNumber(WithoutUnit(text, unit));
}

void CheckFrequency(std::string_view text) {
    const auto bytes = FreqToBcd(text);
    if (!bytes) {
        FuzzCheck(!bytes.error().Reason.empty(), "a frequency is refused without a reason");
        return;
    }
    const double mhz = BcdToFreq(*bytes);
    // A negative read means the bytes hold no frequency. The only such bytes allowed are four
    // 0xFF, the empty field.
    if (mhz < 0) {
        FuzzCheck(*bytes == FreqBytes{0xFF, 0xFF, 0xFF, 0xFF},
                  [&] { return "\"" + Printable(text) + "\" stores bytes that are no frequency"; });
        return;
    }
    // The stored value, formatted and stored again, must give the same four bytes and stay within
    // 999.99999 MHz.
    FuzzCheck(mhz <= 999.99999 && FreqToBcd(FormatFreq(mhz)).has_value() &&
                  *FreqToBcd(FormatFreq(mhz)) == *bytes,
              [&] { return "\"" + Printable(text) + "\" reads back as " + FormatFreq(mhz); });
    const auto typed = Number(text, "MHz");
    FuzzCheck(typed.has_value(),
              [&] { return "\"" + Printable(text) + "\" is stored as a frequency"; });
    // Accepted text must be a number and lie within half of the 10 Hz resolution (0.000005 MHz),
    // plus a relative slack for floating error. For example, "446.006254" may be stored as
    // 446.00625.
    FuzzCheck(std::abs(*typed - mhz) <= 0.000005 + 1e-9 * std::abs(*typed),
              [&] { return "\"" + Printable(text) + "\" is stored as " + FormatFreq(mhz); });
}

void CheckTone(std::string_view text) {
    const auto bytes = ToneToBytes(text);
    // Two 0xFF bytes are left out, so only bytes that hold a tone are read back.
    if (bytes && *bytes != ToneBytes{0xFF, 0xFF}) {
        const std::string shown = BytesToTone(*bytes);
        FuzzCheck(
            !shown.empty() && ToneToBytes(shown).has_value() && *ToneToBytes(shown) == *bytes,
            [&] { return "the tone \"" + Printable(text) + "\" reads back as \"" + shown + "\""; });
        // A CTCSS tone must lie within 0.05 Hz of the typed number, that is, half of its 0.1 Hz
        // step.
        if (!shown.starts_with('D')) {
            const auto typed = Number(text, "Hz");
            FuzzCheck(typed && std::abs(*typed - *ParseDecimalNumber(shown)) <= 0.05 + 1e-9,
                      [&] { return "the tone \"" + Printable(text) + "\" is stored as " + shown; });
        }
    }
    // Whatever the tone box turns any text into must be accepted, and normalizing it again must
    // change nothing.
    const std::string normal = NormalizeTone(text);
    FuzzCheck(ToneToBytes(normal).has_value() && NormalizeTone(normal) == normal, [&] {
        return "the tone box turns \"" + Printable(text) + "\" into \"" + normal + "\"";
    });
}

void CheckEntry(std::string_view text, const TALL& all) {
    // Any text, even one that is no number, must settle on a frequency within the program's range.
    const FreqCheck checked = CheckFreqEntry(text, all);
    FuzzCheck(checked.Freq >= all.MinFreq && checked.Freq <= all.MaxFreq, [&] {
        return "the entry \"" + Printable(text) + "\" settles on " + FormatFreq(checked.Freq);
    });
    // Compared as shown and stored: to 10 Hz.
    const std::string shown = FormatFreq(checked.Freq);
    // The settled frequency, entered again as it is shown, must settle on itself.
    FuzzCheck(FormatFreq(CheckFreqEntry(shown, all).Freq) == shown, [&] {
        return "the entry \"" + Printable(text) + "\" settles on " + FormatFreq(checked.Freq) +
               ", which does not settle on itself";
    });
}

void CheckField(TALL& all, int n, int kind, std::string_view text) {
    // This copy lets every byte be compared after the store.
    const ImageBytes before = all.Image;
    const auto stored = SetChannelField(all, n, kind, text);
    // Channel numbers outside 1..MaxChannels own no record, so any change they cause fails the
    // check.
    const bool inside = n >= 1 && n <= RadioImage::MaxChannels;
    for (std::size_t i = 0; i < all.Image.size(); ++i) {
        const bool record = inside && i >= RadioImage::ChannelOffset(n) &&
                            i < RadioImage::ChannelOffset(n) + RadioImage::ChannelSize;
        // A byte may change only when the store succeeded and the byte lies in channel n's record.
        FuzzCheck(all.Image[i] == before[i] || (stored && record), [&] {
            return "storing \"" + Printable(text) + "\" in field " + std::to_string(kind) +
                   " of channel " + std::to_string(n) + " changed image byte " + std::to_string(i);
        });
    }
    if (!stored) {
        return;
    }
    const auto record = RadioImageView(all.Image).Channel(n);
    const auto channel = DecodeChannel(record.first<RadioImage::ChannelSize>());
    if (kind == FieldRxFreq || kind == FieldTxFreq) {
        const auto bytes = FreqToBcd(text);
        const double expected = BcdToFreq(*bytes);
        // -1 stands for a record that decodes as empty, so an RX check passes there only when the
        // stored bytes also read as no frequency. A TX field on an empty record is excepted.
        const double got = !channel              ? -1.0
                           : kind == FieldRxFreq ? channel->RxFreq
                                                 : channel->TxFreq;
        FuzzCheck(got == expected || (kind == FieldTxFreq && !channel), [&] {
            return "channel " + std::to_string(n) + " reads " + FormatFreq(got) + " after \"" +
                   Printable(text) + "\"";
        });
    } else if ((kind == FieldRxTone || kind == FieldTxTone) && channel) {
        const std::string expected = BytesToTone(*ToneToBytes(text));
        // Without a transmit frequency the transmit tone is not compared.
        FuzzCheck((kind == FieldRxTone ? channel->RxTone : channel->TxTone) == expected ||
                      (kind == FieldTxTone && channel->TxFreq < 0),
                  [&] { return "the tone \"" + Printable(text) + "\" reads otherwise"; });
    } else if (kind >= FieldFirstFlag && kind <= FieldLastFlag) {
        // Each flag field is one bit of the flags byte, counted from FieldFirstFlag. The text "1"
        // sets it, and any other accepted text clears it.
        const int bit = record[RadioImage::Record::ChannelFlags] >> (kind - FieldFirstFlag) & 1;
        FuzzCheck(bit == (text == "1" ? 1 : 0), "a flag reads otherwise than it was set");
    }
}

} // namespace

KX40_FUZZ_TARGET(codecs) {
    if (input.empty()) {
        return;
    }
    TfMaindb& db = FuzzProgram();
    const ImageBytes start = db.All.Image;
    // The first byte picks the channel as (choice / 13 + i) % 18 and the field as (choice + i) %
    // 13. For example, choice 30 with i = 0 gives channel 2 and field 4. Channel values run from 0
    // to 17, so 0 is tried too.
    const auto choice = static_cast<unsigned char>(input[0]);
    std::string_view texts = input.substr(1);
    // At most six lines of each input are checked.
    for (int i = 0; i < 6 && !texts.empty(); ++i) {
        const std::string_view text = texts.substr(0, texts.find('\n'));
        // min keeps the last line, which has no newline, from removing past the end.
        texts.remove_prefix(std::min(texts.size(), text.size() + 1));
        CheckFrequency(text);
        CheckTone(text);
        CheckEntry(text, db.All);
        CheckField(db.All, (choice / 13 + i) % 18, (choice + i) % 13, text);
    }
    // The image is restored, so the next input starts from the same image.
    db.All.Image = start;
}
