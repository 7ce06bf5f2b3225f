#pragma once

#include "cli/CliContext.h"

#include <string>
#include <vector>

// Runs the subcommand named by the first argument; returns the exit code.
// --help (-h, help) prints the overview of the commands on stdout, --version
// the version; without a known subcommand the overview goes to stderr and the
// exit code is 2, as for any bad argument.
int RunKx40ctl(const std::vector<std::string>& args, CliContext& ctx);
