/*
 * Exercises TestSequencer directly, the engine behind the power test dialog, on a bench link wired
 * to a virtual radio whose clock moves only when a test advances it. The fixture turns every
 * TestEvents callback into a counter or a log vector, so tests check which events fired, and in
 * what order, next to the bytes the radio received. AskRetry takes its answers from retryAnswers
 * and fails the test when none is left, so an unexpected ComError question shows up at once. SetUp
 * gives each slot distinct powers and sets the test frequency before any GoOnline, which is why
 * going online ends with the frequency frame.
 */
#include "link/TestSequencer.h"
#include "RadioBench.h"
#include "link/TestCode.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

const FreqBytes Freq405{0x00, 0x25, 0x51, 0x40}; // 405.12500 MHz

// Joins byte blocks in order, to build the expected wire traffic.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The power test engine on a port wired to a virtual radio in test mode.
struct TestSequencerTest : ::testing::Test {
    RadioBench bench;
    VirtualRadio& radio = bench.Radio;
    TestCodeBytes code = *ParseTestCode(DefaultTestCode);
    // Answers for AskRetry, true meaning Retry, taken from the front.
    std::deque<bool> retryAnswers;
    int asked = 0;
    int onlineDone = 0;
    int portClosed = 0;
    int closeRequests = 0;
    std::vector<std::string> openFailures;
    std::vector<bool> ptt;
    std::vector<bool> controls;
    std::vector<bool> panel;
    // The lambdas from Events() capture this and write to the members above; those are built first
    // because they are declared first.
    TestSequencer seq{bench.Link, bench.PcScheduler, Events()};

    TestEvents Events() {
        TestEvents e;
        e.EnablePanel = [this](bool on) { panel.push_back(on); };
        e.EnableTestControls = [this](bool on) { controls.push_back(on); };
        e.PortOpenFailed = [this](const Error& why) { openFailures.push_back(why.Reason); };
        e.PortClosed = [this] { ++portClosed; };
        e.OnlineDone = [this] { ++onlineDone; };
        e.PttChanged = [this](bool on) { ptt.push_back(on); };
        e.CloseRequest = [this] { ++closeRequests; };
        e.AskRetry = [this] {
            ++asked;
            if (retryAnswers.empty()) {
                ADD_FAILURE() << "unexpected ComError";
                return false;
            }
            const bool retry = retryAnswers.front();
            retryAnswers.pop_front();
            return retry;
        };
        return e;
    }

    void SetUp() override {
        radio.SetTestCode(std::string(DefaultTestCode));
        // Low power of slot n is 10 + n and high power is 200 + n, so the cache check can tell
        // every slot apart.
        for (int slot = 0; slot < PowerSlotCount; ++slot) {
            radio.TestMemory()[PowerAddress(slot, PowerLevel::Low)] = std::uint8_t(10 + slot);
            radio.TestMemory()[PowerAddress(slot, PowerLevel::High)] = std::uint8_t(200 + slot);
        }
        seq.SetFrequency(Freq405);
    }

    // Three seconds cover the whole sequence, and exactly one OnlineDone must have fired.
    void GoOnline() {
        seq.GoOnline("COM3", code);
        bench.Clock.AdvanceMs(3000);
        ASSERT_EQ(onlineDone, 1);
    }
    // What the radio received from `from` on.
    Bytes SentSince(std::size_t from) const {
        return Bytes(radio.Received().begin() + static_cast<std::ptrdiff_t>(from),
                     radio.Received().end());
    }
};

TEST_F(TestSequencerTest, OnlineReadsTheTenSlotsSetsTheFrequencyAndEnablesTheControls) {
    GoOnline();
    // "COM3" is opened as port number 3 with the default line format.
    EXPECT_EQ(bench.Link.PortNumber(), 3);
    EXPECT_EQ(bench.Link.Format(), LineFormat{});
    Bytes expected(code.begin(), code.end());
    // Slot n starts at 0x16 + n * 0x26, so slot 9 is at 0x16C; each 'S' frame gives the high and
    // low address byte and the count 2, for the low and high power.
    for (const int address : {0x16, 0x3C, 0x62, 0x88, 0xAE, 0xD4, 0xFA, 0x120, 0x146, 0x16C})
        expected = Concat({expected, {'S', std::uint8_t(address >> 8), std::uint8_t(address), 2}});
    expected = Concat({expected, {'X', 0, 0, 6, 0x00, 0x25, 0x51, 0x40, 0xFF, 0xFF, 'B'}});
    EXPECT_EQ(radio.Received(), expected);
    EXPECT_EQ(seq.StepCount(), 13);
    for (int slot = 0; slot < PowerSlotCount; ++slot)
        EXPECT_EQ(seq.CachedPower(slot),
                  (TestSequencer::PowerPair{std::uint8_t(10 + slot), std::uint8_t(200 + slot)}));
    EXPECT_EQ(radio.TestMemory()[3], 0x40);
    EXPECT_FALSE(seq.Busy());
    EXPECT_EQ(controls, (std::vector<bool>{false, true, true})) << "disabled, online, CTimer";
    EXPECT_EQ(panel.back(), true);
    EXPECT_EQ(asked, 0);
}

