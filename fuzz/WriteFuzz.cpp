// The write engine against a radio behind a faulty line (see FaultyLine): it
// fails with a message (or stops where the user refused another model), or
// reports WriteOk alone with every block of the image in the radio. Either
// way the image changes only in its identity and write time stamps, and
// Modified not at all.
//
// Input: 16 bytes of channel data (repeated over the channel records), then
// the line's script, whose first byte's top bit answers "write anyway?".

#include "app/Maindb.h"
#include "fuzz/FaultyLine.h"
#include "fuzz/FuzzProgram.h"
#include "fuzz/FuzzTarget.h"
#include "link/RadioWriter.h"
#include "radio/RadioImage.h"

#include <algorithm>

namespace {

constexpr std::size_t SeedLength = 16;

bool Stamped(std::size_t offset) {
    const auto in = [offset](ImageRegion region) {
        return offset >= region.Offset && offset < region.End();
    };
    return in(RadioImage::Ident) || in(RadioImage::WriteTime);
}

} // namespace

KX40_FUZZ_TARGET(write) {
    TfMaindb& db = FuzzProgram();
    const TALL start = db.All;
    db.All.ComPort = "COM3";
    const std::string_view seed = input.substr(0, std::min(input.size(), SeedLength));
    for (std::size_t i = RadioImage::ChannelOffset(1);
         !seed.empty() && i < RadioImage::SettingsBlock.Offset; ++i) {
        db.All.Image[i] = static_cast<std::uint8_t>(seed[i % seed.size()]);
    }
    db.All.Modified = seed.size() % 2 == 1;
    const TALL before = db.All;

    const std::string_view script = input.substr(seed.size());
    FuzzBench bench(script);
    bench.Radio.Memory().fill(0xEE);
    const bool force = !script.empty() && (static_cast<unsigned char>(script[0]) & 0x80) != 0;

    const std::vector<LinkMessage>& messages = bench.Messages;
    bool refused = false;
    LinkEvents events = bench.Events();
    events.AskForce = [&] {
        refused = !force;
        return force;
    };
    RadioWriter writer(db, bench.Link, bench.PcScheduler, std::move(events),
                       [] { return FuzzNow; });
    FuzzCheck(bench.Run(writer), "the write never comes to rest");

    for (std::size_t i = 0; i < db.All.Image.size(); ++i) {
        FuzzCheck(Stamped(i) || db.All.Image[i] == before.Image[i],
                  [&] { return "the write changed image byte " + std::to_string(i); });
    }
    FuzzCheck(db.All.Modified == before.Modified, "a write changed Modified");
    if (const auto ok = std::ranges::find(messages, LinkMessage::WriteOk); ok != messages.end()) {
        // The dialog stays open after a write: a line that breaks later may
        // still say so.
        FuzzCheck(ok == messages.begin() && (ok + 1 == messages.end() || bench.Line.Broke()),
                  [&] { return "a write that is done said " + MessageNames(messages); });
        for (int address = 0; address < ProgramSession::MemoryEnd;
             address += ProgramSession::BlockLength) {
            const auto request = WriteBlockRequest(db.All, address);
            FuzzCheck(std::equal(request.begin() + 4, request.end(),
                                 bench.Radio.Memory().begin() + address),
                      [&] {
                          return "after WriteOk the radio holds other bytes at " +
                                 std::to_string(address);
                      });
        }
    } else {
        FuzzCheck(!messages.empty() || refused,
                  [&] { return "a write that is not done said " + MessageNames(messages); });
    }
    db.All = start;
}
