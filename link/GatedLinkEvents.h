#pragma once

#include "link/Scheduler.h"
#include "link/SerialLink.h"

#include <cstdint>
#include <functional>
#include <vector>

// Bytes as they came off the line, with the scheduler's time when they came.
struct LinkArrival {
    std::vector<std::uint8_t> Bytes;
    std::int64_t AtMs = 0;
};

// Hands the link's events to an engine through its scheduler, so that none is
// acted on while the engine pauses; they follow in order when the pause ends.
// The bytes are taken from the link when they come, so that the engine knows
// when each arrived even when it sees them later.
void GateLinkEvents(SerialLink& link, Scheduler& scheduler,
                    std::function<void(const LinkArrival& arrival)> onData,
                    std::function<void()> onLineError);
