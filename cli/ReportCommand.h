#pragma once

#include "cli/CliCommand.h"

// kx40ctl report: the settings report of a data file as a PDF file.
class ReportCommand : public CliCommand {
public:
    using CliCommand::CliCommand;
    std::string_view Usage() const override { return "kx40ctl report FILE.dat --pdf OUT.pdf"; }
    std::string_view Help() const override {
        return R"(Writes the settings report of a data file as PDF, as File > Print draws it.

  --pdf OUT.pdf  the PDF file to write
)";
    }

protected:
    ArgRules Rules() const override { return {{"pdf"}, {}, {"pdf"}, 1}; }
    int Run(const ParsedArgs& args) override;
};
