/*
 * Runs the steps that reading and writing share as chains of scheduler continuations. OpenPort
 * sets up and opens the link, and BeginAttempt flushes both buffers and starts the byte-by-byte
 * handshake. Each arrival, gated through GateLinkEvents, goes to Receive, which stores it and,
 * once FindReply finds the awaited reply, hands it to Dispatch by state. Expect must come before
 * each request so the buffer and the awaited kind match it, and Send stamps replyWindow_ so that
 * bytes arriving too early are refused. Three one-shot timers end a silent attempt, and the shared
 * alive_ flag, cleared by Stop, turns every pending continuation and gated event into a no-op.
 */
#include "link/ProgramSession.h"

#include "link/GatedLinkEvents.h"
#include "link/LineFormat.h"
#include "link/PortDirectory.h"
#include "radio/HexText.h"
#include "radio/MacList.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Sent one byte per step, HandshakeGapMs apart, by SendHandshakeByte; the radio's answer is
// awaited as ReplyKind::Handshake.
constexpr std::array<std::uint8_t, 7> Handshake{'P', 'R', 'O', 'G', 'R', 'A', 'M'};
constexpr int HandshakeGapMs = 2;
// The pause between accepting the handshake reply and sending the identification request.
constexpr int IdentPauseMs = 5;
// The programming line: 2400 baud, no parity, 8 data bits, 2 stop bits.
constexpr LineFormat ProgramLine{};

} // namespace

ProgramSession::ProgramSession(SerialLink& link, Scheduler& scheduler, LinkEvents events,
                               DrainRule drain, const TMacList& models)
    : link_(link), scheduler_(scheduler), events_(std::move(events)),
      headTime_(scheduler,
                [this] {
                    // HeadTime ran out: the attempt goes idle, and if this attempt has already
                    // shown an error nothing more happens.
                    state_ = LinkState::Idle;
                    if (errorShown_)
                        return;
                    // ComError appears only HeadErrorPauseMs (2500 ms) later, in a guarded step
                    // that Stop drops; the latch is set here directly rather than through
                    // ShowError, and the dialog closes CloseTimeMs after the message.
                    Later(HeadErrorPauseMs, [this] {
                        errorShown_ = true;
                        Report(LinkMessage::ComError);
                        closeTime_.Arm(CloseTimeMs);
                    });
                }),
      tryTime_(scheduler,
               [this] {
                   state_ = LinkState::Idle;
                   if (errorShown_)
                       return;
                   // The derived engine reacts first; ShowError then latches, so later time-outs
                   // of this attempt stay silent.
                   OnTryTimeout();
                   ShowError(LinkMessage::ComError);
                   closeTime_.Arm(CloseTimeMs);
               }),
      closeTime_(scheduler, [this] { Notify(events_.CloseRequest); }), drain_(drain),
      models_(models), replyWindow_(ProgramLine) {
    // Attaching here means arrivals reach Receive from the moment the link delivers them.
    Attach();
}

void ProgramSession::Attach() {
    GateLinkEvents(
        link_, scheduler_,
        [this, weak = std::weak_ptr<bool>(alive_)](const LinkArrival& arrival) {
            // The lock fails once the session is destroyed, and *alive is false once it has
            // stopped; either way the event is dropped.
            if (auto alive = weak.lock(); alive && *alive)
                Receive(arrival);
        },
        [this, weak = std::weak_ptr<bool>(alive_)] {
            if (auto alive = weak.lock(); alive && *alive)
                LineError();
        });
}

// Only the link's callbacks are cleared here; closing the port is left to Stop.
ProgramSession::~ProgramSession() {
    link_.SetOnDataAvailable(nullptr);
    link_.SetOnLineError(nullptr);
}

// Clearing *alive_ first makes every queued Later step and gated event a no-op, so nothing is sent
// once the port is closed.
void ProgramSession::Stop() {
    *alive_ = false;
    headTime_.Disarm();
    tryTime_.Disarm();
    closeTime_.Disarm();
    state_ = LinkState::Idle;
    link_.Close();
}

std::function<void()> ProgramSession::Guarded(std::function<void()> step) {
    return [weak = std::weak_ptr<bool>(alive_), step = std::move(step)] {
        if (auto alive = weak.lock(); alive && *alive)
            step();
    };
}

void ProgramSession::Later(int ms, std::function<void()> then) {
    scheduler_.Pause(ms, Guarded(std::move(then)));
}

