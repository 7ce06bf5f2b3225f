/*
 * Runs the radio's test mode over the serial link. A public call builds a sequence of steps, Start
 * stores it and Run sends the first step; Receive gathers reply bytes, ReplyGood judges them, and
 * Advance sends the next step after a short pause until a step that expects no reply ends the run
 * in Finish. Every pause goes through Later, and its continuation is dropped once pending_ is
 * renewed by Run, Stop or a dropped line, so a superseded sequence never resumes. The four
 * one-shot timers handle the endings: a missing reply, giving up, hiding the progress bar, and
 * closing after leaving.
 */
#include "link/TestSequencer.h"

#include "link/GatedLinkEvents.h"
#include "link/LineFormat.h"
#include "link/PortDirectory.h"

#include <algorithm>
#include <utility>

// Each timer is bound to its handler here. The link callbacks hold only a weak copy of life_, so
// port events the scheduler delivers after the engine is destroyed do nothing.
TestSequencer::TestSequencer(SerialLink& link, Scheduler& scheduler, TestEvents events)
    : link_(link), scheduler_(scheduler), events_(std::move(events)), replyWindow_(LineFormat{}),
      tryTime_(scheduler, [this] { TryTimeout(); }), kTimer_(scheduler, [this] { GiveUp(); }),
      cTimer_(scheduler,
              [this] {
                  // Fires CTimeMs after a sequence finishes: it hides the bar and gives the test
                  // controls back.
                  progress_.Shown = false;
                  ShowProgress();
                  Notify(events_.EnableTestControls, true);
              }),
      eTimer_(scheduler, [this] { Notify(events_.CloseRequest); }) {
    GateLinkEvents(
        link_, scheduler_,
        [this, life = std::weak_ptr<bool>(life_)](const LinkArrival& arrival) {
            if (!life.expired())
                Receive(arrival);
        },
        [this, life = std::weak_ptr<bool>(life_)] {
            if (!life.expired())
                LineDropped();
        });
}

// Stop disarms every timer and expires the pending continuations before the link callbacks are
// cleared.
TestSequencer::~TestSequencer() {
    Stop();
    link_.SetOnDataAvailable(nullptr);
    link_.SetOnLineError(nullptr);
}

// The continuation keeps a weak copy of the current pending_ token. Renewing pending_ expires that
// copy, so a continuation that was queued before a Run, Stop or dropped line is skipped.
void TestSequencer::Later(int ms, std::function<void()> then) {
    scheduler_.Pause(ms, [pending = std::weak_ptr<bool>(pending_), then = std::move(then)] {
        if (!pending.expired())
            then();
    });
}

void TestSequencer::ShowProgress() {
    Notify(events_.Progress, progress_);
}

// An out-of-range slot is ignored, so slot_ always stays a valid index for SetPower.
void TestSequencer::SetSlot(int slot) {
    if (slot >= 0 && slot < PowerSlotCount)
        slot_ = slot;
}

// A slot outside 0..9 gives a zero pair instead of reading past the cache.
TestSequencer::PowerPair TestSequencer::CachedPower(int slot) const {
    return slot >= 0 && slot < PowerSlotCount ? powerCache_[static_cast<std::size_t>(slot)]
                                              : PowerPair{};
}

// Resets all sequence state, then closes the port, waits ClosePauseMs, resolves the port, sets the
// line format and opens it, then waits OpenPauseMs before running the online sequence.
void TestSequencer::GoOnline(const std::string& comPort, const TestCodeBytes& code) {
    comPort_ = comPort;
    code_ = code;
    steps_.clear();
    kind_ = Kind::None;
    stepIndex_ = 0;
    rxLength_ = 0;
    awaiting_ = false;
    // Changes made while the port opens wait for the values the radio reports.
    busy_ = true;
    lineUp_ = false;
    link_.Close();
    // Both pauses run through Later, so a Stop during either of them cancels the rest of going
    // online.
    Later(ClosePauseMs, [this, comPort, code] {
        const auto number = PortNumberOf(comPort);
        if (!number) {
            Notify(events_.PortOpenFailed, number.error());
            return;
        }
        link_.SetPortNumber(*number);
        // The radio's line: 2400 baud, 8 data bits, no parity, 2 stop bits.
        ApplyLineFormat(link_, LineFormat{});
        if (const auto opened = link_.Open(); !opened) {
            Notify(events_.PortOpenFailed, opened.error());
            return;
        }
        lineUp_ = true;
        Notify(events_.PortOpened);
        // frequency_ is read when this runs, so a frequency set during the pauses is part of the
        // online sequence; busy_ kept it from being sent on its own.
        Later(OpenPauseMs, [this, code] {
            Notify(events_.EnableTestControls, false);
            Start(OnlineSequence(code, frequency_), Kind::Online);
        });
    });
}

void TestSequencer::SetFrequency(const FreqBytes& freq) {
    frequency_ = freq;
    // While busy_ is set, only frequency_ changes; the next online sequence carries it.
    if (!busy_)
        Start(FrequencySequence(freq), Kind::Frequency);
}