TEST_F(TestSequencerTest, PowerChangeSendsSelectValueAndEndAtTheSlotAddress) {
    GoOnline();
    struct Case {
        int slot;
        PowerLevel level;
        std::uint8_t value;
        Bytes wire;
    };
    // Each change selects the level with 'X' 0 6 1 level, writes the value with 'X' at the slot
    // address plus the level, then ends with 'B'. For example, slot 9 high is 0x16C + 1 = 0x16D.
    const Case cases[] = {
        {0, PowerLevel::Low, 0x33, {'X', 0, 6, 1, 0, 'X', 0x00, 0x16, 1, 0x33, 'B'}},
        {0, PowerLevel::High, 0xFF, {'X', 0, 6, 1, 1, 'X', 0x00, 0x17, 1, 0xFF, 'B'}},
        {4, PowerLevel::Low, 0x00, {'X', 0, 6, 1, 0, 'X', 0x00, 0xAE, 1, 0x00, 'B'}},
        {9, PowerLevel::High, 0x80, {'X', 0, 6, 1, 1, 'X', 0x01, 0x6D, 1, 0x80, 'B'}},
    };
    for (const auto& c : cases) {
        const std::size_t from = radio.Received().size();
        seq.SetSlot(c.slot);
        seq.SetPower(c.level, c.value);
        bench.Clock.AdvanceMs(1000);
        EXPECT_EQ(SentSince(from), c.wire) << "slot " << c.slot;
        EXPECT_EQ(radio.TestMemory()[PowerAddress(c.slot, c.level)], c.value);
        EXPECT_EQ(seq.CachedPower(c.slot)[static_cast<std::size_t>(c.level)], c.value);
    }
    EXPECT_EQ(asked, 0);
}

TEST_F(TestSequencerTest, PttFollowsOnlyTheRadiosAcknowledges) {
    GoOnline();
    const std::size_t from = radio.Received().size();
    seq.TogglePtt();
    EXPECT_FALSE(seq.PttOn()) << "not before the acknowledge";
    bench.Clock.AdvanceMs(1000);
    EXPECT_TRUE(radio.PttOn());
    seq.TogglePtt();
    bench.Clock.AdvanceMs(1000);
    EXPECT_EQ(SentSince(from), (Bytes{0x05, 0xAA, 'B', 0x05, 0x55, 'B'}));
    EXPECT_EQ(ptt, (std::vector<bool>{true, false}));

    // From here on the radio hears but never replies, and Cancel is the scripted answer.
    radio.Faults().Silent = true;
    retryAnswers = {false};
    seq.TogglePtt();
    bench.Clock.AdvanceMs(3000);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(seq.PttOn());
    // No PttChanged fires without an acknowledge, although the radio did key.
    EXPECT_EQ(ptt.size(), 2u);
    EXPECT_TRUE(seq.Online()) << "Cancel keeps the port open after other sequences";

    // The radio keyed all the same: leaving unkeys it before the leave command.
    ASSERT_TRUE(radio.PttOn());
    const std::size_t leaving = radio.Received().size();
    seq.Leave();
    bench.Clock.AdvanceMs(3000);
    // Here the unkey is followed directly by 'E'.
    EXPECT_EQ(SentSince(leaving), (Bytes{0x05, 0x55, 'E'}));
    EXPECT_FALSE(radio.PttOn());
    EXPECT_EQ(closeRequests, 1);
}

