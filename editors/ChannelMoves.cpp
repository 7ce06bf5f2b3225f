/*
 * Rearranges channel records in the image as raw byte arrays. Get copies a record out, Put writes
 * one back, and a channel is emptied by storing an empty receive frequency. Only channels 1..Count
 * take part, and a channel exists when its record decodes. Insert and Duplicate need the last
 * channels empty, because they push records past the end.
 */
#include "editors/ChannelMoves.h"

#include "app/TALL.h"
#include "radio/ChannelCodec.h"
#include "radio/RadioImage.h"

#include <algorithm>
#include <array>

namespace {

using Record = std::array<std::uint8_t, RadioImage::ChannelSize>;

int Count(const TALL& all) {
    return std::clamp(all.ChannelCount, 0, RadioImage::MaxChannels);
}

Record Get(const TALL& all, int channel) {
    Record record{};
    const auto bytes = RadioImageView(all.Image).Channel(channel);
    std::copy(bytes.begin(), bytes.end(), record.begin());
    return record;
}

void Put(TALL& all, int channel, const Record& record) {
    std::ranges::copy(record, RadioImage(all.Image).Channel(channel).begin());
}

void Empty(TALL& all, int channel) {
    (void)SetChannelField(all, channel, FieldRxFreq, "");
}

// The records of channels 1..count, index 0 for channel 1.
std::vector<Record> Records(const TALL& all) {
    std::vector<Record> records;
    for (int channel = 1; channel <= Count(all); ++channel) {
        records.push_back(Get(all, channel));
    }
    return records;
}

void PutAll(TALL& all, const std::vector<Record>& records) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        Put(all, static_cast<int>(i) + 1, records[i]);
    }
}

bool Exists(const Record& record) {
    return DecodeChannel(record).has_value();
}

} // namespace

ChannelList ValidChannels(const TALL& all, ChannelList channels) {
    // For example, {5, 0, 3, 5} with 10 channels gives {3, 5}.
    std::erase_if(channels, [&](int channel) { return channel < 1 || channel > Count(all); });
    std::sort(channels.begin(), channels.end());
    channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
    return channels;
}

bool RoomForChannels(const TALL& all, int count) {
    // The last count channels must all be empty; with 16 channels and count 2, channels 15 and 16
    // are checked. A count above the channel count reaches channel 0 and is refused, and a count
    // of 0 passes.
    for (int channel = Count(all) - count + 1; channel <= Count(all); ++channel) {
        if (channel < 1 || ChannelExists(all, channel)) {
            return false;
        }
    }
    return true;
}

bool ChannelExists(const TALL& all, int channel) {
    return channel >= 1 && channel <= Count(all) && Exists(Get(all, channel));
}

void ClearChannels(TALL& all, const ChannelList& channels) {
    for (int channel : ValidChannels(all, channels)) {
        Empty(all, channel);
    }
}

bool InsertEmptyChannel(TALL& all, int at) {
    if (at < 1 || at > Count(all) || !RoomForChannels(all, 1)) {
        return false;
    }
    // Each record moves down one place from the end, and the last channel, empty by the room
    // check, is overwritten.
    for (int channel = Count(all); channel > at; --channel) {
        Put(all, channel, Get(all, channel - 1));
    }
    Empty(all, at);
    return true;
}

void DeleteChannels(TALL& all, const ChannelList& channels) {
    const ChannelList gone = ValidChannels(all, channels);
    std::vector<Record> kept;
    for (int channel = 1; channel <= Count(all); ++channel) {
        if (!std::ranges::binary_search(gone, channel)) {
            kept.push_back(Get(all, channel));
        }
    }
    PutAll(all, kept);
    // For example, with 5 channels, deleting {2, 4} moves channels 1, 3 and 5 to 1..3 and empties
    // channels 4 and 5.
    for (int channel = static_cast<int>(kept.size()) + 1; channel <= Count(all); ++channel) {
        Empty(all, channel);
    }
}

std::optional<ChannelList> DuplicateChannels(TALL& all, const ChannelList& channels) {
    const ChannelList copied = ValidChannels(all, channels);
    const int n = static_cast<int>(copied.size());
    if (copied.empty() || !RoomForChannels(all, n)) {
        return std::nullopt;
    }
    std::vector<Record> records = Records(all);
    std::vector<Record> copies;
    for (int channel : copied) {
        copies.push_back(records[static_cast<std::size_t>(channel - 1)]);
    }
    // The copies go right after the last chosen channel even when the choice has gaps. {1, 3} puts
    // the copies at 4 and 5, and the old channel 4 moves to 6.
    const auto after = records.begin() + copied.back();
    records.insert(after, copies.begin(), copies.end());
    // The records pushed past the end are the empty ones the room check found.
    records.resize(static_cast<std::size_t>(Count(all)));
    PutAll(all, records);
    ChannelList made;
    for (int i = 1; i <= n; ++i) {
        made.push_back(copied.back() + i);
    }
    return made;
}

std::optional<ChannelList> MoveChannels(TALL& all, const ChannelList& channels, int step) {
    ChannelList moving = ValidChannels(all, channels);
    if (moving.empty() || (step != -1 && step != 1) || (step < 0 && moving.front() == 1) ||
        (step > 0 && moving.back() == Count(all))) {
        return std::nullopt;
    }
    // Worked from the side they move to, so a block moves as one.
    if (step > 0) {
        // For example, moving {2, 3} down swaps 3 with 4 and then 2 with 3, so the block lands on
        // 3 and 4 and the old channel 4 on 2.
        std::ranges::reverse(moving);
    }
    for (int& channel : moving) {
        const Record record = Get(all, channel);
        Put(all, channel, Get(all, channel + step));
        Put(all, channel + step, record);
        channel += step;
    }
    return ValidChannels(all, moving);
}

void SortChannelsByRx(TALL& all) {
    std::vector<Record> records = Records(all);
    const auto key = [](const Record& record) {
        const auto data = DecodeChannel(record);
        // Existing channels sort first, by receive frequency; channels that do not decode go last.
        // The stable sort keeps equal keys in their old order.
        return std::pair(!data.has_value(), data ? data->RxFreq : 0.0);
    };
    std::ranges::stable_sort(records, {}, key);
    PutAll(all, records);
}