void TestSequencer::SetPower(PowerLevel level, std::uint8_t value) {
    // The cache takes the value before anything is sent, so it holds the value even when the port
    // is closed or the engine is busy.
    powerCache_[static_cast<std::size_t>(slot_)][static_cast<std::size_t>(level)] = value;
    if (!busy_)
        Start(PowerSequence(slot_, level, value), Kind::Power);
}

// ptt_ changes only when the radio acknowledges, so toggling again before the acknowledge sends
// the same request again. Unlike frequency and power changes, this is not held back by busy_.
void TestSequencer::TogglePtt() {
    Start(PttSequence(!ptt_), Kind::Ptt);
}

void TestSequencer::Leave() {
    Notify(events_.EnablePanel, false);
    // mayBeKeyed_ also covers a key request whose acknowledge never came. The Leave kind makes
    // Finish or TryTimeout send the leave command once the unkey sequence ends.
    if ((ptt_ || mayBeKeyed_) && link_.IsOpen()) {
        Start(PttSequence(false), Kind::Leave);
        return;
    }
    SendLeave();
}

// eTimer_ is armed even when the port is closed, so CloseRequest still follows ETimeMs later.
void TestSequencer::SendLeave() {
    if (link_.IsOpen())
        (void)link_.SendBytes({LeaveTestMode});
    eTimer_.Arm(ETimeMs);
}

void TestSequencer::Stop() {
    tryTime_.Disarm();
    kTimer_.Disarm();
    cTimer_.Disarm();
    eTimer_.Disarm();
    awaiting_ = false;
    // A new token expires every queued continuation.
    pending_ = std::make_shared<bool>(true);
    lineUp_ = false;
    link_.Close();
}

// A sequence only replaces the current one when it is sent, so that a retry
// always repeats the sequence that failed.
void TestSequencer::Start(TestSequence steps, Kind kind) {
    if (!link_.IsOpen() || steps.empty())
        return;
    steps_ = std::move(steps);
    kind_ = kind;
    Run();
}

// A run supersedes the one before: what that one still had pending is
// dropped, so two sequences never interleave on the line.
void TestSequencer::Run() {
    if (!link_.IsOpen())
        return;
    // Renewing the token cancels a step that is still waiting for its pause.
    pending_ = std::make_shared<bool>(true);
    tryTime_.Disarm();
    awaiting_ = false;
    Notify(events_.EnablePanel, false);
    // Max is the step count, Position starts at 0, and Shown keeps its last value.
    progress_ = {StepCount(), 0, progress_.Shown};
    const auto begin = [this] {
        stepIndex_ = 0;
        rxLength_ = 0;
        SendStep();
        tryTime_.Arm(TryTimeMs);
    };
    // A first step that expects a reply shows the bar and is sent after StepPauseMs. For example,
    // PttSequence starts with a one-byte acknowledge step, so it waits 20 ms.
    if (steps_.front().ReplyLength > 0) {
        progress_.Shown = true;
        ShowProgress();
        Later(StepPauseMs, begin);
    } else {
        ShowProgress();
        begin();
    }
}

// Any key request sets mayBeKeyed_ before it is sent; only an acknowledged unkey clears it, in
// Advance.
void TestSequencer::SendStep() {
    const TestStep& step = steps_[static_cast<std::size_t>(stepIndex_)];
    if (KeysOf(step) == true)
        mayBeKeyed_ = true;
    // A failed send shows as a missing reply.
    replyWindow_.Sent(step.SendLength, scheduler_.NowMs());
    (void)link_.Send(std::span(step.Command.data(), step.SendLength));
    awaiting_ = step.ReplyLength > 0;
}

// Bytes past RxCapacity are dropped. Bytes that arrive while no reply is awaited still fill the
// buffer until the next step resets rxLength_.
void TestSequencer::Receive(const LinkArrival& arrival) {
    if (!replyWindow_.Admits(arrival.AtMs))
        return;
    for (const std::uint8_t byte : arrival.Bytes) {
        if (rxLength_ < RxCapacity)
            rxBuffer_[static_cast<std::size_t>(rxLength_++)] = byte;
    }
    if (!awaiting_ || stepIndex_ >= StepCount())
        return;
    // A reply is judged only once it has enough bytes. A bad reply leaves the step waiting until
    // tryTime_ fires.
    if (rxLength_ >= steps_[static_cast<std::size_t>(stepIndex_)].ReplyLength && ReplyGood())
        Advance();
}

