/*
 * Exercises RadioReader, the engine behind the read dialog, without any widgets. ProgramRig
 * supplies the simulated link, radio and virtual clock, and its log, progress and okEnabled record
 * what the engine reports, with log entries such as "ReadOk@3900" or "LPortError: reason@50". Each
 * test calls Open, lets time pass and calls Start, then runs virtual time. It checks the bytes the
 * radio received, the messages and their times, and whether db.All changed. A full read copies
 * radio addresses 0 to 367 into image offsets 16 to 383, and every failure must leave the image,
 * Modified and BandText as they were.
 */
#include "link/RadioReader.h"

#include "ProgramRig.h"

#include <algorithm>
#include <memory>

namespace {

struct ReaderTest : ::testing::Test, ProgramRig {
    // Built by Make, or lazily in ShowAndStart. Tests that need custom events or ReadOnlyBlocks
    // call Make first.
    std::unique_ptr<RadioReader> reader;

    void Make(LinkEvents events) {
        reader =
            std::make_unique<RadioReader>(db, bench.Link, bench.PcScheduler, std::move(events));
    }
    // Shows the dialog and presses Ok at 100 ms.
    void ShowAndStart() {
        // Keeps a reader that a test built earlier with its own events or block range.
        if (!reader)
            Make(Events());
        reader->Open();
        bench.Clock.AdvanceMs(100);
        reader->Start();
    }
    // Steps the clock 1 ms at a time, at most 1000 times, until done holds, and fails the test if
    // it never does.
    template <class Pred> void AdvanceUntil(Pred done) {
        for (int ms = 0; ms < 1000 && !done(); ++ms)
            bench.Clock.AdvanceMs(1);
        ASSERT_TRUE(done());
    }
    void LoadRadio(const std::vector<std::uint8_t>& memory) {
        std::copy(memory.begin(), memory.end(), bench.Radio.Memory().begin());
    }
    // The bytes a full read sends: the opening bytes, then one request per block for addresses 0
    // to 360 in steps of 8, then 'E'. Each request is 5 bytes: 'R', address high, address low,
    // count 8, 0x06.
    static std::vector<std::uint8_t> ReadWire() {
        auto wire = OpeningBytes();
        for (int address = 0; address < 368; address += 8) {
            const std::uint8_t request[] = {'R', static_cast<std::uint8_t>(address >> 8),
                                            static_cast<std::uint8_t>(address & 0xFF), 8, 0x06};
            wire.insert(wire.end(), std::begin(request), std::end(request));
        }
        wire.push_back('E');
        return wire;
    }
    // The image, the model and Modified as a failed read must leave them.
    void ExpectNothingChanged(const ::ImageBytes& before) {
        EXPECT_EQ(db.All.Image, before);
        EXPECT_FALSE(db.All.Modified);
        // 400 - 470MHz is the band the rig starts with, so a failed read shows up here if it
        // replaced the band.
        EXPECT_EQ(db.All.BandText, "400 - 470MHz");
        EXPECT_FALSE(reader->ReadDone());
    }
};

TEST_F(ReaderTest, FullReadCopiesTheRadioByteForByteAfterReadOk) {
    auto memory = PatternMemory();
    memory[325] = 249; // the radio is set to "440 - 530MHz"
    LoadRadio(memory);
    // Image bytes outside the radio's range get marker values, so the test can show that a read
    // leaves offsets 0 to 15 and 432 onwards alone.
    std::fill_n(db.All.Image.begin(), 16, 0x11);
    std::fill(db.All.Image.begin() + 432, db.All.Image.end(), 0x22);
    const auto before = db.All.Image;

    auto events = Events();
    auto message = events.Message;
    // Wraps the rig's message handler to check that the image still holds its old bytes while
    // ReadOk is shown.
    events.Message = [&](LinkMessage m, const std::string& reason) {
        // The user acknowledges ReadOk while the image still holds the old data.
        EXPECT_EQ(db.All.Image, before);
        message(m, reason);
    };
    Make(events);
    ShowAndStart();
    RunAll();

    // The engine closes the port before anything else, then configures port 3 at 2400 baud with 8
    // data and 2 stop bits. It flushes both directions and opens the port, in exactly this order.
    EXPECT_EQ(bench.Link.Calls().front(), "Close");
    EXPECT_EQ(std::vector<std::string>(bench.Link.Calls().begin(), bench.Link.Calls().begin() + 9),
              (std::vector<std::string>{"Close", "SetPortNumber 3", "SetBaud 2400", "SetParity 0",
                                        "SetDataBits 8", "SetStopBits 2", "FlushInput",
                                        "FlushOutput", "Open"}));
    EXPECT_EQ(bench.Radio.Received(), ReadWire());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].substr(0, 7), "ReadOk@");
    // Close follows ReadOk by exactly 300 ms. The times are parsed from the text after "ReadOk@"
    // and "Close@".
    EXPECT_EQ(std::stoll(log[1].substr(6)) - std::stoll(log[0].substr(7)), 300);
    EXPECT_EQ(log[1].substr(0, 6), "Close@");

    EXPECT_EQ(ImageBytes(16, 384), memory);
    // Image offsets 384 to 431, just past the radio's copy, are zeroed by the read, while the
    // markers at 0 to 15 and 432 to 447 survive.
    EXPECT_EQ(ImageBytes(384, 432), std::vector<std::uint8_t>(48, 0));
    EXPECT_EQ(ImageBytes(0, 16), std::vector<std::uint8_t>(16, 0x11));
    EXPECT_EQ(ImageBytes(432, 448), std::vector<std::uint8_t>(16, 0x22));
    // Band code 249 sets both the band text and BandLow.
    EXPECT_EQ(db.All.BandText, "440 - 530MHz");
    EXPECT_EQ(db.All.BandLow, 440.0);
    EXPECT_TRUE(db.All.Modified);
    EXPECT_TRUE(reader->ReadDone());
    // 0 at show and at Ok; the bar reaches its maximum with the 44th block and
    // stays there for the last two and at completion.
    std::vector<int> bar{0, 0};
    for (int block = 1; block <= 46; ++block)
        bar.push_back(std::min(block, 44));
    bar.push_back(44);
    EXPECT_EQ(progress, bar);
}

