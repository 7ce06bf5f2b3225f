#pragma once

#include "cli/CliCommand.h"

// kx40ctl import: a data file whose channel plan comes from a CSV file and
// whose settings and identity come from a base file or a new image.
class ImportCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    std::string_view Usage() const override {
        return "kx40ctl import IN.csv --out FILE.dat [--base BASE.dat]";
    }
    std::string_view Help() const override {
        return R"(Replaces the channel plan with the rows of a CSV file and saves a data file.
Nothing is written when a row is wrong; each error names its line.

  --out FILE.dat   the data file to write
  --base BASE.dat  take settings and identity from this file (default: a new
                   radio of the default band)
)";
    }

protected:
    ArgRules Rules() const override { return {{"out", "base"}, {}, {"out"}, 1}; }
    int Run(const ParsedArgs& args) override;
};
