/*
 * Plays a scripted fault on each non-empty reply the radio sends while the line is up. Transmit
 * takes one script byte per reply: its remainder by FaultCount picks the fault and its quotient is
 * the argument, and some faults read further script bytes. Send hands the result to the loopback
 * link at once or after a delay on the virtual clock. FuzzBench wires the PC port, this line and a
 * virtual radio together.
 */
#include "fuzz/FaultyLine.h"

#include "radio/RadioImage.h"

#include <algorithm>

namespace {

constexpr std::uint8_t IdentMark = 'P';
// A reply longer than its header carries memory data after it.
constexpr std::size_t HeaderLength = 4;

enum Fault {
    Pass,
    StraysBefore,
    StraysAfter,
    Lose,
    Cut,
    ChangeByte,
    Twice,
    HoldBack,
    BreakLine,
    HangUpLine,
    FaultCount,
};

} // namespace

// A used-up script gives 0, which is Pass with argument 0, so every later reply goes through
// unchanged.
std::uint8_t FaultyLine::Next() {
    if (script_.empty()) {
        return 0;
    }
    const auto byte = static_cast<std::uint8_t>(script_.front());
    script_.remove_prefix(1);
    return byte;
}

void FaultyLine::Send(std::vector<std::uint8_t> bytes, int delayMs) {
    if (delayMs == 0) {
        link_.Transmit(bytes);
        return;
    }
    // The hang-up check runs when the delay ends, so a reply held back before a hang-up is dropped
    // too.
    clock_.AfterMicros(delayMs * 1000LL, [this, bytes = std::move(bytes)] {
        if (!hungUp_) {
            link_.Transmit(bytes);
        }
    });
}

void FaultyLine::HangUp() {
    hungUp_ = true;
    broke_ = true;
    link_.HangUp();
}

void FaultyLine::Transmit(std::span<const std::uint8_t> reply) {
    if (hungUp_ || reply.empty()) {
        return;
    }
    std::vector<std::uint8_t> bytes(reply.begin(), reply.end());
    const std::uint8_t op = Next();
    // For example op 17 gives 17 % 10 = 7, HoldBack, with argument 1, so the reply is sent (1 + 1)
    // * 40 = 80 ms later.
    const int arg = op / FaultCount;
    const auto strays = [&] {
        // One to three stray bytes, each read from the script.
        std::vector<std::uint8_t> extra(static_cast<std::size_t>(1 + arg % 3));
        std::ranges::generate(extra, [this] { return Next(); });
        return extra;
    };
    switch (op % FaultCount) {
    case StraysBefore: {
        auto extra = strays();
        bytes.insert(bytes.begin(), extra.begin(), extra.end());
        break;
    }
    case StraysAfter: {
        const auto extra = strays();
        bytes.insert(bytes.end(), extra.begin(), extra.end());
        break;
    }
    case Lose:
        return;
    case Cut:
        // The reply is non-empty here, so the modulo is defined; the result is shorter than the
        // reply, down to nothing, e.g. argument 5 on a 4-byte reply keeps 5 % 4 = 1 byte.
        bytes.resize(static_cast<std::size_t>(arg) % bytes.size());
        break;
    case ChangeByte: {
        // A reply longer than the header that is not an identity reply has only its header bytes
        // open to change, so memory data stays as the radio sent it.
        const bool data = bytes.size() > HeaderLength && bytes[0] != IdentMark;
        const std::size_t at = Next() % (data ? HeaderLength : bytes.size());
        bytes[at] = Next();
        break;
    }
    case Twice:
        bytes.insert(bytes.end(), reply.begin(), reply.end());
        break;
    case HoldBack:
        Send(std::move(bytes), (arg + 1) * 40);
        return;
    case BreakLine:
        // The line error goes out before the reply, which is still sent.
        broke_ = true;
        link_.RaiseLineError();
        break;
    case HangUpLine:
        HangUp();
        return;
    default:
        break;
    }
    Send(std::move(bytes), 0);
}

FuzzBench::FuzzBench(std::string_view script)
    : Line(Link, Clock, script.empty() ? script : script.substr(1)) {
    Link.SetRadioReceiver([this](std::uint8_t byte) { Radio.Receive(byte); });
    Radio.SetModelCode("WZRE");
    // A radio busy storing a block loses what comes meanwhile.
    Radio.Faults().WriteTimeMs = script.empty() ? 0 : static_cast<unsigned char>(script[0]) % 32;
}

LinkEvents FuzzBench::Events() {
    LinkEvents events;
    events.Message = [this](LinkMessage message, const std::string&) {
        Messages.push_back(message);
    };
    return events;
}

std::array<std::uint8_t, VirtualRadio::MemorySize> FuzzMemory(std::string_view seed) {
    std::array<std::uint8_t, VirtualRadio::MemorySize> memory{};
    for (std::size_t i = 0; i < memory.size(); ++i) {
        // Bytes repeat the seed, e.g. seed "ab" gives a, b, a, b and so on; an empty seed gives
        // the pattern i * 7 + 3.
        memory[i] = seed.empty() ? static_cast<std::uint8_t>(i * 7 + 3)
                                 : static_cast<std::uint8_t>(seed[i % seed.size()]);
    }
    // Settings in range, then the identity: "P", the model code, the band
    // code of 400 - 470MHz.
    constexpr std::size_t settingsAt = RadioImage::SettingsBlock.Offset - RadioImage::RadioBase;
    constexpr std::uint8_t settings[20] = {1,    0,    1,    0, 8, 1,    0,    1, 0, 1,
                                           0x5A, 0xA5, 0x21, 2, 4, 0x77, 0x9E, 9, 3, 30};
    // An image offset less RadioBase is the position in the radio's memory; these bytes overwrite
    // the seed's.
    std::ranges::copy(settings, memory.begin() + settingsAt);
    constexpr std::size_t identAt = RadioImage::Ident.Offset - RadioImage::RadioBase;
    constexpr std::uint8_t ident[8] = {'P', 'W', 'Z', 'R', 'E', 247, 0, 0};
    std::ranges::copy(ident, memory.begin() + identAt);
    return memory;
}

std::string MessageNames(const std::vector<LinkMessage>& messages) {
    // A message's integer value indexes this array, so its entries follow the order of
    // LinkMessage's values.
    static const char* const names[] = {"LPortError", "ComError", "ModError", "ReadOk", "WriteOk"};
    std::string text;
    for (const LinkMessage message : messages) {
        text += std::string(text.empty() ? "" : ", ") + names[static_cast<int>(message)];
    }
    return "[" + text + "]";
}
