/*
 * Carries one transfer of a ProgramSession engine over one serial port on the Qt event loop.
 * ForPort turns the command-line port into a port directory and device, and sets it as the data
 * module's port. Begin opens the link, polls until the link is open and then starts the engine,
 * while a single-shot timer bounds the whole transfer. The first outcome the engine reports
 * through the LinkEvents from Events goes to Finish, which stops the timers and queues Conclude;
 * Conclude stops the engine and calls the done callback.
 */
#include "cli/CliRadio.h"

#include "app/Maindb.h"
#include "cli/ProgressBoard.h"
#include "link/ProgramSession.h"
#include "link/RadioReader.h"
#include "link/SystemPorts.h"

#include <QEventLoop>
#include <QMetaObject>

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

// The device path stands as this port number in a directory of its own.
constexpr int PathPortNumber = 1;

// Longer than any transfer: the engines' own time-outs end a silent one first.
constexpr int TransferLimitMs = 120'000;

// The link is polled every 2 ms, so the engine starts within a few milliseconds of the port
// opening.
constexpr int StartPollMs = 2;

// Gives the text after "kx40ctl:" for each failure kind; any message not listed, including a
// success kind other than the awaited one, reads as a stopped transfer.
std::string Describe(LinkMessage message) {
    switch (message) {
    case LinkMessage::LPortError:
        return "cannot open the port";
    case LinkMessage::ComError:
        return "the radio does not answer, or not as a KX-40 in programming mode does";
    case LinkMessage::ModError:
        return "the radio is of a model or band this program does not support";
    default:
        return "the transfer stopped";
    }
}

} // namespace

CliRadio::CliRadio(CliContext& ctx, PortDirectory directory, std::string device)
    : ctx_(ctx), device_(std::move(device)), link_(std::move(directory)) {
    // The port opens after a short settling pause; the attempt starts then,
    // as when the user presses Ok in the dialog.
    startWhenOpen_.setInterval(StartPollMs);
    QObject::connect(&startWhenOpen_, &QTimer::timeout, &context_, [this] {
        // The timer only starts the engine once an engine is set and the link is open, and it
        // stops first, so Start runs once per Begin.
        if (engine_ != nullptr && link_.IsOpen()) {
            startWhenOpen_.stop();
            engine_->Start();
        }
    });
    limit_.setSingleShot(true);
    QObject::connect(&limit_, &QTimer::timeout, &context_,
                     [this] { Finish("the transfer did not finish"); });
}

Result<std::unique_ptr<CliRadio>> CliRadio::ForPort(CliContext& ctx, TfMaindb& db,
                                                    const std::string& port) {
    if (port.starts_with('/')) {
        // A device path is registered as port number 1 in a one-entry directory, so the link finds
        // it by number just as it finds a COM port.
        db.All.ComPort = PortName(PathPortNumber);
        return std::unique_ptr<CliRadio>(
            new CliRadio(ctx, PortDirectory({{PathPortNumber, port}}, {}), port));
    }
    std::string name = port;
    std::ranges::transform(name, name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const auto number = PortNumberOf(name);
    // This rejects, for example, "COM0", "ttyS0" (uppercased to "TTYS0") and any number above
    // MaxPortNumber.
    if (!name.starts_with("COM") || !number || *number < 1 || *number > MaxPortNumber) {
        return Error{"\"" + port + "\" is neither a port COM1 to COM" +
                     std::to_string(MaxPortNumber) + " nor a device path"};
    }
    db.All.ComPort = name;
    PortDirectory directory = SystemPortDirectory(LoadPortPins(ctx.AppDir).Pins);
    std::string device = directory.DeviceOf(*number).value_or(std::string());
    return std::unique_ptr<CliRadio>(new CliRadio(ctx, std::move(directory), std::move(device)));
}

Result<std::vector<std::uint8_t>> CliRadio::Read(CliContext& ctx, TfMaindb& db,
                                                 const std::string& port) {
    auto radio = ForPort(ctx, db, port);
    if (!radio) {
        return radio.error();
    }
    CliRadio& line = *radio.value();
    RadioReader reader(db, line.Link(), line.Timers(), line.Events("reading", false));
    if (auto read = line.Run(reader, LinkMessage::ReadOk); !read) {
        return read.error();
    }
    // The received bytes are copied out because the reader, and the radio with its link, are
    // destroyed on return.
    return std::vector<std::uint8_t>(reader.RxData().begin(), reader.RxData().end());
}

LinkEvents CliRadio::Events(std::string_view verb, bool force) {
    verb_ = verb;
    LinkEvents events;
    events.Progress = [this](int value) { DrawProgress(value); };
    events.Message = [this](LinkMessage message, const std::string& reason) {
        // The message is compared with the success kind that Begin was given, so a reader and a
        // writer share this handler.
        if (message == success_) {
            succeeded_ = true;
            Finish({});
        } else {
            Finish(Describe(message) + (reason.empty() ? "" : ": " + reason));
        }
    };
    events.AskForce = [this, force] {
        if (!force) {
            Finish("the radio is of another model than the file; --force writes it anyway");
        }
        return force;
    };
    // A close request after success finishes without error, and one before success is a failure;
    // Finish ignores it once an outcome is set.
    events.CloseRequest = [this] { Finish(succeeded_ ? std::string() : "the transfer stopped"); };
    return events;
}

void CliRadio::Finish(std::string failure) {
    // Only the first outcome counts: later reports, the time limit and close requests are ignored,
    // and so is any report when no transfer has begun.
    if (finished_ || engine_ == nullptr) {
        return;
    }
    finished_ = true;
    failure_ = std::move(failure);
    startWhenOpen_.stop();
    limit_.stop();
    // The engine is still in the middle of reporting: it is stopped, and may
    // be destroyed, only once that is over.
    QMetaObject::invokeMethod(
        &context_, [this] { Conclude(); }, Qt::QueuedConnection);
}

void CliRadio::Conclude() {
    std::exchange(engine_, nullptr)->Stop();
    if (barShown_) {
        ctx_.Err << "\n";
        barShown_ = false;
    }
    // done_ is moved to a local first, so a callback that calls Begin again for the next step can
    // set a new done_ without destroying the one running.
    const Done done = std::move(done_);
    done(succeeded_ ? Result<void>() : Result<void>(Error{failure_}));
}

void CliRadio::DrawProgress(int value) {
    if (finished_) {
        return;
    }
    if (sink_) {
        sink_(verb_, value);
        return;
    }
    if (!ctx_.Progress) {
        return;
    }
    ctx_.Err << "\r" << ProgressBar(verb_, value) << std::flush;
    barShown_ = true;
}

void CliRadio::Begin(ProgramSession& engine, LinkMessage success, Done done) {
    success_ = success;
    // The outcome is reset, so one CliRadio can carry several transfers in turn.
    finished_ = succeeded_ = false;
    failure_.clear();
    engine_ = &engine;
    done_ = std::move(done);
    limit_.start(TransferLimitMs);
    engine.Open();
    startWhenOpen_.start();
}

Result<void> CliRadio::Run(ProgramSession& engine, LinkMessage success) {
    std::optional<Result<void>> outcome;
    QEventLoop loop;
    // The callback captures stack locals; Conclude arrives as a queued call that this loop
    // delivers, so the callback runs before exec returns.
    Begin(engine, success, [&](Result<void> result) {
        outcome = std::move(result);
        loop.quit();
    });
    loop.exec();
    return *outcome;
}
