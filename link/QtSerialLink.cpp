/*
 * Implements the serial link over QSerialPort. The line settings are kept in format_ and pushed to
 * the port on every change and again at Open. Received bytes are queued in input_ and announced
 * through NotifyDataAvailable, and port errors become line errors. Before opening, Open checks the
 * device through the port directory and the file system, so a failure is classed as no device,
 * missing, permission or in use, and names a group to join when that would help. A read or
 * resource error closes the port once, later, from the event loop, guarded by breaking_.
 */
#include "link/QtSerialLink.h"

#include "lang/ProgramTexts.h"
#include "link/PortOpenError.h"

#include <QMetaObject>

#include <cerrno>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The group the user must join to use the device, if any will do.
std::string GrantingGroup(const std::string& device) {
    // A device that cannot be stat'ed gives no group, so the message names none.
    struct stat info {};
    if (::stat(device.c_str(), &info) != 0)
        return {};
    const group* owner = ::getgrgid(info.st_gid);
    // A gid without a group entry passes an empty name; GroupToJoin decides from the mode and gid.
    return GroupToJoin(info.st_mode, info.st_gid, owner ? owner->gr_name : std::string());
}

QSerialPort::Parity ToQt(Parity parity) {
    switch (parity) {
    case Parity::Odd:
        return QSerialPort::OddParity;
    case Parity::Even:
        return QSerialPort::EvenParity;
    case Parity::None:
        break;
    }
    // Any parity not handled above is set as no parity.
    return QSerialPort::NoParity;
}

} // namespace

QtSerialLink::QtSerialLink(PortDirectory directory) : directory_(std::move(directory)) {
    // Both connections have port_ as their context, so they end when port_ is destroyed with this
    // link.
    QObject::connect(&port_, &QSerialPort::readyRead, &port_, [this] { TakeArrivals(); });
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                     [this](QSerialPort::SerialPortError error) { PortError(error); });
}

QtSerialLink::~QtSerialLink() {
    port_.close();
}

void QtSerialLink::SetBaud(int baud) {
    format_.Baud = baud;
    ApplyFormat();
}

void QtSerialLink::SetParity(Parity parity) {
    format_.ParityMode = parity;
    ApplyFormat();
}

void QtSerialLink::SetDataBits(int bits) {
    format_.DataBits = bits;
    ApplyFormat();
}

void QtSerialLink::SetStopBits(int bits) {
    format_.StopBits = bits;
    ApplyFormat();
}

void QtSerialLink::ApplyFormat() {
    port_.setBaudRate(format_.Baud);
    port_.setParity(ToQt(format_.ParityMode));
    port_.setDataBits(static_cast<QSerialPort::DataBits>(format_.DataBits));
    // Any stop-bit count other than 2 is set as one stop bit.
    port_.setStopBits(format_.StopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
}

Result<void> QtSerialLink::Open() {
    // Opening a port that is already open succeeds without touching it, so its format and input
    // stay as they are.
    if (port_.isOpen())
        return {};
    const std::string name = PortName(number_);
    const auto device = directory_.DeviceOf(number_);
    if (!device)
        return PortFailureReason(PortFailure::NoDevice, name, "", "");
    // F_OK tells a device entry that is gone apart from one the user may not use.
    if (::access(device->c_str(), F_OK) != 0)
        return PortFailureReason(PortFailure::Missing, name, *device, "");
    // Only EACCES counts as a permission failure; any other access error falls through to the real
    // open.
    if (::access(device->c_str(), R_OK | W_OK) != 0 && errno == EACCES)
        return PortFailureReason(PortFailure::PermissionDenied, name, *device,
                                 GrantingGroup(*device));
    port_.setPortName(QString::fromStdString(*device));
    ApplyFormat();
    // Input left from an earlier open is dropped and the break latch is reset, so a new line error
    // can close the port again.
    input_.clear();
    breaking_ = false;
    if (port_.open(QIODevice::ReadWrite))
        return {};
    // The user may use the device (checked above), so a refusal now means
    // that another program holds it: its lock or its exclusive open.
    const auto error = port_.error();
    // PermissionError maps to InUse and DeviceNotFoundError to Missing; anything else is Other,
    // with Qt's text as the detail.
    const PortFailure failure = error == QSerialPort::PermissionError       ? PortFailure::InUse
                                : error == QSerialPort::DeviceNotFoundError ? PortFailure::Missing
                                                                            : PortFailure::Other;
    return PortFailureReason(failure, name, *device, port_.errorString().toStdString());
}

void QtSerialLink::Close() {
    port_.close();
    // Clearing input_ as well means GetByte returns nothing left over from the closed session.
    input_.clear();
}

void QtSerialLink::FlushInput() {
    input_.clear();
    if (port_.isOpen())
        port_.clear(QSerialPort::Input);
}

void QtSerialLink::FlushOutput() {
    if (port_.isOpen())
        port_.clear(QSerialPort::Output);
}

Result<void> QtSerialLink::Send(std::span<const std::uint8_t> bytes) {
    // On a closed port, Send returns a program text and writes nothing.
    if (!port_.isOpen())
        return TextError(TextId::PortNotOpen);
    const auto written =
        port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    // A partial write counts as a failure and carries Qt's error text.
    if (written != static_cast<qint64>(bytes.size()))
        return Error{port_.errorString().toStdString()};
    // Hand the bytes to the driver now, as a port without a write buffer would.
    port_.flush();
    return {};
}

std::size_t QtSerialLink::OutputQueued() const {
    if (!port_.isOpen())
        return 0;
    // Bytes still in Qt's buffer, plus those the driver has not sent yet.
    int inDriver = 0;
    // TIOCOUTQ gives the bytes the driver still holds; if the ioctl fails they count as 0, and
    // only Qt's buffer is reported.
    if (::ioctl(static_cast<int>(port_.handle()), TIOCOUTQ, &inDriver) != 0)
        inDriver = 0;
    return static_cast<std::size_t>(port_.bytesToWrite()) +
           static_cast<std::size_t>(std::max(inDriver, 0));
}

std::uint8_t QtSerialLink::GetByte() {
    // An empty queue returns 0, the same value as a received zero byte.
    if (input_.empty())
        return 0;
    const std::uint8_t byte = input_.front();
    input_.pop_front();
    return byte;
}

void QtSerialLink::TakeArrivals() {
    const QByteArray data = port_.readAll();
    // readyRead can fire with nothing to read; no event is raised then.
    if (data.isEmpty())
        return;
    input_.insert(input_.end(), data.begin(), data.end());
    NotifyDataAvailable(static_cast<std::size_t>(data.size()));
}

void QtSerialLink::PortError(QSerialPort::SerialPortError error) {
    // A write error is reported at once, and the port stays open.
    if (error == QSerialPort::WriteError) {
        NotifyLineError();
        return;
    }
    // Only write, read and resource errors are acted on; all others are ignored.
    if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError)
        return;
    // While a close is queued, further read or resource errors add nothing, until Open resets
    // breaking_.
    if (breaking_)
        return;
    breaking_ = true;
    // Closed from the event loop, not inside QSerialPort's own read handler.
    QMetaObject::invokeMethod(
        &port_,
        [this] {
            port_.close();
            NotifyLineError();
        },
        Qt::QueuedConnection);
}