TEST_F(ReaderTest, AReadOfSomeBlocksRequestsOnlyThoseAndLeavesTheImage) {
    const auto memory = PatternMemory();
    LoadRadio(memory);
    const auto before = db.All.Image;
    Make(Events());
    // Addresses 0x150 up to 0x160, that is the two blocks at 0x150 and 0x158.
    reader->ReadOnlyBlocks(0x150, 0x160);
    ShowAndStart();
    RunAll();

    auto wire = OpeningBytes();
    for (const std::uint8_t low : {0x50, 0x58})
        wire.insert(wire.end(), {'R', 0x01, low, 8, 0x06});
    wire.push_back('E');
    EXPECT_EQ(bench.Radio.Received(), wire);
    // ReadOk, and the dialog is not asked to close.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(0, 7), "ReadOk@");
    // RxData holds the read blocks at their own addresses and zero elsewhere, while the image
    // stays untouched.
    const auto data = reader->RxData();
    EXPECT_TRUE(std::equal(data.begin() + 0x150, data.begin() + 0x160, memory.begin() + 0x150));
    EXPECT_TRUE(std::all_of(data.begin(), data.begin() + 0x150, [](auto b) { return b == 0; }));
    ExpectNothingChanged(before);
}

TEST_F(ReaderTest, OutOfRangeSettingsAreTidiedAfterTheRead) {
    auto memory = PatternMemory();
    memory[288] = 0xFE; // VoiceSwitch
    memory[292] = 9;    // VoxGainLevel
    memory[325] = 0x00; // a band code the table lacks
    LoadRadio(memory);
    ShowAndStart();
    RunAll();
    // Radio byte 288 lands at image 304 (288 + 16), and its 0xFE becomes 0.
    EXPECT_EQ(db.All.Image[304], 0);
    // Radio byte 292 lands at image 308, and its 9 becomes 4.
    EXPECT_EQ(db.All.Image[308], 4);
    // The unknown band code 0x00 becomes 249, the code for 440 - 530MHz, stored at image 341 (325
    // + 16).
    EXPECT_EQ(db.All.BandText, "440 - 530MHz");
    EXPECT_EQ(db.All.Image[341], 249);
}

