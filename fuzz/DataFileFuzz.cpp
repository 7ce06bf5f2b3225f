// The data file loader on any file: a refused file changes nothing and says
// why; an opened one puts the header's first bytes and the file's body into
// the image as they are (the settings brought into range), leaves what the
// file does not reach, and saves as a file that opens to the same image.

#include "app/Maindb.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzProgram.h"
#include "fuzz/FuzzTarget.h"
#include "radio/DataFile.h"

#include <algorithm>

namespace {

bool SameState(const TALL& a, const TALL& b) {
    return a.Image == b.Image && a.ModelName == b.ModelName && a.ModelCode == b.ModelCode &&
           a.BandText == b.BandText && a.BandLow == b.BandLow && a.BandHigh == b.BandHigh &&
           a.MinFreq == b.MinFreq && a.MaxFreq == b.MaxFreq && a.ChannelCount == b.ChannelCount &&
           a.CurrentModel == b.CurrentModel && a.FileDate == b.FileDate && a.Modified == b.Modified;
}

// Offsets the loader may change from the file: the settings it brings into
// range and the band code it rewrites from the band.
bool Sanitised(std::size_t offset) {
    return (offset >= RadioImage::SettingsBlock.Offset &&
            offset < RadioImage::SettingsBlock.End()) ||
           offset == RadioImage::IdentBandCode;
}

} // namespace

KX40_FUZZ_TARGET(data_file) {
    TfMaindb& db = FuzzProgram();
    const TALL start = db.All;
    TALL& all = db.All;
    all.Modified = true;
    // An image that is not the file's anywhere, so that any byte taken from the
    // file or left alone shows.
    for (std::size_t i = 0; i < all.Image.size(); ++i) {
        all.Image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    const TALL before = all;
    const std::string path = WriteFuzzFile("a.dat", input);
    const auto loaded = LoadDataFile(all, db.Models, db.Bands, path);
    if (!loaded) {
        FuzzCheck(!loaded.error().Reason.empty(), "an open failed without a reason");
        FuzzCheck(SameState(all, before), "a failed open changed the application state");
        db.All = start;
        return;
    }
    FuzzCheck(!all.Modified, "an opened file is modified");
    const std::size_t length = std::min(input.size(), DataFileSize);
    for (std::size_t i = 0; i < DataFileSize; ++i) {
        const auto expected = i < 8 || (i >= RadioImage::FileBody.Offset && i < length)
                                  ? static_cast<std::uint8_t>(input[i])
                                  : before.Image[i];
        FuzzCheck(Sanitised(i) || all.Image[i] == expected, [&] {
            return "image byte " + std::to_string(i) + " is " + std::to_string(all.Image[i]) +
                   ", not " + std::to_string(expected);
        });
    }
    const TALL opened = all;
    SanitizeImage(all, db.Bands);
    FuzzCheck(all.Image == opened.Image, "an opened image has settings out of range");

    // Saved and opened again: the same image, model and band.
    const auto saved = SaveDataFile(all, FuzzFolder() + "b.dat", FuzzNow);
    FuzzCheck(saved.has_value(), [&] { return "the save failed: " + saved.error().Reason; });
    all = before;
    const auto again = LoadDataFile(all, db.Models, db.Bands, FuzzFolder() + "b.dat");
    FuzzCheck(again.has_value(),
              [&] { return "a saved file does not open: " + again.error().Reason; });
    FuzzCheck(std::equal(all.Image.begin() + RadioImage::FileBody.Offset, all.Image.end(),
                         opened.Image.begin() + RadioImage::FileBody.Offset) &&
                  all.ModelName == opened.ModelName && all.BandText == opened.BandText &&
                  all.BandLow == opened.BandLow && all.BandHigh == opened.BandHigh,
              "a saved file opens as another image, model or band");
    db.All = start;
}