// A one-byte acknowledge may sit first or second, which allows one stray byte before it.
bool TestSequencer::ReplyGood() {
    const TestStep& step = steps_[static_cast<std::size_t>(stepIndex_)];
    switch (step.ReplyLength) {
    case 0:
        return true;
    case 1:
        return rxBuffer_[0] == step.ExpectedByte ||
               (rxLength_ >= 2 && rxBuffer_[1] == step.ExpectedByte);
    case 6: {
        const auto slot = ReadSlotOf(step);
        if (!slot)
            return false;
        // The pair follows the radio's echo of the request. Stray bytes
        // before the echo are passed over, so that no other byte is ever
        // taken for a power value.
        const auto end = rxBuffer_.begin() + rxLength_;
        // For a slot 0 read (S 00 16 02) with the buffer [x, S, 00, 16, 02, a, b], the echo is
        // found at index 1 and end minus echo is 6, so the pair is (a, b). When no echo is found,
        // echo equals end and the difference is 0, so the reply is rejected.
        const auto echo = std::search(rxBuffer_.begin(), end, step.Command.begin(),
                                      step.Command.begin() + step.SendLength);
        if (end - echo < step.ReplyLength)
            return false;
        powerCache_[static_cast<std::size_t>(*slot)] = {echo[step.SendLength],
                                                        echo[step.SendLength + 1]};
        return true;
    }
    default:
        return false;
    }
}

// Only an acknowledged key step changes ptt_. An acknowledged unkey also clears mayBeKeyed_.
void TestSequencer::Advance() {
    tryTime_.Disarm();
    awaiting_ = false;
    // The indicator follows what the radio acknowledged.
    if (const auto keys = KeysOf(steps_[static_cast<std::size_t>(stepIndex_)])) {
        ptt_ = *keys;
        mayBeKeyed_ = ptt_;
        Notify(events_.PttChanged, ptt_);
    }
    if (progress_.Shown) {
        ++progress_.Position;
        ShowProgress();
    }
    ++stepIndex_;
    if (stepIndex_ >= StepCount() || steps_[static_cast<std::size_t>(stepIndex_)].SendLength == 0)
        return;
    // rxLength_ is reset just before the next send, so leftovers from the previous reply never
    // count toward the new one.
    Later(StepPauseMs, [this] {
        rxLength_ = 0;
        SendStep();
        if (awaiting_)
            tryTime_.Arm(TryTimeMs);
        else
            Finish();
    });
}

// When leaving, the panel stays disabled and the leave command follows at once.
void TestSequencer::Finish() {
    if (kind_ == Kind::Leave) {
        SendLeave();
        return;
    }
    Notify(events_.EnablePanel, true);
    progress_.Position = progress_.Max;
    ShowProgress();
    cTimer_.Arm(CTimeMs);
    // Clearing busy_ only here means frequency and power changes are sent directly only after the
    // online sequence has read the radio's values.
    if (kind_ == Kind::Online) {
        Notify(events_.OnlineDone);
        busy_ = false;
        Notify(events_.EnableTestControls, true);
    }
}

// asking_ is set while the question is up, so a line that drops meanwhile does not ask a second
// time.
void TestSequencer::TryTimeout() {
    awaiting_ = false;
    if (kind_ == Kind::Leave) {
        // Leaving asks nothing: the leave command goes all the same.
        SendLeave();
        return;
    }
    asking_ = true;
    const bool retry = events_.AskRetry && events_.AskRetry();
    asking_ = false;
    if (retry) {
        // The line may have dropped while the question was up.
        if (link_.IsOpen())
            Run();
        else
            GoOnline(comPort_, code_);
        return;
    }
    // After a refused retry, GiveUp runs KTimeMs later.
    kTimer_.Arm(KTimeMs);
    progress_.Position = 0;
    progress_.Shown = false;
    ShowProgress();
}

// Only a failed online sequence closes the port; after other sequences the port stays open.
void TestSequencer::GiveUp() {
    if (kind_ == Kind::Online && link_.IsOpen())
        GoOffline();
    progress_.Shown = false;
    ShowProgress();
    Notify(events_.EnablePanel, true);
}

// busy_ is set again, so changes wait for the next online sequence.
void TestSequencer::GoOffline() {
    lineUp_ = false;
    link_.Close();
    busy_ = true;
    Notify(events_.EnableTestControls, false);
    Notify(events_.PortClosed);
}

// lineUp_ is false before GoOnline opens the port and after any close, so line errors from an
// intentional close are ignored.
void TestSequencer::LineDropped() {
    if (!lineUp_)
        return;
    // Whatever was under way is dropped with the line; while leaving, the
    // dialog closes all the same.
    const bool leaving = kind_ == Kind::Leave || eTimer_.IsArmed();
    tryTime_.Disarm();
    cTimer_.Disarm();
    kTimer_.Disarm();
    awaiting_ = false;
    pending_ = std::make_shared<bool>(true);
    GoOffline();
    progress_.Shown = false;
    ShowProgress();
    if (leaving) {
        eTimer_.Arm(ETimeMs);
        return;
    }
    Notify(events_.EnablePanel, true);
    if (asking_)
        return;
    asking_ = true;
    const bool retry = events_.AskRetry && events_.AskRetry();
    asking_ = false;
    if (retry)
        GoOnline(comPort_, code_);
}
