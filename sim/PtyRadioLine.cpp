#include "sim/PtyRadioLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

PtyRadioLine::Wire::Wire(const QElapsedTimer& clock,
                         std::function<void(const std::vector<std::uint8_t>&)> out)
    : clock_(clock), out_(std::move(out)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Deliver(); });
}

void PtyRadioLine::Wire::Carry(std::span<const std::uint8_t> bytes, long long fromMicros) {
    if (byteMicros_ <= 0) {
        out_({bytes.begin(), bytes.end()});
        return;
    }
    freeAtMicros_ =
        std::max(freeAtMicros_, fromMicros) + static_cast<long long>(bytes.size()) * byteMicros_;
    waiting_.insert(waiting_.end(), bytes.begin(), bytes.end());
    Deliver();
}

void PtyRadioLine::Wire::Deliver() {
    // Timers count whole milliseconds: the last part of the wait, shorter
    // than one, is waited out on the event loop, so that the line keeps its
    // rate to the microsecond instead of gaining or losing on every reply.
    const long long left = freeAtMicros_ - clock_.nsecsElapsed() / 1000;
    if (left > 0) {
        timer_.start(static_cast<int>(left / 1000));
        return;
    }
    std::vector<std::uint8_t> bytes;
    bytes.swap(waiting_);
    if (bytes.empty())
        return;
    arrivedMicros_ = freeAtMicros_;
    out_(bytes);
    arrivedMicros_ = -1;
}

void PtyRadioLine::Wire::Drop() {
    timer_.stop();
    waiting_.clear();
}

PtyRadioLine::PtyRadioLine()
    : toRadio_(clock_,
               [this](const std::vector<std::uint8_t>& bytes) {
                   for (const std::uint8_t byte : bytes) {
                       if (receiver_)
                           receiver_(byte);
                   }
               }),
      toPc_(clock_, [this](const std::vector<std::uint8_t>& bytes) { WriteToMaster(bytes); }) {
    clock_.start();
    // What the program sends reaches the radio no sooner than over a cable,
    // so that no answer comes before its request could have crossed the line.
    toRadio_.SetByteMicros(LineFormat{}.ByteMicros());
}

void PtyRadioLine::Pace(const LineFormat& format) {
    toRadio_.SetByteMicros(format.ByteMicros());
    toPc_.SetByteMicros(format.ByteMicros());
}

PtyRadioLine::~PtyRadioLine() {
    HangUp();
}

Result<void> PtyRadioLine::Open() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0)
        return Error{SystemError("Cannot create a pseudo-terminal")};
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        const Error error{SystemError("Cannot unlock the pseudo-terminal")};
        HangUp();
        return error;
    }
    const char* name = ::ptsname(master_);
    devicePath_ = name ? name : "";
    slave_ = devicePath_.empty() ? -1 : ::open(devicePath_.c_str(), O_RDWR | O_NOCTTY);
    if (slave_ < 0) {
        const Error error{SystemError("Cannot open the pseudo-terminal")};
        HangUp();
        return error;
    }
    // Raw bytes both ways until a program sets its own mode.
    termios mode{};
    if (::tcgetattr(slave_, &mode) == 0) {
        ::cfmakeraw(&mode);
        ::tcsetattr(slave_, TCSANOW, &mode);
    }
    notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { ReadArrivals(); });
    return {};
}

void PtyRadioLine::ReadArrivals() {
    std::uint8_t buffer[256];
    const auto count = ::read(master_, buffer, sizeof buffer);
    if (count <= 0) {
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        notifier_->setEnabled(false);
        return;
    }
    toRadio_.Carry(std::span(buffer, static_cast<std::size_t>(count)), NowMicros());
}

void PtyRadioLine::Transmit(std::span<const std::uint8_t> bytes) {
    // An answer to a request starts when the request arrived on the wire, not
    // when this process got round to handing it on: the radio's reply keeps
    // the line's time however late the timer woke.
    const long long arrived = toRadio_.ArrivedMicros();
    toPc_.Carry(bytes, arrived >= 0 ? arrived : NowMicros());
}

void PtyRadioLine::WriteToMaster(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (master_ >= 0 && done < bytes.size()) {
        const auto count = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        done += static_cast<std::size_t>(count);
    }
}

void PtyRadioLine::HangUp() {
    toRadio_.Drop();
    toPc_.Drop();
    notifier_.reset();
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    slave_ = master_ = -1;
}
