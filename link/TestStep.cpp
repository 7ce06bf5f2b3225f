/*
 * Builds the byte commands of the radio's test mode and recognises them again afterwards. Step
 * packs the bytes and sets the reply to expect, and the sequence builders chain read "S" and write
 * "X" steps, each ended by "B", which expects no reply so that the sequencer finishes on it.
 * ReadSlotOf and KeysOf reverse the encoding, so the sequencer can tell from a step alone which
 * slot a data reply belongs to and whether an acknowledge keys the transmitter.
 */
#include "link/TestStep.h"

#include <initializer_list>

namespace {

constexpr std::uint8_t Ack = 0x06;
constexpr std::uint8_t ReadCommand = 'S';
constexpr std::uint8_t WriteCommand = 'X';
constexpr std::uint8_t EndCommand = 'B';
constexpr std::uint8_t PttCommand = 0x05;
constexpr std::uint8_t PttOn = 0xAA;
constexpr std::uint8_t PttOff = 0x55;
constexpr int FirstPowerAddress = 22;
constexpr int SlotStride = 38;
constexpr std::uint8_t PowerPairLength = 2;
constexpr std::uint8_t DataReplyLength = 6;
constexpr int FrequencyAddress = 0x0000;
constexpr int LevelAddress = 0x0006;

// The longest command built here, the frequency write, has 10 bytes.
TestStep Step(std::initializer_list<std::uint8_t> bytes, std::uint8_t replyLength) {
    TestStep step;
    std::uint8_t n = 0;
    for (const std::uint8_t byte : bytes) {
        step.Command[n++] = byte;
    }
    step.SendLength = n;
    step.ReplyLength = replyLength;
    // Only a one-byte reply is checked against a byte; data replies are judged by their echo.
    step.ExpectedByte = replyLength == 1 ? Ack : 0;
    return step;
}

// Addresses are sent high byte first; for example 60 gives 0x00 and then 0x3C.
std::uint8_t High(int address) {
    return static_cast<std::uint8_t>(address >> 8);
}

std::uint8_t Low(int address) {
    return static_cast<std::uint8_t>(address & 0xFF);
}

TestStep SetFrequency(const FreqBytes& f) {
    return Step({WriteCommand, High(FrequencyAddress), Low(FrequencyAddress), 0x06, f[0], f[1],
                 f[2], f[3], 0xFF, 0xFF},
                1);
}

TestStep End() {
    return Step({EndCommand}, 0);
}

} // namespace

// For example, slot 2 High gives 22 + 76 + 1 = 99.
int PowerAddress(int slot, PowerLevel level) {
    return FirstPowerAddress + SlotStride * slot + static_cast<int>(level);
}

std::optional<int> ReadSlotOf(const TestStep& step) {
    if (step.SendLength != 4 || step.Command[0] != ReadCommand) {
        return std::nullopt;
    }
    // Address 60 gives offset 38, which is slot 1. Address 61, the high value of slot 1, gives 39,
    // which is not a multiple of 38, so only reads of the low address count; these read both bytes
    // of the pair.
    const int offset = (step.Command[1] << 8 | step.Command[2]) - FirstPowerAddress;
    if (offset < 0 || offset % SlotStride != 0 || offset / SlotStride >= PowerSlotCount) {
        return std::nullopt;
    }
    return offset / SlotStride;
}

std::optional<bool> KeysOf(const TestStep& step) {
    // Any second byte other than PttOn counts as an unkey.
    if (step.SendLength != 2 || step.Command[0] != PttCommand) {
        return std::nullopt;
    }
    return step.Command[1] == PttOn;
}

// The result has 13 steps: the code, acknowledged by one byte; ten reads, each answered by a
// 4-byte echo and 2 values; the frequency write; and "B".
TestSequence OnlineSequence(const TestCodeBytes& code, const FreqBytes& freq) {
    TestSequence steps{Step({code[0], code[1], code[2], code[3], code[4]}, 1)};
    for (int slot = 0; slot < PowerSlotCount; ++slot) {
        const int address = PowerAddress(slot, PowerLevel::Low);
        steps.push_back(
            Step({ReadCommand, High(address), Low(address), PowerPairLength}, DataReplyLength));
    }
    steps.push_back(SetFrequency(freq));
    steps.push_back(End());
    return steps;
}

TestSequence FrequencySequence(const FreqBytes& freq) {
    return {SetFrequency(freq), End()};
}

// The level byte, 0 or 1, is first written to LevelAddress, then the value is written at the
// slot's own address.
TestSequence PowerSequence(int slot, PowerLevel level, std::uint8_t value) {
    const int address = PowerAddress(slot, level);
    const auto levelByte = static_cast<std::uint8_t>(level);
    return {Step({WriteCommand, High(LevelAddress), Low(LevelAddress), 0x01, levelByte}, 1),
            Step({WriteCommand, High(address), Low(address), 0x01, value}, 1), End()};
}

TestSequence PttSequence(bool on) {
    return {Step({PttCommand, on ? PttOn : PttOff}, 1), End()};
}