// With reopen the port closes at once, and everything else waits SettlePauseMs in a guarded step.
void ProgramSession::OpenPort(const std::string& comPort, bool reopen, std::function<void()> then) {
    if (reopen)
        link_.Close();
    Later(SettlePauseMs, [this, comPort, reopen, then = std::move(then)] {
        const auto fail = [this](const Error& why) {
            ShowError(LinkMessage::LPortError, Explain(why));
            closeTime_.Arm(CloseTimeMs);
        };
        // A port name without a number fails here, before the link is touched.
        const auto number = PortNumberOf(comPort);
        if (!number) {
            fail(number.error());
            return;
        }
        link_.SetPortNumber(*number);
        state_ = LinkState::Idle;
        ApplyLineFormat(link_, ProgramLine);
        if (reopen) {
            link_.FlushInput();
            link_.FlushOutput();
        }
        // `then` runs only after a successful open; a failure shows LPortError and closes the
        // dialog CloseTimeMs later.
        if (auto opened = link_.Open(); !opened)
            fail(opened.error());
        else if (then)
            then();
    });
}

void ProgramSession::Receive(const LinkArrival& arrival) {
    // False for bytes that arrive before the last request could have crossed the line, as
    // ReplyWindow judges from the send time and size.
    const bool admitted = replyWindow_.Admits(arrival.AtMs);
    if (loneAcks_ && state_ == LinkState::Transfer && awaiting_ == ReplyKind::Ack &&
        (!admitted || arrival.Bytes != std::vector<std::uint8_t>{Ack})) {
        // Nothing but the acknowledge may come between a request and the
        // next: a block sent on anything else could reach a radio still busy
        // with the last one. No acknowledge is taken now; TryTime ends it.
        Expect(ReplyKind::None);
        return;
    }
    if (!admitted)
        return;
    // Bytes beyond RxStoreLimit (49) are dropped, so rxLength_ never exceeds it and stays inside
    // RxCapacity (51).
    for (const std::uint8_t byte : arrival.Bytes) {
        if (rxLength_ < RxStoreLimit)
            rxBuffer_[static_cast<std::size_t>(rxLength_++)] = byte;
    }
    // A halted attempt keeps storing but judges nothing; with no reply awaited, stored bytes wait
    // for the next Expect to clear them.
    if (halted_ || awaiting_ == ReplyKind::None)
        return;
    // The whole stored buffer is searched for the awaited kind and, for a block, its address; the
    // callback tells FindReply whether a model code is one models_ knows.
    const auto start =
        FindReply(awaiting_, awaitedAddress_,
                  std::span(rxBuffer_.data(), static_cast<std::size_t>(rxLength_)),
                  [this](std::string_view code) { return models_.FindByCode(code) != nullptr; });
    if (!start)
        return;
    // The reply's offset in rxBuffer_, from which Reply() reads.
    replyStart_ = *start;
    Dispatch();
}

void ProgramSession::Dispatch() {
    switch (state_) {
    case LinkState::Handshake:
        AcceptHandshake();
        break;
    case LinkState::Identify:
        // Saved before Identify runs, so ReportedModelCode holds the code even when the derived
        // step rejects it.
        reportedModelCode_ = ReplyModelCode();
        Identify();
        break;
    case LinkState::Transfer:
        Transfer();
        break;
    case LinkState::Idle:
        break;
    }
}

// Resets the one-error latch and the halt, so each press of Ok can show one error again; Ok stays
// disabled during the attempt.
void ProgramSession::BeginAttempt() {
    state_ = LinkState::Idle;
    halted_ = false;
    errorShown_ = false;
    SetProgress(0);
    EnableOk(false);
    // Both buffers are flushed StartPauseMs after Ok, and SettlePauseMs after that the handshake
    // starts: 450 + 50 = 500 ms in all.
    Later(StartPauseMs, [this] {
        rxLength_ = 0;
        link_.FlushInput();
        link_.FlushOutput();
        Later(SettlePauseMs, [this] { StartHandshake(); });
    });
}

void ProgramSession::SendAck() {
    Expect(ReplyKind::Ack);
    if (!Send({Ack}))
        return;
    // TryTime starts only once the acknowledge has left the port, so its 450 ms covers just the
    // radio's answer.
    DrainOutput([this] { tryTime_.Arm(TryTimeMs); });
}

void ProgramSession::SendLeave(std::function<void()> complete) {
    Expect(ReplyKind::None);
    state_ = LinkState::Idle;
    if (!Send({Leave}))
        return;
    DrainOutput(std::move(complete));
}

