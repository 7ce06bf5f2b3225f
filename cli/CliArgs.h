#pragma once

#include "radio/Result.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a command accepts after its name.
struct ArgRules {
    std::vector<std::string_view> Options;    // "--name VALUE" or "--name=VALUE"
    std::vector<std::string_view> Flags;      // "--name"
    std::vector<std::string_view> Required;   // options that must be given
    std::size_t Positionals = 0;              // exact count of plain arguments
    std::vector<std::string_view> Repeated{}; // options that may be given again
};

struct ParsedArgs {
    // -h or --help was given: nothing else was checked.
    bool Help = false;
    std::vector<std::string> Positionals;
    // Every value of each option given, in command-line order.
    std::map<std::string, std::vector<std::string>, std::less<>> Options;
    std::vector<std::string> Flags;

    // The (first) value of an option.
    std::optional<std::string> Option(std::string_view name) const;
    std::vector<std::string> Values(std::string_view name) const;
    bool Flag(std::string_view name) const;
};

// Checks the arguments against the rules; the error says what is wrong.
// An option given twice is an error unless the rules repeat it, and so is an
// empty value: it would stand for a file name in every command. -h or --help
// ends the check with Help set; any other word that starts with "-" (but "-"
// alone) is an unknown option. After "--" every word is a plain argument.
Result<ParsedArgs> ParseArgs(const std::vector<std::string>& args, const ArgRules& rules);
