/*
 * Declares the write subcommand with its usage and help texts and its argument rules; Run carries
 * out the write on each port.
 */
#pragma once

#include "cli/CliCommand.h"

// kx40ctl write: a data file into one radio or, on several ports at once, into
// a fleet.
class WriteCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    // Each --port given becomes one FleetJob in Run, so the brackets allow any number of radios.
    std::string_view Usage() const override {
        return "kx40ctl write --port PORT [--port PORT ...] FILE.dat [--new-password TEXT] "
               "[--force] [--verify] [--keep-serial] [--backup DIR]";
    }
    std::string_view Help() const override {
        return R"(Writes FILE.dat to the radio on PORT, as the window's Write To Radio does.
With several ports, writes it to all those radios at once and prints a table of
the results; exits 0 only when every radio was written (and verified).

  --port PORT          COM and a number (see kx40ctl ports) or a device path;
                       give it once for each radio
  --new-password TEXT  send TEXT (at most 8 characters) as the radio's new
                       password; the file is not changed
  --force              write even when the radio reports another model
  --verify             read each radio back after the write and list what
                       differs by channel and setting; exits 3 when a radio
                       differs
  --keep-serial        read each radio's serial number first and write it
                       back unchanged
  --backup DIR         save each radio's memory in DIR first, as a data file
                       named after its serial number (or port) and the time
)";
    }

protected:
    // Options port, new-password and backup; flags force, verify and keep-serial; port required;
    // one positional, the data file; port may be repeated, once per radio.
    ArgRules Rules() const override {
        return {{"port", "new-password", "backup"},
                {"force", "verify", "keep-serial"},
                {"port"},
                1,
                {"port"}};
    }
    int Run(const ParsedArgs& args) override;
};
