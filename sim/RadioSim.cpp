// kx40-radio-sim: a virtual KX-40 on a pseudo-terminal, so that the program can
// be tried and tested without a radio. The first line printed is the device to
// use as the serial port.

#include "app/LocalNow.h"
#include "app/Maindb.h"
#include "lang/IniFile.h"
#include "link/PortDirectory.h"
#include "link/QtScheduler.h"
#include "link/TestCode.h"
#include "radio/DataFile.h"
#include "sim/PtyRadioLine.h"
#include "sim/VirtualRadio.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <optional>

namespace {

// Declaration order matters here: the parser is built before every option, so the `help` and
// `version` initialisers can call `addHelpOption()` and `addVersionOption()` on it; the
// constructor then adds the remaining options before anything is parsed.
struct Options {
    QCommandLineParser parser;
    QCommandLineOption model{"model", "Model code the radio reports (4 characters).", "code"};
    QCommandLineOption memory{"memory", "Start with the memory of this .dat file.", "file"};
    QCommandLineOption testCode{"test-code", "Access code of the test mode (5 characters).",
                                "code"};
    QCommandLineOption paced{"paced", "Carry the bytes both ways at the line rate."};
    // The "2400" default means `value()` never comes back empty, but `main` reads the rate only
    // when `--baud` is given, so an unset option keeps the `LineFormat` default.
    QCommandLineOption baud{"baud", "Line rate for --paced (default 2400).", "baud", "2400"};
    QCommandLineOption delay{"delay", "Wait this long before every answer.", "ms"};
    QCommandLineOption silent{"silent", "Never answer."};
    QCommandLineOption noReplyAt{"no-reply-at", "Do not answer the n-th request.", "n"};
    QCommandLineOption wrongByteAt{"wrong-byte-at", "Answer the n-th request with 15 alone.", "n"};
    QCommandLineOption garbageAt{"garbage-at", "Put a stray byte before the n-th answer.", "n"};
    QCommandLineOption hangUpAt{"hang-up-at", "Hang up at the n-th request.", "n"};
    QCommandLineOption extraAt{"extra-at", "Send more bytes after the n-th answer.", "n"};
    QCommandLineOption extra{"extra", "The bytes --extra-at sends, in hex (default 06).", "hex",
                             "06"};
    QCommandLineOption extraGap{"extra-gap", "Send the --extra-at bytes this long after it.", "ms"};
    QCommandLineOption writeTime{"write-time",
                                 "Take this long to store a written block; what comes "
                                 "meanwhile is lost.",
                                 "ms"};
    // Every 'E' request alone rewrites this file with the whole of the radio's memory (see the
    // request observer in `main`).
    QCommandLineOption dump{"dump", "Write the 368 memory bytes here after every session.", "file"};
    QCommandLineOption pinTo{"pin-to", "Pin the device as COM<port> in this settings file.",
                             "SysInfo.Ini"};
    QCommandLineOption port{"port", "Port number for --pin-to (default 1).", "n", "1"};
    QCommandLineOption verbose{"verbose", "Print every request."};
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();

