/*
 * Dispatches the kx40ctl command line. A table gives each command name a one-line summary and a
 * factory; the first argument picks the command, and the rest go to its execute. Without a known
 * command it handles --help, help, help COMMAND and --version, or else names the problem and
 * prints the overview on stderr with ExitUsage.
 */
#include "cli/Kx40ctl.h"

#include "cli/ExportCommand.h"
#include "cli/ImportCommand.h"
#include "cli/NewCommand.h"
#include "cli/PortsCommand.h"
#include "cli/ReadCommand.h"
#include "cli/ReportCommand.h"
#include "cli/ShowCommand.h"
#include "cli/VerifyCommand.h"
#include "cli/WriteCommand.h"

#include <functional>
#include <memory>
#include <string_view>

namespace {

using Factory = std::function<std::unique_ptr<CliCommand>(CliContext&, std::vector<std::string>)>;

struct Command {
    std::string_view Name;
    std::string_view Summary;
    Factory Make;
};

// Each entry's factory builds the command from the context and its own arguments, so a command is
// only built when it is used.
template <class C> Command Entry(std::string_view name, std::string_view summary) {
    return {name, summary, [](CliContext& ctx, std::vector<std::string> args) {
                return std::make_unique<C>(ctx, std::move(args));
            }};
}

// This order is the order of both lists in the overview; Find returns the first entry with a
// matching name.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        Entry<PortsCommand>("ports", "list the serial ports and whether they are free"),
        Entry<ReadCommand>("read", "read a radio into a data file"),
        Entry<WriteCommand>("write", "write a data file to a radio"),
        Entry<VerifyCommand>("verify", "check that a radio holds a data file"),
        Entry<NewCommand>("new", "make the data file of a new radio"),
        Entry<ShowCommand>("show", "print identity, settings and channels of a data file"),
        Entry<ExportCommand>("export", "write the channel plan as CSV"),
        Entry<ImportCommand>("import", "make a data file from a CSV channel plan"),
        Entry<ReportCommand>("report", "write the settings report as PDF"),
    };
    return commands;
}

const Command* Find(std::string_view name) {
    for (const Command& command : Commands()) {
        if (command.Name == name) {
            return &command;
        }
    }
    return nullptr;
}

void PrintOverview(std::ostream& out, CliContext& ctx) {
    out << "usage: kx40ctl COMMAND [ARGUMENTS]\n"
           "       kx40ctl COMMAND --help\n"
           "       kx40ctl --help | --version\n"
           "\n"
           "Reads, writes and checks KX-40 radios and works on their data files.\n"
           "\n"
           "commands:\n";
    for (const Command& command : Commands()) {
        // Names are padded to 8 columns, so each must stay within 8 characters: "ports" gets 3
        // spaces.
        out << "  " << command.Name << std::string(8 - command.Name.size(), ' ') << command.Summary
            << "\n";
    }
    out << "\nusage of each command:\n";
    for (const Command& command : Commands()) {
        // Each command is built with no arguments only to ask for its usage line; nothing is run.
        out << "  " << command.Make(ctx, {})->Usage() << "\n";
    }
    out << "\nexit status: 0 done, 1 failed, 2 bad arguments, 3 verify found differences\n";
}

int Dispatch(const std::vector<std::string>& args, CliContext& ctx) {
    if (args.empty()) {
        PrintOverview(ctx.Err, ctx);
        return CliCommand::ExitUsage;
    }
    const std::string& first = args[0];
    // Command names are checked before the options below, so "kx40ctl read --help" reaches the
    // read command's own help.
    if (const Command* command = Find(first)) {
        return command->Make(ctx, {args.begin() + 1, args.end()})->execute();
    }
    // --help, -h or help alone prints the overview on stdout as a success, while the error path
    // below prints it on stderr.
    if (args.size() == 1 && (first == "--help" || first == "-h" || first == "help")) {
        PrintOverview(ctx.Out, ctx);
        return CliCommand::ExitOk;
    }
    if (args.size() == 1 && first == "--version") {
        ctx.Out << "kx40ctl " << KX40_VERSION << "\n";
        return CliCommand::ExitOk;
    }
    // "kx40ctl help COMMAND" is "kx40ctl COMMAND --help".
    if (args.size() == 2 && first == "help") {
        if (const Command* command = Find(args[1])) {
            // The command is built with the single argument --help, so its execute prints its own
            // help.
            return command->Make(ctx, {"--help"})->execute();
        }
    }
    std::string reason;
    // The cases are: help with an unknown word; help or an option with extra words; any other
    // leading dash; anything else is an unknown command.
    if (first == "help" && args.size() == 2) {
        reason = "unknown command \"" + args[1] + "\"";
    } else if (first == "help" || first == "--help" || first == "-h" || first == "--version") {
        reason = "too many arguments";
    } else if (first.starts_with('-')) {
        reason = "unknown option \"" + first + "\"";
    } else {
        reason = "unknown command \"" + first + "\"";
    }
    ctx.Err << "kx40ctl: " << reason << "\n";
    PrintOverview(ctx.Err, ctx);
    return CliCommand::ExitUsage;
}

} // namespace

int RunKx40ctl(const std::vector<std::string>& args, CliContext& ctx) {
    const int code = Dispatch(args, ctx);
    // What was printed must have arrived (a full disk, a closed pipe): a
    // command whose output is lost has failed. A command that failed has
    // said so already.
    if (code != CliCommand::ExitFailed && !ctx.Out.flush()) {
        ctx.Err << "kx40ctl: Cannot write to the standard output.\n";
        return CliCommand::ExitFailed;
    }
    return code;
}
