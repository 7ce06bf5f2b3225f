// Times a read from a kx40-radio-sim on a pseudo-terminal at the real line
// rate (2400 baud, 8N2) through the window's read dialog, from the press of Ok
// to the ReadOk box on screen, and through the command line's engine, from the
// start of the attempt to ReadOk. Each is compared with the floor: the bytes
// on the wire plus the pauses the protocol prescribes. The window should cost
// no more than the line: within 1.01 of the floor.
//
// What is above the floor is split in two: "late" is how much longer than
// their bytes' time on the wire the replies took to come (the simulator and
// the system waking the processes), "program" is the rest, the time the
// program took between a reply and its next request, at the start and for
// the final message.
//
//   bench_readpath [gui|cli|both] [RUNS] [SIMULATOR]   (default both 3, the
//   kx40-radio-sim of this build)

#include "app/Maindb.h"
#include "cli/CliContext.h"
#include "cli/CliRadio.h"
#include "link/LineFormat.h"
#include "link/QtScheduler.h"
#include "link/QtSerialLink.h"
#include "link/RadioReader.h"
#include "link/ReadRadio.h"

#include "TempDir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A serial link that notes when each request leaves and when the bytes of
// each reply come, and passes everything on.
class TimedLink : public SerialLink {
public:
    TimedLink(SerialLink& inner, const QElapsedTimer& clock) : inner_(inner), clock_(clock) {
        inner_.SetOnDataAvailable([this](std::size_t count) {
            if (sentNs_ >= 0) {
                waitedNs_ += clock_.nsecsElapsed() - sentNs_;
                sentNs_ = -1;
            }
            NotifyDataAvailable(count);
        });
        inner_.SetOnLineError([this] { NotifyLineError(); });
    }
    // How long the requests waited for the first bytes of their replies.
    double WaitedS() const { return static_cast<double>(waitedNs_) / 1e9; }

    void SetPortNumber(int number) override { inner_.SetPortNumber(number); }
    void SetBaud(int baud) override { inner_.SetBaud(baud); }
    void SetParity(Parity parity) override { inner_.SetParity(parity); }
    void SetDataBits(int bits) override { inner_.SetDataBits(bits); }
    void SetStopBits(int bits) override { inner_.SetStopBits(bits); }
    Result<void> Open() override { return inner_.Open(); }
    void Close() override { inner_.Close(); }
    bool IsOpen() const override { return inner_.IsOpen(); }
    void FlushInput() override { inner_.FlushInput(); }
    void FlushOutput() override { inner_.FlushOutput(); }
    Result<void> Send(std::span<const std::uint8_t> bytes) override {
        // A request of several writes ("PROGRAM") counts from its first.
        if (sentNs_ < 0)
            sentNs_ = clock_.nsecsElapsed();
        return inner_.Send(bytes);
    }
    std::size_t OutputQueued() const override { return inner_.OutputQueued(); }
    bool ByteReady() const override { return inner_.ByteReady(); }
    std::uint8_t GetByte() override { return inner_.GetByte(); }

private:
    SerialLink& inner_;
    const QElapsedTimer& clock_;
    qint64 sentNs_ = -1;
    qint64 waitedNs_ = 0;
};

struct Figures {
    double Measured = 0;
    // Time from each request to its reply.
    double Waited = 0;
};

// PC to radio: "PROGRAM", the identification request, 47 acknowledges, 46
// block requests of 4 bytes and "E". Radio to PC: the handshake acknowledge,
// the 16-byte identification, 47 acknowledges and 46 data replies of 12 bytes.
constexpr std::size_t ReadWireBytes = 7 + 1 + 47 + 46 * 4 + 1 + 1 + 16 + 47 + 46 * 12;
// 450 + 50 ms before the handshake and 5 ms before the identification request.
constexpr double ProtocolPausesS = 0.505;
constexpr DateTimeBytes Today{0xEA, 0x07, 12, 9, 8, 38, 10};

double ByteSeconds() {
    return LineFormat{}.BitsPerByte() / 2400.0;
}

double WireSeconds() {
    return static_cast<double>(ReadWireBytes) * ByteSeconds();
}

// Notes when a message box shows and answers it, as a user pressing Return.
class BoxWatch : public QObject {
public:
    explicit BoxWatch(const QElapsedTimer& clock) : clock_(clock) {
        qApp->installEventFilter(this);
    }
    ~BoxWatch() override { qApp->removeEventFilter(this); }
    qint64 ShownNs() const { return shownNs_; }
    QString Text() const { return text_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box != nullptr && event->type() == QEvent::Show && shownNs_ < 0) {
            shownNs_ = clock_.nsecsElapsed();
            text_ = box->text();
            QTimer::singleShot(0, box, [box] { box->accept(); });
        }
        return false;
    }

