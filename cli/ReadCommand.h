/*
 * Declares the read subcommand, which takes a port and an output file and puts the radio's memory
 * into a data file; Usage and Help are the texts the shared command code prints.
 */
#pragma once

#include "cli/CliCommand.h"

// kx40ctl read: the radio's memory into a data file.
class ReadCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    std::string_view Usage() const override { return "kx40ctl read --port PORT --out FILE.dat"; }
    std::string_view Help() const override {
        return R"(Reads the radio on PORT into a data file, as the window's Read From Radio does:
the model and band follow the radio and the settings are brought into range.

  --port PORT     COM and a number (see kx40ctl ports) or a device path such
                  as /dev/ttyUSB0
  --out FILE.dat  the data file to write; nothing is written when the read fails
)";
    }

protected:
    // Both port and out are options that must be given, and no positional argument is taken.
    ArgRules Rules() const override { return {{"port", "out"}, {}, {"port", "out"}, 0}; }
    int Run(const ParsedArgs& args) override;
};
