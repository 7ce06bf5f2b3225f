#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// "writing [######......]  45%": how far a transfer of the engines has come.
std::string ProgressBar(std::string_view verb, int value, int width = 40);

// One line per port on a terminal, each redrawn in place, so that the
// transfers of a fleet can be followed side by side. The cursor stays below
// the lines.
class ProgressBoard {
public:
    ProgressBoard(std::ostream& out, std::vector<std::string> labels);

    // Replaces the text after the label of line `line`.
    void Show(std::size_t line, std::string_view text);

private:
    std::ostream& out_;
    std::vector<std::string> labels_;
    std::size_t labelWidth_ = 0;
};
