/*
 * Checks RadioDifferences, which compares the document's radio image with a copy of the radio's
 * memory and names each byte that differs. The fixture enters one channel and copies the image's
 * window at RadioBase as the radio memory, so every test starts from memory that matches. At maps
 * an image offset to its place in that copy. Single bytes are then changed, and the reported part,
 * indexes, address, name and before and after texts are compared.
 */
#include "editors/RadioDifferences.h"

#include "app/Maindb.h"
#include "editors/IdentityFields.h"
#include "radio/ChannelCodec.h"
#include "radio/RadioImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Part = TRadioDifference::Part;

// A document with one channel, and the radio memory that holds it.
struct RadioDifferencesTest : ::testing::Test {
    RadioDifferencesTest() {
        EXPECT_TRUE(db.CompleteStartup({0xEA, 0x07, 12, 9, 8, 38, 10}).has_value());
        EXPECT_TRUE(SetChannelField(db.All, 2, 0, "446.00625").has_value());
        EXPECT_TRUE(SetChannelField(db.All, 2, 2, "67.0").has_value());
        // The copy starts at RadioBase and is RadioWindow.Size bytes long, so radio addresses
        // index it from zero.
        const auto window = db.All.Image.begin() + RadioImage::RadioBase;
        radio.assign(window, window + RadioImage::RadioWindow.Size);
    }
    std::uint8_t& At(std::size_t offset) { return radio[RadioImage::ToRadioAddress(offset)]; }

    TfMaindb db{"/tmp/kx40/"};
    std::vector<std::uint8_t> radio;
};

} // namespace

TEST_F(RadioDifferencesTest, TheSameMemoryHasNoDifferenceWhateverItsWriteTime) {
    EXPECT_TRUE(RadioDifferences(db.All, radio).empty());
    // Flipping every bit of the write-time byte still finds no difference, so that byte is left
    // out of the comparison.
    At(RadioImage::WriteTime.Offset) ^= 0xFF;
    EXPECT_TRUE(RadioDifferences(db.All, radio).empty());
}

TEST_F(RadioDifferencesTest, FieldsAreNamedAsTheWindowsShowThemAndOtherBytesByAddress) {
    const std::size_t record = RadioImage::ChannelOffset(2);
    struct Case {
        std::size_t offset;
        std::uint8_t value;
        TRadioDifference expected;
    };
    const std::vector<Case> cases = {
        {record, 0x50, {Part::Channel, 2, 2, {}, 0x20, "RX Frequency", "446.00625", "446.00650"}},
        {record + 8, 0xFF, {Part::Channel, 2, 4, {}, 0x20, "QT/DQT Dec", "67.0", "None"}},
        {RadioImage::SquelchLevel,
         3,
         {Part::Setting, 0, 0, FunSetId::Squelch, 0x120, "Squelch level", "5", "3"}},
        {RadioImage::VoxFunction,
         1,
         {Part::Setting, 0, 0, FunSetId::VoxFunction, 0x120, "VOX Function", "Off", "On"}},
        {RadioImage::SerialNumber.Offset,
         'A',
         {Part::Identity, 0, 0, {}, 0x150, "Serial Number", "", "A"}},
        {RadioImage::IdentBandCode,
         249,
         {Part::Identity, 0, 0, {}, 0x145, "Band code", "247", "249"}},
        // Bytes that no window shows.
        {record + 13, 0x00, {Part::Memory, 0, 0, {}, 0x02D, "0x02D", "FF", "00"}},
        {RadioImage::HeadBlock.Offset + 3,
         0x12,
         {Part::Memory, 0, 0, {}, 0x003, "0x003", "FF", "12"}},
        // A byte that differs where the window shows the same text.
        {RadioImage::SerialNumber.Offset,
         '-',
         {Part::Memory, 0, 0, {}, 0x150, "0x150", "FF", "2D"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so exactly one byte differs and exactly one
        // difference must be reported.
        std::vector<std::uint8_t> memory = radio;
        memory[RadioImage::ToRadioAddress(c.offset)] = c.value;
        const auto found = RadioDifferences(db.All, memory);
        ASSERT_EQ(found.size(), 1u) << c.expected.Name;
        EXPECT_EQ(found[0], c.expected) << c.expected.Name;
    }
}

TEST_F(RadioDifferencesTest, ANewPasswordIsExpectedInPlaceOfTheStoredOne) {
    db.All.NewPasswordEnabled = true;
    StorePasswords("", "1234", db.All);
    const auto block =
        BlockToWrite(db.All, RadioImage::ToRadioAddress(RadioImage::RadioPassword.Offset));
    ASSERT_TRUE(block.has_value());
    const auto stored = RadioDifferences(db.All, radio);
    ASSERT_FALSE(stored.empty());
    // With the new password enabled, the memory's password bytes differ from what a write would
    // send, and the first difference is at 0x148.
    EXPECT_EQ(stored[0].Name, "0x148");

    // Once the block a write would send sits at 0x148, nothing differs: the comparison expects the
    // new password, not the stored one.
    std::ranges::copy(*block, radio.begin() + 0x148);
    EXPECT_TRUE(RadioDifferences(db.All, radio).empty());
}
