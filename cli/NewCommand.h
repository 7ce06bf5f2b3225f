#pragma once

#include "cli/CliCommand.h"

// kx40ctl new: a data file with the defaults of a new radio on a band.
class NewCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    std::string_view Usage() const override { return "kx40ctl new --band TEXT --out FILE.dat"; }
    std::string_view Help() const override {
        return R"(Writes the data file of a new radio of a band: the defaults of File > New.

  --band TEXT     the band as the model dialog names it, e.g. "400 - 470MHz";
                  spaces and case do not matter (400-470mhz)
  --out FILE.dat  the data file to write
)";
    }

protected:
    ArgRules Rules() const override { return {{"band", "out"}, {}, {"band", "out"}, 0}; }
    int Run(const ParsedArgs& args) override;
};
