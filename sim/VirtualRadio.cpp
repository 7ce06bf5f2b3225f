/*
 * Simulates the radio's end of the serial protocol, one received byte at a time. `Receive` watches
 * the last eight bytes for the "PROGRAM" handshake and the test access code, then collects request
 * bytes until `CommandLength` says the request is complete. `Execute` records the request and acts
 * on it in the current mode, and `Conclude` hands the reply to `Answer`, which applies the
 * configured faults. `Queue` and `Pump` then release the bytes to the line through a single
 * one-shot timer, honouring reply delays, write time and pacing.
 */
#include "sim/VirtualRadio.h"

#include <algorithm>

namespace {

constexpr std::uint8_t Ack = 0x06;
constexpr std::uint8_t Identify = 0x02;
constexpr std::uint8_t Leave = 'E';
constexpr std::uint8_t Read = 'R';
constexpr std::uint8_t Write = 'W';
constexpr std::uint8_t TestRead = 'S';
constexpr std::uint8_t TestWrite = 'X';
constexpr std::uint8_t TestEnd = 'B';
constexpr std::uint8_t Ptt = 0x05;
constexpr std::uint8_t PttOnByte = 0xAA;
constexpr std::uint8_t PttOffByte = 0x55;
const std::string Handshake = "PROGRAM";
constexpr std::size_t IdentLength = 16;
constexpr std::size_t HeaderLength = 4;

// Address and length of a "letter hi lo n" request, when they fit in `size`.
bool BlockFits(const std::vector<std::uint8_t>& request, std::size_t size) {
    // Example: "R" 01 60 10 asks for 16 bytes at 0x160 = 352; since 352 + 16 = 368 = `MemorySize`,
    // it fits, while a length of 0 or more than `MaxBlock` never does.
    const std::size_t address = (request[1] << 8) | request[2];
    const std::size_t length = request[3];
    return length >= 1 && length <= VirtualRadio::MaxBlock && address + length <= size;
}

std::size_t AddressOf(const std::vector<std::uint8_t>& request) {
    return (request[1] << 8) | request[2];
}

} // namespace

// When the timer fires, the front byte's wait has elapsed, so its delay is cleared and `Pump`
// sends it together with any bytes behind it that have no delay of their own.
VirtualRadio::VirtualRadio(Scheduler& scheduler, RadioLine& line)
    : scheduler_(scheduler), line_(line), sendTimer_(scheduler, [this] {
          if (!outgoing_.empty())
              outgoing_.front().delayMs = 0;
          Pump();
      }) {}

void VirtualRadio::SetModelCode(const std::string& code) {
    modelCode_ = code;
    // Longer codes are cut and shorter ones padded with spaces, so the identification always
    // carries exactly four code bytes.
    modelCode_.resize(4, ' ');
}

