/*
 * Declares the show subcommand: one data file as positional argument, an optional json flag, and a
 * private ShowJson that Run calls for JSON output.
 */
#pragma once

#include "cli/CliCommand.h"

// kx40ctl show: what a data file holds, as the windows show it.
class ShowCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    std::string_view Usage() const override { return "kx40ctl show FILE.dat [--json]"; }
    std::string_view Help() const override {
        return R"(Prints what a data file holds: model, band, serial number, write time, the
function settings and the channel grid.

  --json  print it as JSON: identity, settings by name, channels with the
          fields of an exported CSV file
)";
    }

protected:
    // No options, the json flag, nothing required, and one positional argument: the data file.
    ArgRules Rules() const override { return {{}, {"json"}, {}, 1}; }
    int Run(const ParsedArgs& args) override;

private:
    int ShowJson(const TfMaindb& db, const std::string& file, const std::string& serial);
};
