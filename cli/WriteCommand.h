#pragma once

#include "cli/CliCommand.h"

// kx40ctl write: a data file into the radio.
class WriteCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    std::string_view Usage() const override {
        return "kx40ctl write --port PORT FILE.dat [--new-password TEXT] [--force]";
    }
    std::string_view Help() const override {
        return R"(Writes FILE.dat to the radio on PORT, as the window's Write To Radio does.

  --port PORT          COM and a number (see kx40ctl ports) or a device path
  --new-password TEXT  send TEXT (at most 8 characters) as the radio's new
                       password; the file is not changed
  --force              write even when the radio reports another model
)";
    }

protected:
    ArgRules Rules() const override { return {{"port", "new-password"}, {"force"}, {"port"}, 1}; }
    int Run(const ParsedArgs& args) override;
};
