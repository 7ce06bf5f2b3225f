/*
 * Parses a command's words in one left-to-right pass. Plain words go to Positionals, flags go to
 * Flags, and option values go to Options keyed by name. Once every word has been read, required
 * options, the exact count of plain words and empty file names are checked. ParsedArgs' accessors
 * then read the result.
 */
#include "cli/CliArgs.h"

#include <algorithm>

namespace {

// A linear search, which is enough for the few names a command lists.
bool Lists(const std::vector<std::string_view>& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

} // namespace

std::optional<std::string> ParsedArgs::Option(std::string_view name) const {
    const auto it = Options.find(name);
    if (it == Options.end()) {
        return std::nullopt;
    }
    // In what ParseArgs returns, each entry has at least one value, because an entry is returned
    // only after a value was pushed into it.
    return it->second.front();
}

std::vector<std::string> ParsedArgs::Values(std::string_view name) const {
    const auto it = Options.find(name);
    // Returns a copy of the values, or an empty vector when the option was not given.
    return it == Options.end() ? std::vector<std::string>() : it->second;
}

bool ParsedArgs::Flag(std::string_view name) const {
    return std::ranges::find(Flags, name) != Flags.end();
}

Result<ParsedArgs> ParseArgs(const std::vector<std::string>& args, const ArgRules& rules) {
    ParsedArgs parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A word that is "-" alone counts as a plain argument, and so does every word once "--"
        // has been seen.
        if (optionsEnded || !arg.starts_with('-') || arg == "-") {
            parsed.Positionals.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Help returns a fresh result, so the words already parsed are discarded and the required,
        // count and empty-name checks are skipped.
        if (arg == "-h" || arg == "--help") {
            ParsedArgs help;
            help.Help = true;
            return help;
        }
        // Single-dash words other than "-h" are refused here, so "-x" is an unknown option.
        if (!arg.starts_with("--")) {
            return Error{"unknown option " + arg};
        }
        const auto equals = arg.find('=');
        // For "--port=COM1" the '=' is at index 6, so the name is `substr(2, 4)`, which is "port".
        // Without an '=', the name is the rest of the word.
        const std::string name = arg.substr(2, equals == std::string::npos ? arg.npos : equals - 2);
        // Flags are matched before options, and a flag written with '=' is an error.
        if (Lists(rules.Flags, name)) {
            if (equals != std::string::npos) {
                return Error{"--" + name + " takes no value"};
            }
            parsed.Flags.push_back(name);
            continue;
        }
        if (!Lists(rules.Options, name)) {
            return Error{"unknown option --" + name};
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return Error{"--" + name + " needs a value"};
        }
        // This catches both "--out=" and an empty next word.
        if (value.empty()) {
            return Error{"--" + name + " needs a value"};
        }
        auto& values = parsed.Options[name];
        // The map entry is created before this check, but on error the whole result is discarded.
        if (!values.empty() && !Lists(rules.Repeated, name)) {
            return Error{"--" + name + " is given twice"};
        }
        values.push_back(value);
    }
    // Required options are checked only after every word has been read, so their position on the
    // command line does not matter.
    for (const std::string_view name : rules.Required) {
        if (!parsed.Option(name)) {
            return Error{"--" + std::string(name) + " is missing"};
        }
    }
    if (parsed.Positionals.size() != rules.Positionals) {
        return Error{parsed.Positionals.size() < rules.Positionals ? "a file name is missing"
                                                                   : "too many arguments"};
    }
    // An empty word such as "" passes the count check but is refused here as a file name.
    if (std::ranges::any_of(parsed.Positionals, [](const std::string& p) { return p.empty(); })) {
        return Error{"an empty file name"};
    }
    return parsed;
}