private:
    const QElapsedTimer& clock_;
    qint64 shownNs_ = -1;
    QString text_;
};

// The window: the read dialog on the program's serial link and timers, Ok
// pressed once the port is open, run as the main window runs it.
Figures Gui(const std::string& device, const std::string& dir) {
    TfMaindb db(dir);
    (void)db.CompleteStartup(Today);
    db.All.ComPort = "COM1";
    QtSerialLink port(PortDirectory({{1, device}}, {}));
    QElapsedTimer clock;
    TimedLink link(port, clock);
    QtScheduler scheduler;
    TfReadRadio dialog(db, link, scheduler);
    BoxWatch watch(clock);
    QTimer press;
    press.setInterval(10);
    QObject::connect(&press, &QTimer::timeout, &dialog, [&] {
        if (!link.IsOpen())
            return;
        press.stop();
        clock.start();
        dialog.btnOk->click();
    });
    press.start();
    dialog.exec();
    if (!dialog.ReadDone() || watch.ShownNs() < 0) {
        std::fprintf(stderr, "the window's read failed: %s\n", qPrintable(watch.Text()));
        return {};
    }
    return {static_cast<double>(watch.ShownNs()) / 1e9, link.WaitedS()};
}

// The command line: the same engine on the command line's radio link.
Figures Cli(const std::string& device, const std::string& dir) {
    TfMaindb db(dir);
    (void)db.CompleteStartup(Today);
    std::ostringstream out;
    std::ostringstream err;
    CliContext ctx{out, err, dir, {}, false};
    auto radio = CliRadio::ForPort(ctx, db, device);
    if (!radio)
        return {};
    QElapsedTimer clock;
    TimedLink link(radio.value()->Link(), clock);
    qint64 startNs = -1;
    qint64 endNs = -1;
    LinkEvents events = radio.value()->Events("reading", false);
    events.Message = [&, report = events.Message](LinkMessage message, const std::string& why) {
        if (message == LinkMessage::ReadOk)
            endNs = clock.nsecsElapsed();
        report(message, why);
    };
    // The attempt starts when Ok goes off.
    events.EnableOk = [&](bool enabled) {
        if (!enabled && startNs < 0)
            startNs = clock.nsecsElapsed();
    };
    RadioReader reader(db, link, radio.value()->Timers(), events);
    clock.start();
    if (!radio.value()->Run(reader, LinkMessage::ReadOk) || endNs < 0) {
        std::fprintf(stderr, "the command line's read failed: %s\n", err.str().c_str());
        return {};
    }
    return {static_cast<double>(endNs - startNs) / 1e9, link.WaitedS()};
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string which = argc > 1 ? argv[1] : "both";
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const QString simulator = argc > 3 ? QString::fromLocal8Bit(argv[3]) : KX40_RADIO_SIM;

    QProcess sim;
    sim.start(simulator, {"--paced"});
    if (!sim.waitForStarted() || !sim.waitForReadyRead(10000)) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(simulator));
        return 1;
    }
    const std::string device = sim.readLine().trimmed().toStdString();
    TempDir dir;

    const double floor = WireSeconds() + ProtocolPausesS;
    std::printf("%-6s %10s %10s %7s %9s %9s\n", "path", "measured", "floor", "ratio", "late",
                "program");
    int failed = 0;
    for (int run = 0; run < runs; ++run) {
        for (const char* path : {"gui", "cli"}) {
            if (which != "both" && which != path)
                continue;
            const Figures f =
                std::string(path) == "gui" ? Gui(device, dir.Dir()) : Cli(device, dir.Dir());
            failed += f.Measured == 0 ? 1 : 0;
            // Every byte but the final "E", which nothing answers, is on the
            // wire while a reply is awaited.
            const double late = f.Waited - WireSeconds() + ByteSeconds();
            std::printf("%-6s %9.3fs %9.3fs %7.3f %7.0fms %7.0fms\n", path, f.Measured, floor,
                        f.Measured / floor, late * 1e3, (f.Measured - floor - late) * 1e3);
            std::fflush(stdout);
        }
    }
    sim.kill();
    sim.waitForFinished();
    return failed == 0 ? 0 : 1;
}
