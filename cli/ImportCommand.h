/*
 * Declares the import subcommand: its usage line and its help text on how rows map to channels and
 * what happens to rows the radio cannot hold. Rules names out and base as options taking a value,
 * fit as a flag and out as required, with one positional argument, the CSV file, which Run reads
 * as Positionals[0].
 */
#pragma once

#include "cli/CliCommand.h"

// kx40ctl import: a data file whose channel plan comes from a CSV file and
// whose settings and identity come from a base file or a new image.
class ImportCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    std::string_view Usage() const override {
        return "kx40ctl import IN.csv --out FILE.dat [--base BASE.dat] [--fit]";
    }
    std::string_view Help() const override {
        return R"(Replaces the channel plan with the rows of a CSV file and saves a data file.
Power may be High, Low or watts (below 2 W is Low). Each row goes to the
channel its Location names; a file that counts Location from 0 goes one
channel higher. Any row the radio cannot hold (another band, a mode other
than FM/NFM, reverse squelch, a tone it cannot store, a wrong value) is an
error: every error is listed with its line and nothing is written. The last
line sums up what was imported and skipped.

  --out FILE.dat   the data file to write
  --base BASE.dat  take settings and identity from this file, and the channel
                   bits the CSV does not carry (default: a new radio of the
                   default band)
  --fit            skip the rows the radio cannot hold, each with a warning,
                   and fill channels 1, 2, 3, ... with the others in file
                   order; fails only when no row fits
)";
    }

protected:
    ArgRules Rules() const override { return {{"out", "base"}, {"fit"}, {"out"}, 1}; }
    int Run(const ParsedArgs& args) override;
};
