/*
 * Tests the function setting window's model. It covers a table of controls indexed by FunSetId
 * with labels, captions and visibility, the report rows built from it, and the round trip between
 * the image's settings block and a TFunctionSettings of per-control values. LoadSettings turns
 * stored bytes into entry indexes, with -1 where a byte has no entry. StoreSettings rewrites the
 * whole block from those values, writes back bytes whose value is still -1, and marks the data
 * module modified. ValidateGainLevel turns any typed number into a level from 1 to 9.
 */
#include "editors/FunctionSettings.h"

#include "app/Maindb.h"
#include "radio/RadioImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using S = RadioImage::Setting;
using I = FunSetId;

// A data module right after New.
struct FunctionSettingsTest : ::testing::Test {
    FunctionSettingsTest() {
        EXPECT_TRUE(db.CompleteStartup({0xEA, 0x07, 12, 9, 8, 38, 10}).has_value());
    }

    // Copies the block in order, so comparing it whole catches any byte StoreSettings writes.
    std::vector<std::uint8_t> Block() const {
        const auto* first = db.All.Image.data() + RadioImage::SettingsBlock.Offset;
        return {first, first + RadioImage::SettingsBlock.Size};
    }

    TfMaindb db{"/tmp/kx40/"};
    // Declared after db so it wraps an image that already exists. SetByte on it changes the same
    // image that LoadSettings and StoreSettings use.
    RadioImage image{db.All.Image};
};

} // namespace

TEST(FunSetControls, TableFollowsTheIdsAndLabelsNameTheirControls) {
    const auto controls = FunSetControls();
    // The table has one entry per id, and each entry's Id equals its index, so a control can be
    // looked up by id.
    ASSERT_EQ(controls.size(), FunSetCount);
    for (std::size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(controls[i].Id), i) << controls[i].Name;

    // In label order the visible captions are the report's rows.
    std::vector<std::string_view> shown;
    // Labels L1 to L13 each name a control, and hidden controls are left out of the shown
    // captions. L14 names none.
    for (int n = 1; n <= 13; ++n) {
        const auto id = FunSetControlOfLabel("L" + std::to_string(n));
        ASSERT_TRUE(id.has_value()) << n;
        if (FunSetControl(*id).Visible)
            shown.push_back(FunSetControl(*id).Caption);
    }
    EXPECT_EQ(shown, (std::vector<std::string_view>{
                         "Squelch level", "Side Key", "TX Time Out", "Scan", "Voice",
                         "Voice Annunciation", "Incept Alarm", "FM", "Battery Save", "Epilogue"}));
    EXPECT_EQ(FunSetControl(*FunSetControlOfLabel("L1")).Name, "cbSQvelch");
    EXPECT_FALSE(FunSetControlOfLabel("L14").has_value());

    // The report prints those lists, then four check boxes and the gain level.
    const auto rows = FunSetReportRows();
    // 15 report rows: the 10 shown captions followed by 5 more.
    ASSERT_EQ(rows.size(), 15U);
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(FunSetControl(rows[i]).Caption, shown[i]);
    std::vector<std::string_view> rest;
    for (std::size_t i = shown.size(); i < rows.size(); ++i)
        rest.push_back(FunSetControl(rows[i]).Caption);
    EXPECT_EQ(rest, (std::vector<std::string_view>{"Clew Voice", "High Vol Inhibit Tx",
                                                   "Low Vol Inhibit Tx", "VOX Function",
                                                   "VOX Gain Level"}));
}

TEST_F(FunctionSettingsTest, AfterNewTheControlsShowTheDefaults) {
    const TFunctionSettings s = LoadSettings(image);
    const std::pair<I, std::string> lists[] = {{I::Voice, "On"},
                                               {I::VoiceLanguage, "Chinese"},
                                               {I::Scan, "Off"},
                                               {I::VoxGainLevel, "6"},
                                               {I::InceptAlarm, "Off"},
                                               {I::Fm, "Turn on"},
                                               {I::Epilogue, "Type-1"},
                                               {I::BatterySave, "1:3"},
                                               {I::Squelch, "5"},
                                               {I::SideKey, "Monmome"},
                                               {I::TxTimeOut, "180"},
                                               // 0xFF has no entry in the hidden lists.
                                               {I::RxShape, ""},
                                               {I::TxShape, ""},
                                               {I::Whisper, ""},
                                               {I::VoxFunction, "Off"},
                                               {I::VoxInhibit, "On"}};
    for (const auto& [id, text] : lists)
        EXPECT_EQ(FunSetText(s, id), text) << FunSetControl(id).Name;
    // -1 is how a byte without an entry loads, and its text is empty.
    EXPECT_EQ(s[I::RxShape], -1);
    EXPECT_EQ(s[I::VoxFunction], 0);
    EXPECT_EQ(s[I::VoxInhibit], 1);
    EXPECT_EQ(s[I::LowVolInhibit], 1);
    EXPECT_EQ(s[I::HighVolInhibit], 1);
    EXPECT_EQ(s[I::ClewVoice], 1);
}

