#pragma once

#include "link/LinkEvents.h"
#include "sim/LoopbackLink.h"
#include "sim/RadioLine.h"
#include "sim/VirtualClock.h"
#include "sim/VirtualRadio.h"
#include "sim/VirtualScheduler.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The line between an honest virtual radio and the PC's port, doing to each
// reply of the radio what the script says: pass it, put stray bytes before
// or after it, lose it, cut it short, change a byte that is no memory data,
// send it twice, hold it back, break the line before it, or hang up.
//
// Only the radio's own memory bytes are never touched, since no protocol
// without a checksum could tell them from others; nor are the bytes the PC
// sends, so the radio acts on exactly what the PC asked. Whatever an engine
// makes of this line, it must fail or end with the radio's memory.
class FaultyLine : public RadioLine {
public:
    FaultyLine(LoopbackLink& link, VirtualClock& clock, std::string_view script)
        : link_(link), clock_(clock), script_(script) {}

    void Transmit(std::span<const std::uint8_t> bytes) override;
    void RaiseLineError() override { link_.RaiseLineError(); }
    void HangUp() override;

    // Whether the line broke or went away at some point.
    bool Broke() const { return broke_; }

private:
    std::uint8_t Next();
    void Send(std::vector<std::uint8_t> bytes, int delayMs);

    LoopbackLink& link_;
    ClockClient clock_;
    std::string_view script_;
    bool hungUp_ = false;
    bool broke_ = false;
};

// A PC port wired through a faulty line to a virtual radio of the registered
// model, in virtual time. The first script byte sets how long the radio takes
// to store a written block; the rest is the line's script.
struct FuzzBench {
    explicit FuzzBench(std::string_view script);

    VirtualClock Clock;
    VirtualScheduler PcScheduler{Clock};
    VirtualScheduler RadioScheduler{Clock};
    LoopbackLink Link{Clock};
    FaultyLine Line;
    VirtualRadio Radio{RadioScheduler, Line};

    // What the engine said, in order: give it Events().
    std::vector<LinkMessage> Messages;
    LinkEvents Events();

    // Opens the engine, starts it once the port has settled, lets it run until
    // nothing is left to do and stops it; false when it never came to rest.
    template <typename Engine> bool Run(Engine& engine) {
        engine.Open();
        Clock.AdvanceMs(100);
        engine.Start();
        const bool settled = Clock.RunUntilIdle();
        engine.Stop();
        return settled;
    }
};

// A radio memory whose settings are in range and whose identity names the
// registered model and its default band, the other bytes from `seed` (which
// may spell replies: 06, "W" and addresses).
std::array<std::uint8_t, VirtualRadio::MemorySize> FuzzMemory(std::string_view seed);

// "[ComError, ReadOk]", for messages of an oracle.
std::string MessageNames(const std::vector<LinkMessage>& messages);
