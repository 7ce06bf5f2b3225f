/*
 * Draws text progress bars and a terminal board of labelled lines rewritten in place with ANSI
 * cursor escapes. The constructor prints every label once, leaving the cursor below the block.
 * Show moves up to one line, clears it, writes the padded row and moves back down.
 */
#include "cli/ProgressBoard.h"

#include "link/ProgramSession.h"

#include <algorithm>

namespace {

// Longer lines would wrap and spoil the cursor arithmetic.
constexpr std::size_t MaxLine = 79;

} // namespace

std::string ProgressBar(std::string_view verb, int value, int width) {
    const int done = std::clamp(value, 0, ProgramSession::ProgressMax);
    // The value is clamped into 0..ProgressMax first, so the filled part never exceeds width and
    // the percent stays within 0..100.
    const int filled = done * width / ProgramSession::ProgressMax;
    return std::string(verb) + " [" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(width - filled), '.') + "] " +
           std::to_string(done * 100 / ProgramSession::ProgressMax) + "%";
}

ProgressBoard::ProgressBoard(std::ostream& out, std::vector<std::string> labels)
    : out_(out), labels_(std::move(labels)) {
    for (const std::string& label : labels_) {
        labelWidth_ = std::max(labelWidth_, label.size());
    }
    for (const std::string& label : labels_) {
        out_ << label << "\n";
    }
    out_ << std::flush;
}

void ProgressBoard::Show(std::size_t line, std::string_view text) {
    // A line past the last label is ignored rather than drawn over other output.
    if (line >= labels_.size()) {
        return;
    }
    const std::string& label = labels_[line];
    // Labels are padded to the widest label plus two spaces, so every text starts in one column.
    std::string row = label + std::string(labelWidth_ - label.size() + 2, ' ') + std::string(text);
    row.resize(std::min(row.size(), MaxLine));
    const std::size_t up = labels_.size() - line;
    out_ << "\x1b[" << up << "A\r\x1b[2K" << row << "\x1b[" << up << "B\r" << std::flush;
}