bool VirtualRadio::TailIs(const std::string& text) const {
    // An empty text never matches, which is how an empty test code leaves the radio without a test
    // mode.
    return !text.empty() && window_.size() >= text.size() &&
           std::equal(text.begin(), text.end(), window_.end() - text.size(),
                      [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

void VirtualRadio::Receive(std::uint8_t byte) {
    // Every byte is recorded, but while hung up, or while a written block is still being stored,
    // it is otherwise dropped, as if lost on the line.
    received_.push_back(byte);
    if (hungUp_ || scheduler_.NowMs() < busyUntilMs_)
        return;
    window_.push_back(byte);
    // Eight bytes are enough for the seven-byte handshake and a five-byte access code.
    if (window_.size() > 8)
        window_.erase(window_.begin());
    // In test mode the access code is answered again, even where it began
    // as a request: no test request ends in five capital letters.
    if (mode_ == Mode::Test && TailIs(testCode_)) {
        partial_.clear();
        Enter(Mode::Test, testCode_);
        return;
    }
    // Bytes inside a request belong to it, even when they spell a handshake.
    if (partial_.empty()) {
        if (TailIs(Handshake)) {
            Enter(Mode::Programming, Handshake);
            return;
        }
        if (TailIs(testCode_)) {
            Enter(Mode::Test, testCode_);
            return;
        }
        if (mode_ == Mode::Idle)
            return;
    }
    partial_.push_back(byte);
    const std::size_t length = CommandLength();
    // A first byte that is not a command of the current mode is thrown away, and the next byte
    // starts afresh.
    if (length == 0) {
        partial_.clear();
        return;
    }
    if (partial_.size() < length)
        return;
    Bytes request;
    request.swap(partial_);
    Conclude(request, Execute(request));
}

void VirtualRadio::Conclude(const Bytes& request, Bytes reply) {
    Answer(std::move(reply));
    if (onRequest_)
        onRequest_(request);
}

std::size_t VirtualRadio::CommandLength() const {
    const std::uint8_t command = partial_.front();
    const bool programming = mode_ == Mode::Programming;
    // For a write, the total length is known only once the header's count byte has arrived: "W" 00
    // 10 04 gives 4 + 4 = 8 bytes.
    const bool writes = programming ? command == Write : command == TestWrite;
    if (writes) {
        if (partial_.size() < HeaderLength)
            return HeaderLength;
        const std::size_t length = partial_[3];
        // A bad length ends the request at its header; it is then refused.
        return length >= 1 && length <= MaxBlock ? HeaderLength + length : HeaderLength;
    }
    if (programming) {
        if (command == Identify || command == Ack || command == Leave)
            return 1;
        return command == Read ? HeaderLength : 0;
    }
    if (command == TestEnd || command == Leave)
        return 1;
    if (command == Ptt)
        return 2;
    return command == TestRead ? HeaderLength : 0;
}

void VirtualRadio::Enter(Mode mode, const std::string& text) {
    mode_ = mode;
    window_.clear();
    const Bytes request(text.begin(), text.end());
    // Handshakes are counted as requests too, so fault numbers include them.
    Record(request);
    Conclude(request, {Ack});
}

void VirtualRadio::Record(const Bytes& request) {
    ++requestCount_;
    requests_.push_back(request);
}

VirtualRadio::Bytes VirtualRadio::Execute(const Bytes& request) {
    Record(request);
    return mode_ == Mode::Programming ? ExecuteProgramming(request) : ExecuteTest(request);
}

// Only `CommandLength` lets a request through, so the default branch here is always a Write.
VirtualRadio::Bytes VirtualRadio::ExecuteProgramming(const Bytes& request) {
    switch (request.front()) {
    case Identify: {
        Bytes reply(IdentLength, 0xFF);
        reply[0] = 'P';
        std::copy(modelCode_.begin(), modelCode_.end(), reply.begin() + 1);
        return reply;
    }
    case Ack:
        return {Ack};
    case Leave:
        // Leave switches the radio to Idle and sends no answer.
        mode_ = Mode::Idle;
        return {};
    case Read: {
        if (!BlockFits(request, MemorySize))
            return {};
        Bytes reply{Write, request[1], request[2], request[3]};
        const auto from = memory_.begin() + AddressOf(request);
        reply.insert(reply.end(), from, from + request[3]);
        return reply;
    }
    default: // Write
        // A request cut off at its header because of a bad length is refused here without an
        // answer.
        if (request.size() == HeaderLength || !BlockFits(request, MemorySize))
            return {};
        std::copy(request.begin() + HeaderLength, request.end(),
                  memory_.begin() + AddressOf(request));
        // The ack is not sent before the store time is over: `Answer` adds the time that remains
        // until `busyUntilMs_` to the reply delay.
        busyUntilMs_ = scheduler_.NowMs() + faults_.WriteTimeMs;
        return {Ack};
    }
}

VirtualRadio::Bytes VirtualRadio::ExecuteTest(const Bytes& request) {
    switch (request.front()) {
    case TestRead: {
        if (!BlockFits(request, TestMemorySize))
            return {};
        Bytes reply(request.begin(), request.end());
        const auto from = testMemory_.begin() + AddressOf(request);
        reply.insert(reply.end(), from, from + request[3]);
        return reply;
    }
    case TestWrite:
        if (request.size() == HeaderLength || !BlockFits(request, TestMemorySize))
            return {};
        std::copy(request.begin() + HeaderLength, request.end(),
                  testMemory_.begin() + AddressOf(request));
        return {Ack};
    case Ptt:
        // Any second byte other than AA or 55 gets no answer and leaves PTT as it was.
        if (request[1] != PttOnByte && request[1] != PttOffByte)
            return {};
        ptt_ = request[1] == PttOnByte;
        return {Ack};
    case Leave:
        mode_ = Mode::Idle;
        return {};
    default: // TestEnd
        return {};
    }
}

void VirtualRadio::Answer(Bytes reply) {
    // The number counts this request, since `Record` ran first. A hang-up is checked before
    // everything else and also drops the bytes still waiting to be sent.
    const int n = requestCount_;
    if (n == faults_.HangUpAt) {
        hungUp_ = true;
        outgoing_.clear();
        line_.HangUp();
        return;
    }
    if (n == faults_.LineErrorAt) {
        line_.RaiseLineError();
        return;
    }
    // Silent or unanswered requests have still been acted on: memory writes and mode changes have
    // already happened.
    if (reply.empty() || faults_.Silent || n == faults_.NoReplyAt)
        return;
    if (n == faults_.WrongByteAt)
        reply = {faults_.WrongByte};
    if (n == faults_.GarbageAt)
        reply.insert(reply.begin(), faults_.GarbageByte);
    const bool extra = n == faults_.ExtraAt;
    // Extra bytes without a gap are part of the answer, as the radio sends them.
    if (extra && faults_.ExtraGapMs == 0)
        reply.insert(reply.end(), faults_.ExtraBytes.begin(), faults_.ExtraBytes.end());
    // Example: with a write time of 50 ms and no reply delay, the ack for a write is queued about
    // 50 ms after the write arrived.
    const auto busyMs =
        static_cast<int>(std::max<std::int64_t>(busyUntilMs_ - scheduler_.NowMs(), 0));
    Queue(reply, faults_.ReplyDelayMs + busyMs);
    if (extra && faults_.ExtraGapMs > 0)
        Queue(faults_.ExtraBytes, faults_.ExtraGapMs);
}

// Each `delayMs` is measured from the departure of the byte before it. Example, if `BitsPerByte()`
// is 11 at 2400 baud: 11000 / 2400 = 4, 22000 / 2400 - 4 = 5, 33000 / 2400 - 9 = 4, so the gaps go
// 4, 5, 4 ms and stay within a millisecond of 4.58 ms per byte.
void VirtualRadio::Queue(const Bytes& bytes, int firstDelayMs) {
    // Byte k of a paced answer leaves k byte-times after the first, in whole
    // milliseconds that add up to the exact line rate.
    const long long bitMs = format_.BitsPerByte() * 1000LL;
    const long long baud = std::max(format_.Baud, 1);
    for (long long k = 0; k < static_cast<long long>(bytes.size()); ++k) {
        int delay = k == 0 ? firstDelayMs : 0;
        if (faults_.Paced && k > 0)
            delay += static_cast<int>(k * bitMs / baud - (k - 1) * bitMs / baud);
        outgoing_.push_back({bytes[static_cast<std::size_t>(k)], delay});
    }
    // While the timer is running, the new bytes simply wait behind those already queued; `Pump` is
    // only started when nothing is pending.
    if (!sendTimer_.IsArmed())
        Pump();
}

void VirtualRadio::Pump() {
    Bytes batch;
    // Bytes with no wait of their own leave in one `Transmit` call; the timer is then armed for
    // the next byte's wait.
    while (!outgoing_.empty() && outgoing_.front().delayMs == 0) {
        batch.push_back(outgoing_.front().byte);
        outgoing_.pop_front();
    }
    if (!batch.empty())
        line_.Transmit(batch);
    if (!outgoing_.empty())
        sendTimer_.Arm(outgoing_.front().delayMs);
}
