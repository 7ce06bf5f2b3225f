#include "link/RadioReader.h"
#include "link/RadioWriter.h"

#include "LineFaultCases.h"
#include "ProgramRig.h"

#include <algorithm>
#include <memory>

namespace {

// Stray bytes before a reply and bytes after it are passed over. Whatever the
// radio sends, a read that succeeds holds exactly the radio's memory and a
// write that succeeds has put exactly the image there; one that fails says
// so and a failed read leaves the image as it was.
TEST(LineFaults, StrayAndExtraBytesNeverGiveAWrongImageOrAFalseSuccess) {
    for (const auto& c : LineFaultCases()) {
        // The loopback line carries every answer at the line rate.
        if (!c.Faults.Paced)
            continue;
        SCOPED_TRACE(c.Name);
        ProgramRig rig;
        rig.bench.Radio.Faults() = c.Faults;
        const auto memory = ProgramRig::PatternMemory();
        std::unique_ptr<ProgramSession> engine;
        if (c.Write) {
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

        ASSERT_FALSE(rig.log.empty());
        const std::string& outcome = rig.log.front();
        if (outcome.starts_with(c.Write ? "WriteOk@" : "ReadOk@")) {
            EXPECT_EQ(rig.ImageBytes(16, 384),
                      std::vector<std::uint8_t>(rig.bench.Radio.Memory().begin(),
                                                rig.bench.Radio.Memory().end()));
        } else {
            EXPECT_FALSE(c.Survives) << outcome;
            EXPECT_TRUE(outcome.starts_with("ComError@")) << outcome;
            if (!c.Write) {
                EXPECT_EQ(rig.db.All.Image, before);
            }
        }
    }
}

} // namespace
