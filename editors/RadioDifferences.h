#pragma once

#include "editors/ChannelTable.h"
#include "editors/FunctionSettings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct TALL;

// One place where a radio's memory differs from what a document would write,
// named as the windows name it.
struct TRadioDifference {
    enum class Part { Channel, Setting, Identity, Memory };
    Part Where = Part::Memory;
    // Part::Channel: the channel (1..16) and the grid column of the field.
    int Channel = 0;
    int Column = 0;
    // Part::Setting: the control of the function setting window.
    std::optional<FunSetId> Setting;
    // Radio address of the first byte of the field or of the byte.
    std::size_t Address = 0;
    // The column title, the setting's caption, "Serial Number", or for a byte
    // that no field shows its radio address ("0x0A3").
    std::string Name;
    // The texts the windows would show for the document and for the radio;
    // two hexadecimal digits for a byte that no field shows.
    std::string Expected;
    std::string Actual;

    bool operator==(const TRadioDifference&) const = default;
};

// Compares `radio`, the memory as a radio sent it (radio addresses 0x000 to
// 0x16F), with what `expected` would write to it. The write time does not
// count: every write stamps its own.
// A channel record, the settings block or an identity field that differs
// shows as its fields whose texts differ; where the texts are equal (a byte
// that no window shows), the differing bytes are listed by address. So the
// result is empty exactly when every compared byte is equal.
std::vector<TRadioDifference> RadioDifferences(const TALL& expected,
                                               std::span<const std::uint8_t> radio,
                                               const TChannelTexts& texts = {});

// How a line of output names the place: "Channel 2 RX Frequency", the
// setting's caption, "Serial Number" or the address "0x02D".
std::string DifferencePlace(const TRadioDifference& difference);
