/*
 * Registers the one supported model with its frequency limits and bands, and sets program-wide
 * options in TALL. ApplyModel later finds the model whose band matches a band code's text and
 * copies that model's fields and the band range into TALL.
 */
#include "radio/Catalogue.h"

#include "app/TALL.h"
#include "lang/ProgramTexts.h"
#include "radio/FrqList.h"
#include "radio/MacList.h"

void RegisterModels(TMacList& models, TALL& all) {
    TMacType model("WZRE", "KX-40(UHF)", 16);
    model.SetFreqLimits(300.0, 650.0);
    model.AddBand("400 - 470MHz");
    model.AddBand("440 - 530MHz");
    model.SetDefaultBand("400 - 470MHz");
    models.Add(std::move(model));

    all.SerialEditable = false;
    all.TestOnline = true;
    all.AppTitle = "KX-40";
    all.FineStep = 625;
    all.CoarseStep = 500;
}

Result<void> ApplyModel(TALL& all, const TMacList& models, const TFrqList& bands,
                        std::uint8_t bandCode, bool useBandCode) {
    const std::string text = bands.TextOf(bandCode);
    const TMacType* model = models.FindByBand(text);
    if (model == nullptr) {
        // An unknown band text changes nothing and reports which text had no model.
        return TextError(TextId::NoModelForBand, {text});
    }
    // Parse before changing anything, so a failure leaves the state whole.
    BandRange range{all.BandLow, all.BandHigh};
    // Without the band code, the range stays at the current BandLow and BandHigh, and the band
    // text becomes the model's default band.
    if (useBandCode) {
        const auto parsed = ParseBandRange(text);
        if (!parsed) {
            return parsed.error();
        }
        range = parsed.value();
    }
    all.CurrentModel = model;
    all.ModelName = model->Name;
    all.ModelCode = model->Code;
    all.MaxFreq = model->MaxFreq;
    all.MinFreq = model->MinFreq;
    all.ChannelCount = model->ChannelCount;
    all.BandText = useBandCode ? text : model->DefaultBand;
    all.BandLow = range.Low;
    all.BandHigh = range.High;
    return {};
}
