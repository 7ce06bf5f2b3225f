#pragma once

#include "link/LineFormat.h"
#include "radio/Result.h"
#include "sim/RadioLine.h"

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

// The radio's end of a pseudo-terminal: programs open DevicePath() as if it
// were the serial port the radio is plugged into. A pseudo-terminal has no
// line rate and no framing, so the only line fault it can show is a hang-up.
// The radio takes in what it is sent at 2400 baud 8N2; Pace() sets the rate
// and makes the answers take their time on the line too.
class PtyRadioLine : public RadioLine {
public:
    PtyRadioLine();
    ~PtyRadioLine() override;
    PtyRadioLine(const PtyRadioLine&) = delete;
    PtyRadioLine& operator=(const PtyRadioLine&) = delete;

    Result<void> Open();
    // The device to open, e.g. /dev/pts/5.
    const std::string& DevicePath() const { return devicePath_; }
    void SetReceiver(std::function<void(std::uint8_t)> receiver) {
        receiver_ = std::move(receiver);
    }

    // From now on every byte, either way, is handed on only once it would have
    // crossed a line of this rate and framing, one byte after the other.
    void Pace(const LineFormat& format);

    void Transmit(std::span<const std::uint8_t> bytes) override;
    void RaiseLineError() override {}
    void HangUp() override;

private:
    // One direction of a paced line: bytes wait until the wire has carried
    // the last of them, then go on together.
    class Wire {
    public:
        Wire(const QElapsedTimer& clock, std::function<void(const std::vector<std::uint8_t>&)> out);
        void SetByteMicros(long long micros) { byteMicros_ = micros; }
        // The bytes go on the wire at `fromMicros` or when it is free, whichever
        // is later.
        void Carry(std::span<const std::uint8_t> bytes, long long fromMicros);
        void Drop();
        // While the bytes are handed on: when the last of them arrived.
        long long ArrivedMicros() const { return arrivedMicros_; }

    private:
        void Deliver();

        const QElapsedTimer& clock_;
        std::function<void(const std::vector<std::uint8_t>&)> out_;
        long long byteMicros_ = 0;
        long long freeAtMicros_ = 0;
        long long arrivedMicros_ = -1;
        std::vector<std::uint8_t> waiting_;
        QTimer timer_;
    };

    void ReadArrivals();
    long long NowMicros() const { return clock_.nsecsElapsed() / 1000; }
    void WriteToMaster(const std::vector<std::uint8_t>& bytes);

    int master_ = -1;
    // Held open so that the line stays up between the programs that use it.
    int slave_ = -1;
    std::string devicePath_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void(std::uint8_t)> receiver_;
    QElapsedTimer clock_;
    Wire toRadio_;
    Wire toPc_;
};