// Resetting rxLength_ keeps bytes of an earlier reply from being read as part of this one.
void ProgramSession::Expect(ReplyKind kind, int address) {
    awaiting_ = kind;
    awaitedAddress_ = address;
    expectedCount_ = static_cast<int>(ReplyLength(kind));
    rxLength_ = 0;
}

Result<void> ProgramSession::Send(std::initializer_list<std::uint8_t> bytes) {
    return Send(std::span(bytes.begin(), bytes.size()));
}

Result<void> ProgramSession::Send(std::span<const std::uint8_t> bytes) {
    // The window is stamped before the bytes go out, and it is stamped even when the link's send
    // fails.
    replyWindow_.Sent(bytes.size(), scheduler_.NowMs());
    return link_.Send(bytes);
}

void ProgramSession::ShowError(LinkMessage message, const std::string& reason) {
    // One error per attempt; BeginAttempt clears the latch.
    if (errorShown_)
        return;
    errorShown_ = true;
    Notify(events_.Message, message, reason);
}

std::string ProgramSession::Explain(const Error& why) const {
    // Without an Explain callback, the error's own Reason is shown.
    return events_.Explain ? events_.Explain(why) : why.Reason;
}

void ProgramSession::SetProgress(int value) {
    // Clamped to 0..44, so calls to SetProgress(progress_ + 1) past the last block stay at
    // ProgressMax.
    progress_ = std::clamp(value, 0, ProgressMax);
    Notify(events_.Progress, progress_);
}

void ProgramSession::StartHandshake() {
    // Armed before the first byte, so the 500 ms covers the 7-byte send with its six 2 ms gaps as
    // well as the reply.
    headTime_.Arm(HeadTimeMs);
    state_ = LinkState::Handshake;
    Expect(ReplyKind::Handshake);
    SendHandshakeByte(0);
}

void ProgramSession::SendHandshakeByte(std::size_t index) {
    // A failed byte stops the chain; HeadTime, still armed, later only sets the state to Idle,
    // because an error has already been shown.
    if (auto sent = Send({Handshake[index]}); !sent) {
        ShowError(LinkMessage::LPortError, Explain(sent.error()));
        return;
    }
    // Each following byte is a guarded Later step, so Stop can cut the handshake off midway.
    if (index + 1 < Handshake.size())
        Later(HandshakeGapMs, [this, index] { SendHandshakeByte(index + 1); });
}

void ProgramSession::AcceptHandshake() {
    // HeadTime is armed again for the identification only after the request has drained.
    headTime_.Disarm();
    Expect(ReplyKind::Ident);
    state_ = LinkState::Identify;
    Later(IdentPauseMs, [this] {
        if (!Send({IdentRequest}))
            return;
        DrainOutput([this] { headTime_.Arm(HeadTimeMs); });
    });
}

std::span<const std::uint8_t> ProgramSession::Reply() const {
    // Capping the length keeps the span inside rxBuffer_ even when the reply starts near its end.
    const std::size_t length = std::min(ReplyLength(awaiting_), RxCapacity - replyStart_);
    return std::span(rxBuffer_).subspan(replyStart_, length);
}

std::string ProgramSession::ReplyModelCode() const {
    return BytesToText(Reply(), 8).substr(1, 4);
}

void ProgramSession::DrainOutput(std::function<void()> then) {
    PollOutput(0, std::move(then));
}

void ProgramSession::PollOutput(int waitedMs, std::function<void()> then) {
    const std::size_t queued = link_.OutputQueued();
    // Draining ends when the link reports an empty queue or when LimitMs has been waited; `then`
    // runs in both cases.
    if (queued == 0 || waitedMs >= drain_.LimitMs) {
        then();
        return;
    }
    // Wait as long as the queued bytes need on the line, but poll at least
    // every step, so a reply is judged as soon as the request has gone out.
    const long long needMs =
        (static_cast<long long>(queued) * ProgramLine.ByteMicros() + 999) / 1000;
    // With 2400 baud 8N2, a byte takes 11 bits, about 4583 µs. For 4 bytes queued, needMs = (18332
    // + 999) / 1000 = 19, and with the reader's StepMs of 20 the pause is 19 ms.
    const int pause = static_cast<int>(std::clamp<long long>(needMs, 1, drain_.StepMs));
    // waitedMs grows by each pause, so the total wait stays within LimitMs plus one step.
    Later(pause, [this, waitedMs, pause, then = std::move(then)]() mutable {
        PollOutput(waitedMs + pause, std::move(then));
    });
}
