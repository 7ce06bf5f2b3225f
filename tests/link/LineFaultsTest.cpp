#include "link/RadioReader.h"
#include "link/RadioWriter.h"

#include "LineFaultCases.h"
#include "ProgramRig.h"

#include <algorithm>
#include <memory>

namespace {

// Runs a read or a write against a radio with `faults` on the loopback line
// and checks what must hold whatever the radio sends: a read that succeeds
// holds exactly the radio's memory and a write that succeeds has put exactly
// the image there; one that fails says so with ComError, and a failed read
// leaves the image as it was. Returns whether it succeeded.
bool TransferHoldsOrFailsCleanly(bool write, const RadioFaults& faults) {
    ProgramRig rig;
    rig.bench.Radio.Faults() = faults;
    const auto memory = ProgramRig::PatternMemory();
    std::unique_ptr<ProgramSession> engine;
    if (write) {
        std::copy(memory.begin(), memory.end(), rig.db.All.Image.begin() + 16);
        std::fill_n(rig.bench.Radio.Memory().begin(), 368, 0xEE);
        engine = std::make_unique<RadioWriter>(rig.db, rig.bench.Link, rig.bench.PcScheduler,
                                               rig.Events(), nullptr);
    } else {
        std::copy(memory.begin(), memory.end(), rig.bench.Radio.Memory().begin());
        engine = std::make_unique<RadioReader>(rig.db, rig.bench.Link, rig.bench.PcScheduler,
                                               rig.Events());
    }
    const auto before = rig.db.All.Image;
    engine->Open();
    rig.bench.Clock.AdvanceMs(100);
    engine->Start();
    rig.RunAll();

    EXPECT_FALSE(rig.log.empty());
    if (rig.log.empty())
        return false;
    const std::string& outcome = rig.log.front();
    if (outcome.starts_with(write ? "WriteOk@" : "ReadOk@")) {
        EXPECT_EQ(rig.ImageBytes(16, 384),
                  std::vector<std::uint8_t>(rig.bench.Radio.Memory().begin(),
                                            rig.bench.Radio.Memory().end()));
        return true;
    }
    EXPECT_TRUE(outcome.starts_with("ComError@")) << outcome;
    if (!write) {
        EXPECT_EQ(rig.db.All.Image, before);
    }
    return false;
}

// Stray bytes before a reply and bytes after it are passed over.
TEST(LineFaults, StrayAndExtraBytesNeverGiveAWrongImageOrAFalseSuccess) {
    for (const auto& c : LineFaultCases()) {
        // The loopback line carries every answer at the line rate.
        if (!c.Faults.Paced)
            continue;
        SCOPED_TRACE(c.Name);
        const bool succeeded = TransferHoldsOrFailsCleanly(c.Write, c.Faults);
        if (c.Survives) {
            EXPECT_TRUE(succeeded);
        }
    }
}

// The same at every request of a read and of a write: a stray byte before
// its answer, or bytes after it that look like the next one.
TEST(LineFaults, AtEveryRequestAStrayOrExtraByteNeverGivesAWrongImage) {
    // "PROGRAM", the identification, the first acknowledge, then per block
    // a request and its acknowledge (read) or the block alone (write).
    const std::vector<std::uint8_t> lookalikes{0x06, 'W', 0x00, 0x08, 0x08, 0x06};
    for (const bool write : {false, true}) {
        const int requests = write ? 3 + 46 : 3 + 2 * 46;
        for (int n = 1; n <= requests; ++n) {
            SCOPED_TRACE((write ? "write, request " : "read, request ") + std::to_string(n));
            TransferHoldsOrFailsCleanly(
                write, {.GarbageAt = n, .GarbageByte = 0x06, .Paced = true, .WriteTimeMs = 20});
            TransferHoldsOrFailsCleanly(
                write, {.ExtraAt = n, .ExtraBytes = lookalikes, .Paced = true, .WriteTimeMs = 20});
        }
    }
}

} // namespace
