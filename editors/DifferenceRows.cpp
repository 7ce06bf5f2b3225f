/*
 * Builds the rows of a difference list between the image and a radio's memory, each row worded as
 * the windows name the place. RadioDifferences finds the differing places. Channel rows get the
 * channel word and number, setting rows are rewritten with the setting's caption and its displayed
 * value on both sides, and identity bytes get their window or program-text names.
 */
#include "editors/DifferenceRows.h"

#include "app/TALL.h"
#include "editors/RadioDifferences.h"
#include "editors/StoredTexts.h"
#include "lang/FormTexts.h"
#include "lang/Language.h"
#include "lang/ProgramTexts.h"
#include "radio/RadioImage.h"

#include <algorithm>

std::vector<TDifferenceRow> DifferenceRows(const TALL& all, std::span<const std::uint8_t> radio,
                                           std::string_view channelWord, const TLanguage& texts,
                                           const TProgramTexts& programTexts) {
    const std::vector<TRadioDifference> differences =
        RadioDifferences(all, radio, StoredChannelTexts(all));
    const TFormTexts funSet = TFormTexts::OnOpen(all, "fBFunSet");
    const TFormTexts info = TFormTexts::OnOpen(all, "fInfoMsg");
    // The copy is the image as it would be after reading the radio. Settings can then be decoded
    // the same way on both sides. Bytes beyond the radio window are ignored.
    ImageBytes read = all.Image;
    std::copy_n(radio.begin(), std::min(radio.size(), RadioImage::RadioWindow.Size),
                read.begin() + RadioImage::RadioBase);
    const TFunctionSettings want = LoadSettings(RadioImageView(all.Image));
    const TFunctionSettings got = LoadSettings(RadioImageView(read));
    const auto shown = [&](const TFunctionSettings& settings, FunSetId id) {
        // Check-box settings show the Open or Close text rather than a number.
        if (FunSetControl(id).Kind == FunSetKind::Check) {
            return settings[id] != 0 ? texts.Open : texts.Close;
        }
        return StoredFunSetText(funSet, settings, id);
    };
    const auto addressOf = [](std::size_t offset) { return RadioImage::ToRadioAddress(offset); };

    std::vector<TDifferenceRow> rows;
    for (const TRadioDifference& d : differences) {
        // By default a row keeps the difference's own name and its raw expected and actual texts.
        // Places no branch below matches, such as unnamed bytes, stay this way.
        TDifferenceRow row{d.Name, d.Expected, d.Actual};
        if (d.Where == TRadioDifference::Part::Channel) {
            row.Place = std::string(channelWord) + " " + std::to_string(d.Channel) + " " + d.Name;
        } else if (d.Where == TRadioDifference::Part::Setting && d.Setting) {
            // The whole row is replaced: the caption and decoded values take the place of the raw
            // bytes.
            row = {StoredFunSetCaption(funSet, *d.Setting), shown(want, *d.Setting),
                   shown(got, *d.Setting)};
        } else if (d.Where == TRadioDifference::Part::Identity) {
            // Identity fields are recognised by their radio address. Any other identity byte keeps
            // its own name.
            if (d.Address == addressOf(RadioImage::SerialNumber.Offset)) {
                row.Place = info.Caption("lbSerial", d.Name);
            } else if (d.Address == addressOf(RadioImage::IdentModelCode.Offset)) {
                row.Place = programTexts(TextId::DiffModelCode);
            } else if (d.Address == addressOf(RadioImage::IdentBandCode)) {
                row.Place = programTexts(TextId::DiffBandCode);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
