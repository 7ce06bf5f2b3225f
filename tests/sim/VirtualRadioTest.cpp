/*
 * Drives a VirtualRadio through a RadioBench: the bench's Link carries bytes to and from
 * bench.Radio, and its Clock is advanced by hand, so wire time, reply delays and faults play out
 * deterministically. The fixture sets a model code and a test code, fills the memory with its own
 * addresses, collects every byte that arrives, and opens the link. Ask clears the collected bytes,
 * sends, advances the clock by waitMs, and returns what came back. The tests check the answers,
 * the mode changes, the memory contents and the radio's record of what it received. The pacing
 * test leaves out the link and calls Receive directly, recording send times with a TimedLine.
 */
#include "RadioBench.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A scripted host: sends a request and collects what comes back.
struct VirtualRadioTest : ::testing::Test {
    RadioBench bench;
    VirtualRadio& radio = bench.Radio;
    Bytes received;
    int lineErrors = 0;

    void SetUp() override {
        radio.SetModelCode("WZRE");
        radio.SetTestCode("KTEST");
        // Byte a then holds a, so a read at 0x0008 comes back as 8 to 15.
        std::iota(radio.Memory().begin(), radio.Memory().end(), 0);
        bench.Link.SetOnDataAvailable([this](std::size_t) {
            while (bench.Link.ByteReady())
                received.push_back(bench.Link.GetByte());
        });
        bench.Link.SetOnLineError([this] { ++lineErrors; });
        ASSERT_TRUE(bench.Link.Open());
    }
    // Nothing arrives unless the clock moves, so waitMs must cover the request's and the answer's
    // wire time. PROGRAM alone takes 7 × 4.6 ≈ 32 ms.
    Bytes Ask(const Bytes& request, int waitMs = 200) {
        received.clear();
        EXPECT_TRUE(bench.Link.Send(request));
        bench.Clock.AdvanceMs(waitMs);
        return received;
    }
    // 'P', the model code, then 0xFF up to 16 bytes; for "WZRE" that is 11 bytes of 0xFF.
    Bytes Ident(const std::string& code) {
        Bytes ident(16, 0xFF);
        ident[0] = 'P';
        std::copy(code.begin(), code.end(), ident.begin() + 1);
        return ident;
    }
};

