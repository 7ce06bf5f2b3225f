/*
 * Checks that the list of differences between the image and a window read from the radio speaks
 * the chosen language. A language file written into a temporary directory supplies the grid column
 * title, function setting captions and entries, the serial number label and two program texts. The
 * Open and Close words come from a TLanguage. A window copied straight from the image gives no
 * rows, and six changed bytes each give one row of place, image value and radio value.
 */
#include "editors/DifferenceRows.h"

#include "app/Maindb.h"
#include "radio/ChannelCodec.h"
#include "radio/RadioImage.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <vector>

// The list of differences speaks the chosen language: the channel grid's
// column titles, the function setting window's captions and entries, the
// radio information window's serial number label, the Open and Close texts,
// and the program texts for the fields no window shows.
TEST(DifferenceRows, NameEveryPlaceAndValueAsTheTranslatedWindowsDo) {
    TempDir dir;
    dir.Write("Test.Ini", "[fChInfo]\nlbColumns.1=Empfang\n"
                          "[fBFunSet]\nL9.Caption=Akku\ncxRate.0=aus\nchVoxFun.Caption=VOX\n"
                          "[fInfoMsg]\nlbSerial.Caption=Seriennummer\n"
                          "[Texts]\nDiffModelCode=Modellcode\nDiffBandCode=Bandcode\n");
    TfMaindb db(dir.Dir());
    ASSERT_TRUE(db.CompleteStartup({0xEA, 0x07, 12, 9, 8, 38, 10}).has_value());
    db.All.LanguageIndex = 1;
    db.All.LanguageName = "Test";
    db.LoadTexts();
    ASSERT_TRUE(SetChannelField(db.All, 2, 0, "446.00625").has_value());
    TLanguage texts;
    texts.Open = "ein";
    texts.Close = "aus!";

    // The radio's side is the RadioWindow slice of the image from RadioBase, so an unchanged copy
    // has no differences.
    const auto window = db.All.Image.begin() + RadioImage::RadioBase;
    const std::vector<std::uint8_t> same(window, window + RadioImage::RadioWindow.Size);
    EXPECT_TRUE(DifferenceRows(db.All, same, "Kanal", texts, db.Texts).empty());

    std::vector<std::uint8_t> radio = same;
    // Maps an image offset to its index in the radio slice, so each edit lands where
    // DifferenceRows reads it.
    const auto at = [&](std::size_t offset) -> std::uint8_t& {
        return radio[RadioImage::ToRadioAddress(offset)];
    };
    at(RadioImage::ChannelOffset(2)) = 0x50;
    at(RadioImage::VoxFunction) = 1;
    at(RadioImage::BatterySave) = 0;
    at(RadioImage::SerialNumber.Offset) = 'A';
    at(RadioImage::IdentModelCode.Offset) = 'X';
    at(RadioImage::IdentBandCode) = 0xF2;
    // Channel 2's place joins the passed word "Kanal", the channel number and the translated
    // column title.
    EXPECT_EQ(DifferenceRows(db.All, radio, "Kanal", texts, db.Texts),
              (std::vector<TDifferenceRow>{{"Kanal 2 Empfang", "446.00625", "446.00650"},
                                           {"VOX", "aus!", "ein"},
                                           {"Akku", "1:3", "aus"},
                                           {"Modellcode", "WZRE", "XZRE"},
                                           {"Bandcode", "247", "242"},
                                           {"Seriennummer", "", "A"}}));
}
