#pragma once

#include <optional>
#include <vector>

struct TALL;

// Channels handled as whole records: moved, inserted, duplicated, deleted and
// sorted by copying their 16 bytes, so a channel keeps every byte wherever it
// goes. Channels are numbered 1..ChannelCount (at most the 16 records); a
// selection lists channel numbers in increasing order, each once.
using ChannelList = std::vector<int>;

// The channel numbers that name a channel of the grid, in order, each once.
ChannelList ValidChannels(const TALL& all, ChannelList channels);

// Whether the channel holds one (its receive frequency is set).
bool ChannelExists(const TALL& all, int channel);

// Whether the last `count` channels are empty, so that as many can be
// inserted without pushing a channel off the end.
bool RoomForChannels(const TALL& all, int count);

// Empties the channels: their records become empty.
void ClearChannels(TALL& all, const ChannelList& channels);

// An empty channel at `at`; the channels from there on move one down.
// Refused (false) unless the last channel is empty, which drops out.
bool InsertEmptyChannel(TALL& all, int at);

// The channels go; the ones below them move up and the end fills with empty
// channels.
void DeleteChannels(TALL& all, const ChannelList& channels);

// Copies of the channels right below the last of them; the channels there
// move down. Gives the copies, or nothing (and no change) unless as many
// channels at the end are empty.
std::optional<ChannelList> DuplicateChannels(TALL& all, const ChannelList& channels);

// Each channel changes place with its neighbour above (step -1) or below
// (step +1). Gives where the channels went, or nothing (and no change) when
// one of them is at the edge.
std::optional<ChannelList> MoveChannels(TALL& all, const ChannelList& channels, int step);

// The channels in order of receive frequency (equal ones keep their order),
// the empty ones at the end.
void SortChannelsByRx(TALL& all);