TEST_F(VirtualRadioTest, ProgrammingSessionReadsAndWritesTheMemory) {
    const Bytes block{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7};
    // 0x168 + 8 reaches the end of the memory, which the check below compares against.
    const Bytes write = Concat({{'W', 0x01, 0x68, 0x08}, block});
    EXPECT_EQ(Ask(Text("PROGRAM")), Bytes{0x06});
    EXPECT_EQ(radio.CurrentMode(), VirtualRadio::Mode::Programming);
    EXPECT_EQ(Ask({0x02}), Ident("WZRE"));
    EXPECT_EQ(Ask({0x06}), Bytes{0x06});
    // The answer repeats the request with 'W' in place of 'R' and adds the 8 data bytes.
    EXPECT_EQ(Ask({'R', 0x00, 0x08, 0x08}),
              (Bytes{'W', 0x00, 0x08, 0x08, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(Ask(write), Bytes{0x06});
    EXPECT_EQ(Bytes(radio.Memory().begin() + 0x168, radio.Memory().end()), block);
    EXPECT_EQ(Ask({'E'}), Bytes{});
    EXPECT_EQ(radio.CurrentMode(), VirtualRadio::Mode::Idle);
    EXPECT_EQ(radio.Received(),
              Concat({Text("PROGRAM"), {0x02, 0x06, 'R', 0x00, 0x08, 0x08}, write, {'E'}}));
    // PROGRAM, 0x02, 0x06, the read, the write and 'E' make six requests, so the write is at index
    // 4.
    EXPECT_EQ(radio.Requests().size(), 6u);
    EXPECT_EQ(radio.Requests()[4], write);
}

TEST_F(VirtualRadioTest, IgnoresWhatItCannotServe) {
    EXPECT_EQ(Ask({0x02}), Bytes{}) << "not in programming mode yet";
    EXPECT_EQ(Ask(Text("PROG")), Bytes{});
    EXPECT_EQ(Ask(Text("PROGRAM")), Bytes{0x06});
    // 0x016C + 8 = 0x174 lies past the 0x170-byte memory.
    EXPECT_EQ(Ask({'R', 0x01, 0x6C, 0x08}), Bytes{}) << "past the end of the memory";
    EXPECT_EQ(Ask({'R', 0x00, 0x00, 0x00}), Bytes{}) << "no length";
    EXPECT_EQ(Ask({'S', 0x00, 0x16}), Bytes{}) << "a test-mode command";
    EXPECT_EQ(Ask({0x06}), Bytes{0x06}) << "still in step after the refusals";
}

TEST_F(VirtualRadioTest, HandshakeRestartsASessionButNotInsideAWrite) {
    EXPECT_EQ(Ask(Text("PROGRAM")), Bytes{0x06});
    // 'P' and the 7 letters of PROGRAM are the 8 data bytes of the write, not a new handshake.
    const Bytes write = Concat({{'W', 0x00, 0x00, 0x08, 'P'}, Text("PROGRAM")});
    EXPECT_EQ(Ask(write), Bytes{0x06});
    EXPECT_EQ(Bytes(radio.Memory().begin() + 1, radio.Memory().begin() + 8), Text("PROGRAM"));
    // A host that retries while the radio still is in programming mode.
    EXPECT_EQ(Ask(Text("PROGRAM")), Bytes{0x06});
    EXPECT_EQ(Ask({0x02}), Ident("WZRE"));
}

TEST_F(VirtualRadioTest, TestModeReadsAndSetsTheTestMemoryAndKeysTheTransmitter) {
    radio.TestMemory()[0x16] = 40;
    radio.TestMemory()[0x17] = 200;
    EXPECT_EQ(Ask(Text("KTEST")), Bytes{0x06});
    EXPECT_EQ(radio.CurrentMode(), VirtualRadio::Mode::Test);
    // The answer repeats the 4-byte request and adds bytes 0x16 and 0x17 of the test memory.
    EXPECT_EQ(Ask({'S', 0x00, 0x16, 0x02}), (Bytes{'S', 0x00, 0x16, 0x02, 40, 200}));
    EXPECT_EQ(Ask({'X', 0x00, 0x00, 0x06, 0x00, 0x25, 0x01, 0x44, 0xFF, 0xFF}), Bytes{0x06});
    EXPECT_EQ(Bytes(radio.TestMemory().begin(), radio.TestMemory().begin() + 6),
              (Bytes{0x00, 0x25, 0x01, 0x44, 0xFF, 0xFF}));
    // A 1-byte write at 0x016D shows the test memory reaches at least that far.
    EXPECT_EQ(Ask({'X', 0x01, 0x6D, 0x01, 99}), Bytes{0x06});
    EXPECT_EQ(radio.TestMemory()[0x16D], 99);
    EXPECT_EQ(Ask({0x05, 0xAA}), Bytes{0x06});
    EXPECT_TRUE(radio.PttOn());
    // The trailing 'B' does not stop the 0x55 command from being acknowledged.
    EXPECT_EQ(Ask({0x05, 0x55, 'B'}), Bytes{0x06});
    EXPECT_FALSE(radio.PttOn());
    EXPECT_EQ(Ask({'E'}), Bytes{});
    EXPECT_EQ(radio.CurrentMode(), VirtualRadio::Mode::Idle);
}

TEST_F(VirtualRadioTest, InTestModeTheAccessCodeIsAnsweredAgain) {
    // "X" starts a write of the test memory in test mode.
    radio.SetTestCode("KXPWT");
    EXPECT_EQ(Ask(Text("KXPWT")), Bytes{0x06});
    EXPECT_EQ(Ask({0x05, 0xAA}), Bytes{0x06});
    EXPECT_EQ(Ask(Text("KXPWT")), Bytes{0x06});
    EXPECT_EQ(radio.CurrentMode(), VirtualRadio::Mode::Test);
    EXPECT_EQ(Ask({'S', 0x00, 0x16, 0x02}).size(), 6u);
}

TEST_F(VirtualRadioTest, AWrittenBlockKeepsTheRadioBusy) {
    radio.Faults().WriteTimeMs = 20;
    Ask(Text("PROGRAM"));
    received.clear();
    const Bytes block{'W', 0x00, 0x08, 0x08, 1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(bench.Link.Send(block));
    // The block takes 55 ms on the wire; its acknowledge comes 20 ms after
    // that and 4.6 ms to cross. What comes meanwhile is lost.
    bench.Clock.AdvanceMs(56);
    // Sent at 56 ms, while the radio is still busy with the write.
    ASSERT_TRUE(bench.Link.SendBytes({0x02}));
    // At 79 ms the acknowledge, due at 55 + 20 + 4.6 = 79.6 ms, is still on the wire.
    bench.Clock.AdvanceMs(23);
    EXPECT_EQ(received, Bytes{});
    bench.Clock.AdvanceMs(2);
    EXPECT_EQ(received, Bytes{0x06});
    EXPECT_EQ(radio.Memory()[8], 1);
    bench.Clock.AdvanceMs(100);
    EXPECT_EQ(received, Bytes{0x06}) << "the identification request was lost";
}

TEST_F(VirtualRadioTest, WithoutAnAccessCodeThereIsNoTestMode) {
    radio.SetTestCode("");
    EXPECT_EQ(Ask(Text("KTEST")), Bytes{});
    EXPECT_EQ(radio.CurrentMode(), VirtualRadio::Mode::Idle);
}

// Each fault hits the second request, the identification.
TEST_F(VirtualRadioTest, FaultsHitTheRequestTheyNameAndNoOther) {
    // Each case names one fault setter, the answer expected to the identification, and the line
    // errors expected.
    struct Case {
        const char* name;
        void (*set)(RadioFaults&);
        Bytes answer;
        int lineErrors;
    };
    const Bytes ident = Ident("WZRE");
    Bytes garbled = ident;
    garbled.insert(garbled.begin(), 0xA5);
    const Case cases[] = {
        {"no reply", [](RadioFaults& f) { f.NoReplyAt = 2; }, {}, 0},
        {"wrong byte", [](RadioFaults& f) { f.WrongByteAt = 2; }, {0x15}, 0},
        {"garbage first", [](RadioFaults& f) { f.GarbageAt = 2; }, garbled, 0},
        {"line error", [](RadioFaults& f) { f.LineErrorAt = 2; }, {}, 1},
        {"hang-up", [](RadioFaults& f) { f.HangUpAt = 2; }, {}, 1},
        {"extra bytes",
         [](RadioFaults& f) {
             f.ExtraAt = 2;
             f.ExtraBytes = {0xAB, 0xCD};
         },
         Concat({ident, {0xAB, 0xCD}}), 0},
        {"extra bytes later",
         [](RadioFaults& f) {
             f.ExtraAt = 2;
             f.ExtraBytes = {0xAB};
             f.ExtraGapMs = 50;
         },
         Concat({ident, {0xAB}}), 0},
    };
    for (const Case& c : cases) {
        // Each case builds its own bench, so a fault never carries over into the next case.
        RadioBench b;
        b.Radio.SetModelCode("WZRE");
        c.set(b.Radio.Faults());
        Bytes got;
        int errors = 0;
        b.Link.SetOnDataAvailable([&](std::size_t) {
            while (b.Link.ByteReady())
                got.push_back(b.Link.GetByte());
        });
        b.Link.SetOnLineError([&] { ++errors; });
        ASSERT_TRUE(b.Link.Open());
        ASSERT_TRUE(b.Link.SendBytes({'P', 'R', 'O', 'G', 'R', 'A', 'M'}));
        b.Clock.AdvanceMs(100);
        EXPECT_EQ(got, Bytes{0x06}) << c.name << ": the handshake is untouched";
        got.clear();
        ASSERT_TRUE(b.Link.SendBytes({0x02}));
        b.Clock.AdvanceMs(300);
        EXPECT_EQ(got, c.answer) << c.name;
        EXPECT_EQ(errors, c.lineErrors) << c.name;
        got.clear();
        (void)b.Link.SendBytes({0x06});
        b.Clock.AdvanceMs(300);
        // Only a hung-up radio stays silent; every other case must answer the third request
        // normally.
        const bool answers = !b.Radio.HungUp();
        EXPECT_EQ(got, answers ? Bytes{0x06} : Bytes{}) << c.name << ": the next request";
    }
}

TEST_F(VirtualRadioTest, SlowAndSilentRadios) {
    radio.Faults().ReplyDelayMs = 300;
    EXPECT_EQ(Ask(Text("PROGRAM"), 300), Bytes{}) << "7 bytes on the wire + 300 ms";
    // 340 ms in total passes the ≈ 32 ms of wire time, the 300 ms delay and the 4.6 ms of the
    // acknowledge.
    bench.Clock.AdvanceMs(40);
    EXPECT_EQ(received, Bytes{0x06});
    radio.Faults().Silent = true;
    EXPECT_EQ(Ask({0x02}, 2000), Bytes{});
    EXPECT_EQ(radio.Received().back(), 0x02) << "a silent radio still listens";
}

// Records when the radio puts each byte on the line.
struct TimedLine : RadioLine {
    VirtualClock& clock;
    // One entry per Transmit call, so paced bytes show as separate entries.
    std::vector<std::pair<std::int64_t, std::size_t>> sent; // ms, byte count
    explicit TimedLine(VirtualClock& c) : clock(c) {}
    void Transmit(std::span<const std::uint8_t> bytes) override {
        sent.emplace_back(clock.NowMs(), bytes.size());
    }
    void RaiseLineError() override {}
    void HangUp() override {}
};

TEST(VirtualRadioPacing, PacedAnswersLeaveAtTheLineRate) {
    VirtualClock clock;
    VirtualScheduler scheduler(clock);
    TimedLine line(clock);
    VirtualRadio radio(scheduler, line);
    radio.Faults().Paced = true;
    // Bytes fed straight to Receive take no wire time, so the answer starts at time 0.
    for (char c : std::string("PROGRAM"))
        radio.Receive(static_cast<std::uint8_t>(c));
    radio.Receive(0x02);
    clock.AdvanceMs(1000);
    ASSERT_EQ(line.sent.size(), 17u) << "06, then 16 identification bytes one at a time";
    // Byte k of an answer leaves k * 11 / 2400 s after the first.
    EXPECT_EQ(line.sent[1].first, 0);
    // 11000 / 2400 = 4.58, truncated to 4 ms.
    EXPECT_EQ(line.sent[2].first, 4);
    // 2 × 11000 / 2400 = 9.17, truncated to 9 ms.
    EXPECT_EQ(line.sent[3].first, 9);
    // 165000 / 2400 = 68.75, which integer division takes to 68 ms.
    EXPECT_EQ(line.sent[16].first, 15 * 11000 / 2400);
}

} // namespace