TEST_F(TestSequencerTest, SilentRadioAsksAfterOneSecondAndRetryStartsWithTheAccessCode) {
    radio.Faults().Silent = true;
    retryAnswers = {true, false};
    seq.GoOnline("COM1", code);
    // 50 ms close pause, 200 ms after the open, 20 ms before the first step.
    bench.Clock.AdvanceMs(50 + 200 + 20 + 999);
    EXPECT_EQ(asked, 0);
    // The question comes exactly 1000 ms after the first step.
    bench.Clock.AdvanceMs(1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(radio.Received(), Bytes(code.begin(), code.end()));
    // Retry waits 20 ms before its first step, then another 1000 ms time-out.
    bench.Clock.AdvanceMs(20 + 1000);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(radio.Received(),
              Concat({Bytes(code.begin(), code.end()), Bytes(code.begin(), code.end())}));
    EXPECT_TRUE(seq.Online());
    // After Cancel the port stays open for 1000 ms more.
    bench.Clock.AdvanceMs(999);
    EXPECT_EQ(portClosed, 0);
    bench.Clock.AdvanceMs(1);
    EXPECT_EQ(portClosed, 1) << "KTimer closes the port after a failed online sequence";
    EXPECT_FALSE(seq.Online());
    EXPECT_EQ(panel.back(), true);
    EXPECT_EQ(onlineDone, 0);
}

TEST_F(TestSequencerTest, RepliesThatAreNotGoodAreNotActedOn) {
    struct Case {
        const char* name;
        void (*fault)(RadioFaults&);
        bool completes;
    };
    // Each fault acts at the reply byte it names. A stray byte before a good reply is skipped, a
    // wrong or short reply is not accepted, and a 900 ms delay stays inside the one-second
    // time-out.
    const Case cases[] = {
        {"acknowledge after a stray byte", [](RadioFaults& f) { f.GarbageAt = 1; }, true},
        {"power pair after a stray byte", [](RadioFaults& f) { f.GarbageAt = 3; }, true},
        {"wrong acknowledge", [](RadioFaults& f) { f.WrongByteAt = 1; }, false},
        {"short data reply", [](RadioFaults& f) { f.WrongByteAt = 4; }, false},
        {"slow but in time", [](RadioFaults& f) { f.ReplyDelayMs = 900; }, true},
    };
    for (const auto& c : cases) {
        // A fresh bench for each case, so no fault or state carries over into the next case.
        RadioBench local;
        local.Radio.SetTestCode(std::string(DefaultTestCode));
        c.fault(local.Radio.Faults());
        int done = 0;
        int retries = 0;
        TestEvents e;
        e.OnlineDone = [&] { ++done; };
        e.AskRetry = [&] {
            ++retries;
            return false;
        };
        TestSequencer local_seq(local.Link, local.PcScheduler, e);
        local_seq.GoOnline("COM1", code);
        // 20 seconds of bench time lie far beyond one online sequence and one time-out.
        local.Clock.AdvanceMs(20000);
        EXPECT_EQ(done, c.completes ? 1 : 0) << c.name;
        EXPECT_EQ(retries, c.completes ? 0 : 1) << c.name;
        // What went on line holds the radio's values, never bytes of a reply's echo.
        for (int slot = 0; slot < PowerSlotCount && done == 1; ++slot) {
            EXPECT_EQ(local_seq.CachedPower(slot),
                      (TestSequencer::PowerPair{
                          local.Radio.TestMemory()[PowerAddress(slot, PowerLevel::Low)],
                          local.Radio.TestMemory()[PowerAddress(slot, PowerLevel::High)]}))
                << c.name << ", slot " << slot;
        }
    }
}

TEST_F(TestSequencerTest, NothingIsSentOfflineOrWhileBusy) {
    // Offline each call only updates the cache; Leave sends nothing but still requests the close.
    seq.SetSlot(2);
    seq.SetPower(PowerLevel::High, 99);
    seq.SetFrequency(Freq405);
    seq.TogglePtt();
    seq.Leave();
    bench.Clock.AdvanceMs(3000);
    EXPECT_TRUE(radio.Received().empty());
    EXPECT_EQ(seq.CachedPower(2)[1], 99) << "the cache still takes the value";
    EXPECT_EQ(closeRequests, 1);

    GoOnline();
    const std::size_t from = radio.Received().size();
    // Busy blocks sending in the same way, while the cache still takes the 7.
    seq.SetBusy(true);
    seq.SetPower(PowerLevel::Low, 7);
    bench.Clock.AdvanceMs(1000);
    EXPECT_EQ(SentSince(from), Bytes{});
    EXPECT_EQ(seq.CachedPower(2)[0], 7);
}

TEST_F(TestSequencerTest, ChangeBeforeTheLastOneIsSentReplacesIt) {
    GoOnline();
    const std::size_t from = radio.Received().size();
    seq.SetPower(PowerLevel::Low, 1);
    bench.Clock.AdvanceMs(5);
    // The second change comes 5 ms later, before the first is sent, so only the value 2 goes out.
    seq.SetPower(PowerLevel::Low, 2);
    bench.Clock.AdvanceMs(1000);
    EXPECT_EQ(SentSince(from), (Bytes{'X', 0, 6, 1, 0, 'X', 0x00, 0x16, 1, 2, 'B'}));
    EXPECT_EQ(asked, 0);
}

TEST_F(TestSequencerTest, LeaveSendsEOnceAndRequestsTheCloseHalfASecondLater) {
    GoOnline();
    const std::size_t from = radio.Received().size();
    seq.Leave();
    // The panel is disabled at once, well before the close request.
    EXPECT_EQ(panel.back(), false);
    bench.Clock.AdvanceMs(499);
    EXPECT_EQ(closeRequests, 0);
    bench.Clock.AdvanceMs(1);
    EXPECT_EQ(closeRequests, 1);
    EXPECT_EQ(SentSince(from), Bytes{'E'});
    // The 'E' takes the radio out of test mode.
    EXPECT_EQ(radio.CurrentMode(), VirtualRadio::Mode::Idle);
}

TEST_F(TestSequencerTest, PortThatDoesNotOpenIsReportedAndNothingIsSent) {
    bench.Link.SetOpenFailure("Device or resource busy");
    // Both attempts are reported; "Com" without a number still gets a non-empty reason.
    seq.GoOnline("COM2", code);
    seq.GoOnline("Com", code);
    bench.Clock.AdvanceMs(3000);
    ASSERT_EQ(openFailures.size(), 2u);
    EXPECT_NE(openFailures[0].find("busy"), std::string::npos);
    EXPECT_FALSE(openFailures[1].empty());
    EXPECT_TRUE(radio.Received().empty());
    EXPECT_EQ(onlineDone, 0);
}

} // namespace
