#pragma once

#include "cli/CliCommand.h"
#include "editors/RadioDifferences.h"

#include <ostream>
#include <span>

// One line a difference: "PLACE: file TEXT, radio TEXT", after `prefix`.
void PrintDifferences(std::ostream& out, std::span<const TRadioDifference> differences,
                      std::string_view prefix = {});

// kx40ctl verify: does the radio hold what a data file would write?
class VerifyCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    std::string_view Usage() const override {
        return "kx40ctl verify --port PORT FILE.dat [--json]";
    }
    std::string_view Help() const override {
        return R"(Reads the radio on PORT and compares its memory with what FILE.dat would
write, apart from the write time. Prints every difference by channel and
setting name; exits 3 when there are differences.

  --port PORT  COM and a number (see kx40ctl ports) or a device path
  --json       print the result as JSON
)";
    }

protected:
    ArgRules Rules() const override { return {{"port"}, {"json"}, {"port"}, 1}; }
    int Run(const ParsedArgs& args) override;
};
