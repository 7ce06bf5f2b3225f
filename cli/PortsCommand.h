/*
 * Declares the ports subcommand: fixed usage and help texts that the shared command code prints,
 * and a Run that lists the ports.
 */
#pragma once

#include "cli/CliCommand.h"

// kx40ctl ports: the serial ports by their numbers, with their devices.
class PortsCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    std::string_view Usage() const override { return "kx40ctl ports"; }
    std::string_view Help() const override {
        return R"(Lists the serial ports as the program numbers them: COM and a number, the
device behind it, and whether it can be opened now. Pins in the [Ports]
section of SysInfo.Ini come first.
)";
    }

protected:
    // Default-constructed rules, unlike the other commands' lists, name no options, flags or
    // required options.
    ArgRules Rules() const override { return {}; }
    int Run(const ParsedArgs& args) override;
};