    Options() {
        parser.setApplicationDescription(
            "A virtual KX-40 radio on a pseudo-terminal. Prints the device on its first line.");
        parser.addOptions({model, memory, testCode, paced, baud, delay, silent, noReplyAt,
                           wrongByteAt, garbageAt, hangUpAt, extraAt, extra, extraGap, writeTime,
                           dump, pinTo, port, verbose});
    }
};

// Runtime failures, such as an unopenable pseudo-terminal or an unreadable file, exit with 1; bad
// arguments exit with 2.
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// Used for failures after parsing: one line on stderr, then the process ends without returning, so
// callers need no error path.
[[noreturn]] void Fail(const QString& why) {
    std::fprintf(stderr, "kx40-radio-sim: %s\n", qPrintable(why));
    std::exit(ExitFailed);
}

// Bad arguments: the reason and the usage on stderr.
[[noreturn]] void UsageError(const QString& why) {
    std::fprintf(stderr,
                 "kx40-radio-sim: %s\nusage: kx40-radio-sim [OPTIONS]\n"
                 "Run \"kx40-radio-sim --help\" for its options.\n",
                 qPrintable(why));
    std::exit(ExitUsage);
}

// Help and version on stdout with exit code 0; anything that is not an option
// of the list is a bad argument.
void ParseArguments(Options& options, const QStringList& arguments) {
    QCommandLineParser& parser = options.parser;
    // `parse()` fails on an unknown option or a missing option value; `errorText()` names which.
    if (!parser.parse(arguments)) {
        UsageError(parser.errorText());
    }
    // "help-all" is checked by name because `addHelpOption()` returns only the `--help` option,
    // though the parser also accepts `--help-all`; `showHelp(0)` and `showVersion()` both end the
    // process.
    if (parser.isSet(options.help) || parser.isSet(QStringLiteral("help-all"))) {
        parser.showHelp(0);
    }
    if (parser.isSet(options.version)) {
        parser.showVersion();
    }
    if (!parser.positionalArguments().isEmpty()) {
        UsageError(QStringLiteral("unexpected argument \"%1\"")
                       .arg(parser.positionalArguments().constFirst()));
    }
}

// An option that is not given yields 0, which `RadioFaults` reads as "off"; a given value must
// parse as an int inside [low, high]. For example, `--delay 70000` is refused against the 60000
// limit, and `--delay abc` fails `toInt`.
int Number(const Options& options, const QCommandLineOption& option, int low, int high) {
    if (!options.parser.isSet(option))
        return 0;
    bool ok = false;
    const int value = options.parser.value(option).toInt(&ok);
    if (!ok || value < low || value > high)
        UsageError(QStringLiteral("--%1 wants a whole number from %2 to %3")
                       .arg(option.names().first())
                       .arg(low)
                       .arg(high));
    return value;
}

// A Latin-1 byte above 0x7E is refused whether `char` is signed (it reads as negative) or
// unsigned; characters outside Latin-1 become '?' in `toLatin1`, which is printable, so they are
// not caught by the range check.
std::string Code(const Options& options, const QCommandLineOption& option, int length) {
    const QString code = options.parser.value(option);
    const QByteArray bytes = code.toLatin1();
    if (code.size() != length || bytes.size() != length ||
        std::any_of(bytes.begin(), bytes.end(), [](char c) { return c < 0x20 || c > 0x7E; }))
        UsageError(QStringLiteral("--%1 wants %2 printable ASCII characters")
                       .arg(option.names().first())
                       .arg(length));
    return bytes.toStdString();
}

// Every "-at" count runs from 1 to a million, and each time limit from 0 to a minute; an absent
// option stays 0, which leaves that fault off.
RadioFaults Faults(const Options& options) {
    RadioFaults faults;
    constexpr int most = 1'000'000;
    faults.Silent = options.parser.isSet(options.silent);
    faults.NoReplyAt = Number(options, options.noReplyAt, 1, most);
    faults.WrongByteAt = Number(options, options.wrongByteAt, 1, most);
    faults.GarbageAt = Number(options, options.garbageAt, 1, most);
    faults.HangUpAt = Number(options, options.hangUpAt, 1, most);
    faults.ReplyDelayMs = Number(options, options.delay, 0, 60'000);
    faults.ExtraAt = Number(options, options.extraAt, 1, most);
    faults.ExtraGapMs = Number(options, options.extraGap, 0, 60'000);
    faults.WriteTimeMs = Number(options, options.writeTime, 0, 60'000);
    // Spaces are removed first, so "06 ff" becomes "06ff" and then the bytes 06 FF. Because
    // `fromHex` skips characters it cannot read, the length check and the lowercase round trip
    // reject any odd count of digits or any non-hex character.
    const QByteArray hex = options.parser.value(options.extra).toLatin1().replace(' ', "");
    const QByteArray bytes = QByteArray::fromHex(hex);
    if (hex.isEmpty() || bytes.size() * 2 != hex.size() || bytes.size() > 64 ||
        bytes.toHex() != hex.toLower())
        UsageError(QStringLiteral("--extra wants 1 to 64 bytes in hex"));
    faults.ExtraBytes.assign(bytes.begin(), bytes.end());
    return faults;
}

// The memory of a new radio of the first model, or the one of a data file.
void LoadMemory(const Options& options, VirtualRadio& radio, std::string& modelCode) {
    const QTemporaryDir noSettings;
    TfMaindb db((noSettings.path() + QLatin1Char('/')).toStdString());
    if (auto started = db.CompleteStartup(LocalNow()); !started)
        Fail(QString::fromStdString(started.error().Reason));
    if (options.parser.isSet(options.memory)) {
        const auto loaded = LoadDataFile(db.All, db.Models, db.Bands,
                                         options.parser.value(options.memory).toStdString());
        if (!loaded)
            Fail(QString::fromStdString(loaded.error().UnknownModel
                                            ? "the file is not for a model of this program"
                                            : loaded.error().Reason));
    }
    const auto window = RadioImageView::RadioWindow;
    std::copy_n(db.All.Image.begin() + static_cast<std::ptrdiff_t>(window.Offset), window.Size,
                radio.Memory().begin());
    modelCode = db.All.ModelCode;
}

void PinDevice(const Options& options, const std::string& device) {
    // The port number must lie between 1 and `MaxPortNumber`; the device path is written as that
    // port's entry in the ports section of the settings file.
    const int number = Number(options, options.port, 1, MaxPortNumber);
    IniFile settings = IniFile::Load(options.parser.value(options.pinTo).toStdString());
    if (!settings.LoadError().empty())
        Fail(QString::fromStdString(settings.LoadError()));
    settings.WriteString(PortsSection, PortName(number), device);
    if (auto saved = settings.Save(); !saved)
        Fail(QString::fromStdString(saved.error().Reason));
}

// Prints a request as spaced uppercase hex, e.g. {'R', 0x01, 0x60, 0x10} becomes "52 01 60 10".
QString Hex(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()))
        .toHex(' ')
        .toUpper();
}

} // namespace

// Setup order: the pseudo-terminal is opened first, so the device exists; then the radio is given
// its memory, codes and faults; then the receiver and observer are connected. The device path is
// printed only after any pinning has succeeded, so the first line of stdout is always that path.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kx40-radio-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KX40_VERSION));
    Options options;
    ParseArguments(options, QCoreApplication::arguments());

