// The power test engine against a radio behind a faulty line (see
// FaultyLine): going on line either ends with the power pairs of every test
// slot as the radio holds them, or asks whether to retry; no slot ever holds a
// value the radio does not. Keying and leaving on a line that never broke
// leave the transmitter off.
//
// Input: 16 bytes of test memory (repeated over it), then the line's script,
// whose first byte's top bits give the retries the user allows.

#include "fuzz/FaultyLine.h"
#include "fuzz/FuzzTarget.h"
#include "link/TestCode.h"
#include "link/TestSequencer.h"

#include <algorithm>

namespace {

constexpr std::size_t SeedLength = 16;

using Pairs = std::array<TestSequencer::PowerPair, PowerSlotCount>;

Pairs RadioPairs(VirtualRadio& radio) {
    Pairs pairs{};
    for (int slot = 0; slot < PowerSlotCount; ++slot) {
        for (const PowerLevel level : {PowerLevel::Low, PowerLevel::High}) {
            pairs[static_cast<std::size_t>(slot)][static_cast<std::size_t>(level)] =
                radio.TestMemory()[static_cast<std::size_t>(PowerAddress(slot, level))];
        }
    }
    return pairs;
}

} // namespace

KX40_FUZZ_TARGET(test_mode) {
    const std::string_view seed = input.substr(0, std::min(input.size(), SeedLength));
    const std::string_view script = input.substr(seed.size());
    FuzzBench bench(script);
    bench.Radio.SetTestCode(std::string(DefaultTestCode));
    for (std::size_t i = 0; i < bench.Radio.TestMemory().size() && !seed.empty(); ++i) {
        bench.Radio.TestMemory()[i] = static_cast<std::uint8_t>(seed[i % seed.size()]);
    }
    const Pairs radio = RadioPairs(bench.Radio);
    int retries = script.empty() ? 0 : static_cast<unsigned char>(script[0]) >> 6;

    bool asked = false;
    bool done = false;
    TestEvents events;
    TestSequencer* engine = nullptr;
    const auto slotsHold = [&](bool all) {
        for (int slot = 0; slot < PowerSlotCount; ++slot) {
            const auto cached = engine->CachedPower(slot);
            const auto held = radio[static_cast<std::size_t>(slot)];
            FuzzCheck(cached == held || (!all && cached == TestSequencer::PowerPair{}), [&] {
                return "test slot " + std::to_string(slot) + " holds " + std::to_string(cached[0]) +
                       "/" + std::to_string(cached[1]) + ", the radio " + std::to_string(held[0]) +
                       "/" + std::to_string(held[1]);
            });
        }
    };
    events.OnlineDone = [&] {
        done = true;
        slotsHold(true);
    };
    events.AskRetry = [&] {
        asked = true;
        return retries-- > 0;
    };
    TestSequencer sequencer(bench.Link, bench.PcScheduler, std::move(events));
    engine = &sequencer;

    TestCodeBytes code{};
    std::ranges::copy(DefaultTestCode, code.begin());
    sequencer.GoOnline("COM3", code);
    FuzzCheck(bench.Clock.RunUntilIdle(), "going on line never comes to rest");
    FuzzCheck(done || asked, "going on line neither ended nor asked to retry");
    slotsHold(false);

    if (sequencer.Online()) {
        sequencer.TogglePtt();
        FuzzCheck(bench.Clock.RunUntilIdle(), "keying never comes to rest");
        sequencer.Leave();
        FuzzCheck(bench.Clock.RunUntilIdle(), "leaving never comes to rest");
        FuzzCheck(bench.Line.Broke() || !bench.Radio.PttOn(),
                  "the transmitter is left keyed on a line that never broke");
    }
    sequencer.Stop();
}