TEST_F(FunctionSettingsTest, OneChangeRewritesTheWholeBlockFromTheControls) {
    TFunctionSettings s = LoadSettings(image);
    s[I::Squelch] = 7;
    // Bytes that differ from what the controls show are rewritten from them.
    image.SetByte(S::VoiceSwitch, 0);
    image.SetByte(S::BatterySave, 0);
    StoreSettings(s, db.All);
    // VoiceSwitch and BatterySave, set to 0 in the image, come back as the controls' values,
    // because every byte is written from s, not only the changed Squelch.
    EXPECT_EQ(Block(), (std::vector<std::uint8_t>{0x01, 0x01, 0x00, 0x00, 0x05, 0x01, 0x01,
                                                  0x01, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0x01,
                                                  0x03, 0xFF, 0x01, 0x07, 0x01, 0x06}));
    // Storing marks the data module as modified.
    EXPECT_TRUE(db.All.Modified);
}

TEST_F(FunctionSettingsTest, BytesWithoutAnEntryAreWrittenBackUntilAnEntryIsPicked) {
    image.SetByte(S::TxTimeOut, 15);
    // One SignalShape byte feeds two controls: 0x2F loads as -1 for RxShape but as 2 for TxShape.
    image.SetByte(S::SignalShape, 0x2F);
    image.SetByte(S::WhisperSetting, 0x07);
    TFunctionSettings s = LoadSettings(image);
    EXPECT_EQ(s[I::TxTimeOut], -1);
    EXPECT_EQ(s[I::RxShape], -1);
    EXPECT_EQ(s[I::TxShape], 2);
    EXPECT_EQ(s[I::Whisper], -1);

    // Values still -1 write their original bytes back unchanged.
    StoreSettings(s, db.All);
    EXPECT_EQ(image.Byte(S::TxTimeOut), 15);
    EXPECT_EQ(image.Byte(S::SignalShape), 0x2F);
    EXPECT_EQ(image.Byte(S::WhisperSetting), 0x07);

    // Once entries are picked the bytes are rewritten. RxShape 1 and TxShape 0 combine into the
    // single byte 0x01.
    s[I::TxTimeOut] = 2;
    s[I::RxShape] = 1;
    s[I::TxShape] = 0;
    StoreSettings(s, db.All);
    EXPECT_EQ(image.Byte(S::TxTimeOut), 2);
    EXPECT_EQ(image.Byte(S::SignalShape), 0x01);
}

TEST_F(FunctionSettingsTest, ClewVoiceIsBitZeroOnly) {
    // 0xFE has bit 0 clear, so it loads as 0. Setting 1 gives 0xFF and setting 0 gives 0xFE again,
    // so the other seven bits are kept.
    image.SetByte(S::ClewVoice, 0xFE);
    TFunctionSettings s = LoadSettings(image);
    EXPECT_EQ(s[I::ClewVoice], 0);
    s[I::ClewVoice] = 1;
    StoreSettings(s, db.All);
    EXPECT_EQ(image.Byte(S::ClewVoice), 0xFF);
    s[I::ClewVoice] = 0;
    StoreSettings(s, db.All);
    EXPECT_EQ(image.Byte(S::ClewVoice), 0xFE);
}

TEST_F(FunctionSettingsTest, GainLevelIsStoredOneLowerAndAlwaysInRange) {
    TFunctionSettings s = LoadSettings(image);
    s[I::VoxFunction] = 1;
    // Level 9 is stored as 8 and loads back as 9.
    s[I::VoxGainLevel] = 9;
    StoreSettings(s, db.All);
    EXPECT_EQ(image.Byte(S::VoxFunction), 1);
    EXPECT_EQ(image.Byte(S::VoxGainLevel), 8);
    EXPECT_EQ(LoadSettings(image)[I::VoxGainLevel], 9);

    // A byte no sanitiser has seen still loads as a level the box can show.
    image.SetByte(S::VoxGainLevel, 0xFF);
    // An out-of-range 0xFF loads as the top level rather than a value the box has no entry for.
    EXPECT_EQ(LoadSettings(image)[I::VoxGainLevel], GainLevelMax);
}

TEST(ValidateGainLevel, MovesAnyEntryOntoTheGridAndIntoRange) {
    // Fractions are cut down (5.7 gives 5, 8.999 gives 8), values outside 1 to 9 are clamped, NaN
    // gives 1 and infinity gives 9.
    const std::pair<double, int> cases[] = {{1, 1},
                                            {9, 9},
                                            {12, 9},
                                            {0, 1},
                                            {-3, 1},
                                            {5.7, 5},
                                            {8.999, 8},
                                            {1e300, 9},
                                            {-1e300, 1},
                                            {std::numeric_limits<double>::quiet_NaN(), 1},
                                            {std::numeric_limits<double>::infinity(), 9}};
    for (const auto& [entered, level] : cases)
        EXPECT_EQ(ValidateGainLevel(entered), level) << entered;
}