    PtyRadioLine line;
    if (auto opened = line.Open(); !opened)
        Fail(QString::fromStdString(opened.error().Reason));
    QtScheduler scheduler;
    VirtualRadio radio(scheduler, line);
    std::string modelCode;
    LoadMemory(options, radio, modelCode);
    // A model code given with `--model` overrides the one from the loaded memory image; either way
    // `SetModelCode` pads or cuts it to four characters.
    radio.SetModelCode(options.parser.isSet(options.model) ? Code(options, options.model, 4)
                                                           : modelCode);
    radio.SetTestCode(options.parser.isSet(options.testCode) ? Code(options, options.testCode, 5)
                                                             : std::string(DefaultTestCode));
    radio.Faults() = Faults(options);
    LineFormat format;
    // Rates from 50 to 4 000 000 baud are accepted.
    if (options.parser.isSet(options.baud))
        format.Baud = Number(options, options.baud, 50, 4'000'000);
    // Pacing is done by the line itself, for both directions; the radio's own `Paced` fault is not
    // set here.
    if (options.parser.isSet(options.paced))
        line.Pace(format);
    // `radio` outlives the event loop that delivers the bytes, so capturing it by reference holds
    // for as long as bytes can arrive.
    line.SetReceiver([&radio](std::uint8_t byte) { radio.Receive(byte); });

    const bool verbose = options.parser.isSet(options.verbose);
    const std::optional<std::string> dump =
        options.parser.isSet(options.dump)
            ? std::optional(options.parser.value(options.dump).toStdString())
            : std::nullopt;
    // This runs after the radio has acted on and answered each recognised request. Flushing stdout
    // each time lets a program that reads the output through a pipe see verbose lines at once.
    // After a hang-up fault the process quits, so the device disappears.
    radio.SetOnRequest([&](const std::vector<std::uint8_t>& request) {
        if (verbose)
            std::printf("%s\n", qPrintable(Hex(request)));
        // A request of 'E' alone ends a session in either mode, so the dump always holds the
        // memory as it was when the session ended.
        if (dump && request == std::vector<std::uint8_t>{'E'}) {
            std::ofstream out(*dump, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(radio.Memory().data()),
                      static_cast<std::streamsize>(radio.Memory().size()));
        }
        std::fflush(stdout);
        if (radio.HungUp())
            QCoreApplication::quit();
    });

    if (options.parser.isSet(options.pinTo))
        PinDevice(options, line.DevicePath());
    std::printf("%s\n", line.DevicePath().c_str());
    std::fflush(stdout);
    return QCoreApplication::exec();
}
