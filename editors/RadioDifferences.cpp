/*
 * Lists how a radio's read-back image differs from the image that was written. Both sides start as
 * full TALL copies of the expected data. They are then turned into what the user sees: channel
 * grid cells, function settings and identity texts. Comparer walks the radio window region by
 * region and records a named difference for each field whose shown text differs, marking that
 * region covered. It then lists each remaining differing byte by its radio address, and sorts all
 * results by address.
 */
#include "editors/RadioDifferences.h"

#include "app/EditorHost.h"
#include "app/TALL.h"
#include "editors/IdentityFields.h"
#include "lang/ProgramTexts.h"
#include "radio/HexText.h"
#include "radio/RadioImage.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

using Part = TRadioDifference::Part;
using Diff = TRadioDifference;

// What would go to the radio: the blocks as the write sends them, so that a
// new password counts in place of the stored one.
TALL AsWritten(const TALL& expected) {
    TALL all = expected;
    for (std::size_t address = 0; address < RadioImage::RadioWindow.Size;
         address += RadioImage::BlockSize) {
        // A block for which BlockToWrite gives nothing keeps its expected bytes.
        if (const auto block = BlockToWrite(expected, address)) {
            std::ranges::copy(*block, all.Image.begin() + static_cast<std::ptrdiff_t>(
                                                              RadioImage::ToImageOffset(address)));
        }
    }
    return all;
}

TALL AsRead(const TALL& expected, std::span<const std::uint8_t> radio) {
    TALL all = expected;
    // A short read fills only the front of the window. The bytes past it stay as expected, so they
    // never show as different.
    const std::size_t size = std::min(radio.size(), RadioImage::RadioWindow.Size);
    std::copy_n(radio.begin(), size, all.Image.begin() + RadioImage::RadioBase);
    return all;
}

std::string AddressText(std::size_t address) {
    return "0x" + ByteToHex(static_cast<std::uint8_t>(address >> 8)).substr(1) +
           ByteToHex(static_cast<std::uint8_t>(address));
}

// Compares the radio window field by field. A field whose bytes differ adds
// its differences by name; bytes that no named difference accounts for are
// listed by address.
class Comparer {
public:
    Comparer(const TALL& want, const TALL& got) : want_(want.Image), got_(got.Image) {
        // Every write stamps its own time.
        Cover(RadioImage::WriteTime);
    }

    // `named` adds the differences of the fields of `region`, if any.
    void Region(ImageRegion region, const std::function<void(std::vector<Diff>&)>& named) {
        // Equal bytes mean no differences, and nothing in this region is covered.
        if (std::equal(want_.begin() + region.Offset, want_.begin() + region.End(),
                       got_.begin() + region.Offset)) {
            return;
        }
        const std::size_t before = found_.size();
        named(found_);
        // Coverage is added only when a named difference was found. If the bytes differ but every
        // shown text agrees, the bytes stay uncovered, and Result lists them one by one.
        if (found_.size() > before) {
            Cover(region);
        }
    }

    std::vector<Diff> Result() {
        for (std::size_t offset = RadioImage::RadioWindow.Offset;
             offset < RadioImage::RadioWindow.End(); ++offset) {
            // Each uncovered differing byte becomes a Memory entry, named by its address text and
            // showing both byte values in hex.
            if (!covered_[offset] && want_[offset] != got_[offset]) {
                const std::size_t address = RadioImage::ToRadioAddress(offset);
                found_.push_back({Part::Memory, 0, 0, std::nullopt, address, AddressText(address),
                                  ByteToHex(want_[offset]), ByteToHex(got_[offset])});
            }
        }
        // The sort is stable, so the entries of one region keep their column or control order.
        // They all carry that region's start address.
        std::ranges::stable_sort(found_, {}, &Diff::Address);
        return std::move(found_);
    }

private:
    void Cover(ImageRegion region) {
        std::fill(covered_.begin() + region.Offset, covered_.begin() + region.End(), true);
    }

    const ImageBytes& want_;
    const ImageBytes& got_;
    std::array<bool, ImageSize> covered_{};
    std::vector<Diff> found_;
};

} // namespace

