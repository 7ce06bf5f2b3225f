/*
 * Declares the export subcommand for the dispatcher: its usage line, its help text and the
 * argument rules that let Run find one data file and a --csv value.
 */
#pragma once

#include "cli/CliCommand.h"

// kx40ctl export: the channel plan of a data file as CSV.
class ExportCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    std::string_view Usage() const override { return "kx40ctl export FILE.dat --csv OUT.csv"; }
    std::string_view Help() const override {
        return R"(Writes the channel plan of a data file as CSV, one row per channel.

  --csv OUT.csv  the CSV file to write; - writes it to the standard output
)";
    }

protected:
    ArgRules Rules() const override { return {{"csv"}, {}, {"csv"}, 1}; }
    int Run(const ParsedArgs& args) override;
};