TEST_F(ReaderTest, RadioThatNeverAcknowledgesGivesComErrorAfterTheLongPause) {
    bench.Radio.Faults().Silent = true;
    const auto before = db.All.Image;
    ShowAndStart();
    RunAll();
    // Ok at 100, HeadTime armed after the 450 + 50 ms pauses, runs out at 1100,
    // then 2500 ms more before the message.
    EXPECT_EQ(log, (std::vector<std::string>{"ComError@3600", "Close@3900"}));
    ExpectNothingChanged(before);
}

TEST_F(ReaderTest, StrayByteBeforeTheHandshakeAcknowledgeIsAccepted) {
    // The radio puts a stray byte before its reply to request 1, the handshake. FindReply's cases
    // show that one stray byte there is skipped.
    bench.Radio.Faults().GarbageAt = 1;
    ShowAndStart();
    RunAll();
    EXPECT_TRUE(reader->ReadDone());
}

TEST_F(ReaderTest, TransferFailuresEndWithOneComErrorAndLeaveTheImage) {
    struct Case {
        const char* name;
        RadioFaults faults;
    };
    // Requests: 1 handshake, 2 identification, 3 acknowledge, 4 first "R", ...
    const Case cases[] = {
        {"silent mid-transfer", {.NoReplyAt = 20}},
        {"acknowledge other than 06", {.WrongByteAt = 21}},
        {"no identification", {.NoReplyAt = 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig per case, so the radio's settings, the log and the image never carry over
        // from one case to the next.
        ProgramRig fresh;
        fresh.bench.Radio.Faults() = c.faults;
        RadioReader engine(fresh.db, fresh.bench.Link, fresh.bench.PcScheduler, fresh.Events());
        const auto before = fresh.db.All.Image;
        engine.Open();
        // Start follows Open at once, without the 100 ms wait, and the failures still come out the
        // same.
        engine.Start();
        fresh.RunAll();
        ASSERT_EQ(fresh.log.size(), 2u);
        EXPECT_EQ(fresh.log[0].rfind("ComError@", 0), 0u);
        EXPECT_EQ(fresh.log[1].rfind("Close@", 0), 0u);
        EXPECT_EQ(fresh.db.All.Image, before);
        EXPECT_FALSE(fresh.db.All.Modified);
        EXPECT_FALSE(engine.ReadDone());
        // No failed read reaches its closing 'E'.
        EXPECT_NE(fresh.bench.Radio.Received().back(), 'E');
    }
}

TEST_F(ReaderTest, SilentRadioMidTransferTimesOutAfter450Ms) {
    // Request 10 is the seventh 'R', counting after the three opening requests.
    bench.Radio.Faults().NoReplyAt = 10;
    ShowAndStart();
    RunUntilReceived(9 + 5 * 3 + 4); // up to the seventh "R", which goes unanswered
    const auto sentAt = Now();
    RunAll();
    ASSERT_EQ(log.size(), 2u);
    const auto errorAt = std::stoll(log[0].substr(9));
    // The error comes 450 ms after the unanswered request, with 1 ms of slack.
    EXPECT_GE(errorAt - sentAt, 450);
    EXPECT_LE(errorAt - sentAt, 451);
}

TEST_F(ReaderTest, UnknownModelSendsEAndModErrorThenIgnoresTheRadio) {
    bench.Radio.SetModelCode("ABCD");
    const auto before = db.All.Image;
    ShowAndStart();
    RunAll();
    // Only the handshake and the identification request go out before 'E', with no acknowledge and
    // no block requests.
    EXPECT_EQ(bench.Radio.Received(),
              (std::vector<std::uint8_t>{'P', 'R', 'O', 'G', 'R', 'A', 'M', 0x02, 'E'}));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("ModError@", 0), 0u);
    EXPECT_FALSE(okEnabled);
    // The engine stays in Identify but acts on nothing that arrives afterwards, and Ok stays
    // disabled.
    EXPECT_EQ(reader->State(), ProgramSession::LinkState::Identify);

    // Whatever the radio sends now changes nothing.
    const std::uint8_t noise[] = {0x00, 'W',  'Z',  'R',  'E',  0x06, 0x06, 0x06,
                                  0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06};
    bench.Link.Transmit(noise);
    RunAll();
    EXPECT_EQ(bench.Radio.Received().size(), 9u);
    EXPECT_EQ(log.size(), 1u);
    ExpectNothingChanged(before);
}

TEST_F(ReaderTest, BandOfNoModelIsRefusedWhole) {
    auto memory = PatternMemory();
    memory[325] = 242; // "136 - 174MHz": no model lists it
    LoadRadio(memory);
    const auto before = db.All.Image;
    ShowAndStart();
    RunAll();
    ASSERT_EQ(log.size(), 1u);
    // The ModError entry carries the radio's band text as its reason.
    EXPECT_EQ(log[0].rfind("ModError: ", 0), 0u);
    EXPECT_NE(log[0].find("136 - 174MHz"), std::string::npos);
    ExpectNothingChanged(before);
}

TEST_F(ReaderTest, FirstLineErrorRestartsSilentlyAndTheSecondGivesComError) {
    LoadRadio(PatternMemory());
    ShowAndStart();
    RunUntilReceived(9 + 5 * 5); // five blocks into the transfer
    bench.Link.RaiseLineError();
    // After the first line error, ErrorShown turns true and RetryAllowed false, yet nothing
    // reaches the log.
    AdvanceUntil([&] { return !reader->RetryAllowed(); });
    const auto firstAt = Now();
    EXPECT_TRUE(reader->ErrorShown());

    // 500 ms later the dialog presses Ok itself: a second "PROGRAM" follows.
    const auto sentBefore = bench.Radio.Received().size();
    RunUntilReceived(sentBefore + 1);
    EXPECT_TRUE(log.empty());
    // The restart, a new "PROGRAM", comes at least 500 + 450 + 50 ms after the first error.
    EXPECT_GE(Now() - firstAt, 500 + 450 + 50);
    EXPECT_EQ(bench.Radio.Received()[sentBefore], 'P');

    RunUntilReceived(sentBefore + 9 + 5 * 2);
    bench.Link.RaiseLineError();
    // After the second error the engine goes Idle, and ComError follows 449 to 450 ms later
    // without any further retry.
    AdvanceUntil([&] { return reader->State() == ProgramSession::LinkState::Idle; });
    const auto secondAt = Now();
    RunAll();
    ASSERT_EQ(log.size(), 2u);
    const auto errorAt = std::stoll(log[0].substr(9));
    EXPECT_EQ(log[0].rfind("ComError@", 0), 0u);
    EXPECT_GE(errorAt - secondAt, 449);
    EXPECT_LE(errorAt - secondAt, 450);
    EXPECT_FALSE(reader->ReadDone());
    EXPECT_FALSE(db.All.Modified);
}

TEST_F(ReaderTest, CancelMidTransferSendsNothingMore) {
    LoadRadio(PatternMemory());
    const auto before = db.All.Image;
    ShowAndStart();
    RunUntilReceived(9 + 5 * 10);
    // Stop is called ten blocks into the transfer.
    reader->Stop();
    const auto sent = bench.Radio.Received().size();
    RunAll();
    EXPECT_EQ(bench.Radio.Received().size(), sent);
    EXPECT_TRUE(log.empty());
    ExpectNothingChanged(before);
}

TEST_F(ReaderTest, CancelDuringTheLongPauseShowsNothing) {
    bench.Radio.Faults().Silent = true;
    ShowAndStart();
    bench.Clock.AdvanceMs(2000); // inside the 2500 ms pause before ComError
    // Destroying the reader inside the pause must also drop the ComError still waiting to be
    // shown.
    reader.reset();
    RunAll();
    EXPECT_TRUE(log.empty());
}

TEST_F(ReaderTest, PortThatWillNotOpenGivesLPortErrorWithTheReasonAndCloses) {
    bench.Link.SetOpenFailure("in use by another program");
    Make(Events());
    reader->Open();
    RunAll();
    // LPortError comes at 50 ms with the port's reason, and Close follows 300 ms later.
    EXPECT_EQ(log,
              (std::vector<std::string>{"LPortError: in use by another program@50", "Close@350"}));
}

} // namespace