std::vector<TRadioDifference> RadioDifferences(const TALL& expected,
                                               std::span<const std::uint8_t> radio,
                                               const TChannelTexts& texts) {
    // want holds the bytes that BlockToWrite gives, so a pending new password is compared in place
    // of the stored one.
    TALL want = AsWritten(expected);
    TALL got = AsRead(expected, radio);
    // Every record is compared, whatever the model's channel count.
    want.ChannelCount = got.ChannelCount = RadioImage::MaxChannels;
    NoEditorHost host;
    TChannelTable wantGrid(want, host, texts);
    TChannelTable gotGrid(got, host, texts);
    wantGrid.LoadAllRows();
    gotGrid.LoadAllRows();
    const TFunctionSettings wantSettings = LoadSettings(RadioImageView(want.Image));
    const TFunctionSettings gotSettings = LoadSettings(RadioImageView(got.Image));
    const RadioImageView wantView(want.Image);
    const RadioImageView gotView(got.Image);

    Comparer compare(want, got);
    const auto address = [](ImageRegion region) {
        return RadioImage::ToRadioAddress(region.Offset);
    };
    const auto identity = [&](ImageRegion region, std::string name, auto text) {
        compare.Region(region, [&](std::vector<Diff>& found) {
            if (text(wantView) != text(gotView)) {
                found.push_back({Part::Identity, 0, 0, std::nullopt, address(region), name,
                                 text(wantView), text(gotView)});
            }
        });
    };

    for (int channel = 1; channel <= RadioImage::MaxChannels; ++channel) {
        const ImageRegion record = RadioImage::ChannelRecord(channel);
        compare.Region(record, [&](std::vector<Diff>& found) {
            // Column 1 is skipped. Titles come from ColumnLayout at index column - 1, so column 2
            // uses the second title.
            for (int column = 2; column <= TChannelTable::Columns; ++column) {
                const std::string& a = wantGrid.Cell(channel, column).Text;
                const std::string& b = gotGrid.Cell(channel, column).Text;
                if (a != b) {
                    found.push_back(
                        {Part::Channel, channel, column, std::nullopt, address(record),
                         wantGrid.ColumnLayout()[static_cast<std::size_t>(column - 1)].Title, a,
                         b});
                }
            }
        });
    }
    compare.Region(RadioImage::SettingsBlock, [&](std::vector<Diff>& found) {
        // Every control in the table is compared, invisible ones included. A value that no list
        // entry shows gives empty text on that side.
        for (const TFunSetControl& control : FunSetControls()) {
            const std::string a = FunSetText(wantSettings, control.Id);
            const std::string b = FunSetText(gotSettings, control.Id);
            if (a != b) {
                found.push_back({Part::Setting, 0, 0, control.Id,
                                 address(RadioImage::SettingsBlock), std::string(control.Caption),
                                 a, b});
            }
        }
    });
    identity(RadioImage::IdentModelCode, std::string(EnglishText(TextId::DiffModelCode)),
             [](const RadioImageView& v) {
                 std::string code;
                 for (const std::uint8_t byte : v.Bytes(RadioImage::IdentModelCode)) {
                     code += FilterChar(byte);
                 }
                 return code;
             });
    // The braces make a one-byte region at IdentBandCode, and that byte is compared as a decimal
    // number.
    identity(
        {RadioImage::IdentBandCode, 1}, std::string(EnglishText(TextId::DiffBandCode)),
        [](const RadioImageView& v) { return std::to_string(v.Byte(RadioImage::IdentBandCode)); });
    identity(RadioImage::SerialNumber, "Serial Number", [](const RadioImageView& v) {
        std::string serial = SerialNumberText(v);
        // Only trailing spaces are removed. If the text is all spaces, npos plus one wraps to 0
        // and the whole text is erased.
        serial.erase(serial.find_last_not_of(' ') + 1);
        return serial;
    });
    return compare.Result();
}

std::string DifferencePlace(const TRadioDifference& difference) {
    if (difference.Where == Part::Channel) {
        // For example, a channel 5 difference reads "Channel 5 " followed by its column title.
        return "Channel " + std::to_string(difference.Channel) + " " + difference.Name;
    }
    return difference.Name;
}
