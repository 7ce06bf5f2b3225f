// The read engine against a radio behind a faulty line (see FaultyLine): it
// fails with a message and leaves the image, the model and Modified as they
// were, or reports ReadOk alone with exactly the radio's memory in the image.
//
// Input: 16 bytes of radio memory (repeated over it), then the line's script.

#include "app/Maindb.h"
#include "fuzz/FaultyLine.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzProgram.h"
#include "fuzz/FuzzTarget.h"
#include "link/RadioReader.h"
#include "radio/Catalogue.h"
#include "radio/RadioImage.h"

#include <algorithm>

namespace {

constexpr std::size_t SeedLength = 16;

} // namespace

KX40_FUZZ_TARGET(read) {
    TfMaindb& db = FuzzProgram();
    const TALL start = db.All;
    db.All.ComPort = "COM3";
    // Bytes a read must leave alone, and some it must clear.
    std::fill_n(db.All.Image.begin(), RadioImage::RadioBase, 0x11);
    std::fill(db.All.Image.begin() + RadioImage::LocalTail.Offset, db.All.Image.end(), 0x22);
    db.All.Modified = false;
    const TALL before = db.All;

    const std::string_view seed = input.substr(0, std::min(input.size(), SeedLength));
    FuzzBench bench(input.substr(seed.size()));
    const auto memory = FuzzMemory(seed);
    std::ranges::copy(memory, bench.Radio.Memory().begin());

    const std::vector<LinkMessage>& messages = bench.Messages;
    LinkEvents events = bench.Events();
    // The dialog closes when the reader asks it to.
    RadioReader* dialog = nullptr;
    events.CloseRequest = [&] { bench.Clock.AfterMicros(0, [&] { dialog->Stop(); }); };
    RadioReader reader(db, bench.Link, bench.PcScheduler, std::move(events));
    dialog = &reader;
    FuzzCheck(bench.Run(reader), "the read never comes to rest");

    if (reader.ReadDone()) {
        FuzzCheck(messages == std::vector{LinkMessage::ReadOk},
                  [&] { return "a read that is done said " + MessageNames(messages); });
        TALL expected = before;
        StoreRadioMemory(expected, memory);
        (void)ApplyModel(expected, db.Models, db.Bands,
                         memory[RadioImage::IdentBandCode - RadioImage::RadioBase], true);
        SanitizeImage(expected, db.Bands);
        for (std::size_t i = 0; i < expected.Image.size(); ++i) {
            FuzzCheck(db.All.Image[i] == expected.Image[i], [&] {
                return "after ReadOk image byte " + std::to_string(i) + " is " +
                       std::to_string(db.All.Image[i]) + ", the radio's is " +
                       std::to_string(expected.Image[i]);
            });
        }
        FuzzCheck(db.All.Modified, "a read leaves the image unmodified");
    } else {
        FuzzCheck(!messages.empty() &&
                      std::ranges::find(messages, LinkMessage::ReadOk) == messages.end(),
                  [&] { return "a read that is not done said " + MessageNames(messages); });
        FuzzCheck(db.All.Image == before.Image && db.All.Modified == before.Modified &&
                      db.All.BandText == before.BandText && db.All.ModelName == before.ModelName,
                  "a failed read changed the image, the model or Modified");
    }
    db.All = start;
}
