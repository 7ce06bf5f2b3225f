#pragma once

#include "cli/CliContext.h"
#include "link/LinkEvents.h"
#include "link/QtScheduler.h"
#include "link/QtSerialLink.h"
#include "radio/Result.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ProgramSession;
class TfMaindb;

// The radio side of a command: the port named on the command line, the serial
// link and timers of the running program, and one transfer of the window's
// engines carried to its end on the event loop. Several of them run side by
// side on one event loop, one per port.
class CliRadio {
public:
    // PORT is "COM" + n, looked up in the port directory (the settings file's
    // pins, then the system's devices), or the path of a device. Makes it the
    // data module's port.
    static Result<std::unique_ptr<CliRadio>> ForPort(CliContext& ctx, TfMaindb& db,
                                                     const std::string& port);

    // Reads the radio on `port` into the data module as the window's read does
    // (model, band, sanitised settings); returns the memory as the radio sent it.
    static Result<std::vector<std::uint8_t>> Read(CliContext& ctx, TfMaindb& db,
                                                  const std::string& port);

    // The device behind the port; empty when the directory has none.
    const std::string& Device() const { return device_; }
    SerialLink& Link() { return link_; }
    Scheduler& Timers() { return scheduler_; }

    // Where progress goes instead of the bar on the error stream.
    using ProgressSink = std::function<void(std::string_view verb, int value)>;
    void SetProgressSink(ProgressSink sink) { sink_ = std::move(sink); }

    // The events an engine reports to; `verb` names the transfer on the
    // progress bar. With `force` the question whether to write to a radio of
    // another model is answered Yes, else the transfer stops there.
    LinkEvents Events(std::string_view verb, bool force);

    // Opens the port and makes one attempt. Once it has succeeded (the engine
    // reports `success`) or failed, the port is closed and `done` runs from
    // the event loop, where the engine may be destroyed.
    using Done = std::function<void(Result<void>)>;
    void Begin(ProgramSession& engine, LinkMessage success, Done done);
    // Begin, and wait for the outcome.
    Result<void> Run(ProgramSession& engine, LinkMessage success);

private:
    CliRadio(CliContext& ctx, PortDirectory directory, std::string device);
    void Finish(std::string failure);
    void Conclude();
    void DrawProgress(int value);

    CliContext& ctx_;
    std::string device_;
    QtSerialLink link_;
    QtScheduler scheduler_;
    ProgressSink sink_;
    std::string verb_;
    LinkMessage success_ = LinkMessage::ReadOk;
    bool finished_ = false;
    bool succeeded_ = false;
    std::string failure_;
    bool barShown_ = false;
    ProgramSession* engine_ = nullptr;
    Done done_;
    // Owns the timers and the queued completion: they die with this radio.
    QObject context_;
    QTimer startWhenOpen_;
    QTimer limit_;
};
