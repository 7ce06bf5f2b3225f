#pragma once

#include "editors/CsvChannel.h"
#include "lang/ProgramTexts.h"
#include "radio/Result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct TALL;

// How rows that the radio cannot hold are handled.
enum class CsvMode {
    Strict, // each is an error and nothing is imported
    Fit,    // each is skipped with its reason; the others fill the channels in file order
};

struct CsvImportOptions {
    CsvMode Mode = CsvMode::Strict;
    // 0: strict rows go to the channel their Location names, fitted rows fill
    // the channels from 1. A channel number: every row goes in file order
    // from that channel on, whatever its Location.
    int FirstChannel = 0;
    // Text without a header line is read in the export's column layout
    // (rows copied from a spreadsheet).
    bool HeaderOptional = false;
    // Apply leaves the channels no row fills as they are (a paste) instead of
    // emptying them.
    bool KeepOtherChannels = false;
};

// One data row of the text and where it goes.
struct CsvImportRow {
    int Line = 0;                      // line of the text where the row starts
    std::vector<std::string> Fields;   // as read, see CsvImport::Field
    std::optional<CsvChannel> Channel; // the channel it describes, when the radio can hold it
    std::vector<CsvProblem> Problems;  // why the radio cannot hold it, or its Location is wrong
    std::vector<std::string> Warnings;
    bool Ticked = false;          // chosen for the import (the preview's check box)
    int Target = 0;               // the channel it fills; 0 when it fills none
    CsvSkip Skip = CsvSkip::None; // why it fills none
};

// A channel plan read from CSV text (',' or ';' with decimal commas, or tab
// separated), each row checked by the rules of the channel grid, placed on
// the channels, ready to replace the channel plan of the image. Nothing here
// changes the image but Apply. Every text it gives is worded by the program
// texts it reads with, which must outlive it.
class CsvImport {
public:
    static CsvImport Read(const TALL& all, std::string_view text,
                          const CsvImportOptions& options = {},
                          const TProgramTexts& texts = BuiltInTexts());

    CsvMode Mode() const { return options_.Mode; }
    const std::vector<CsvImportRow>& Rows() const { return rows_; }
    // The cell of `column` in a row; empty when the text has no such column.
    std::string Field(const CsvImportRow& row, std::string_view column) const;

    // What stops the import: a text that is no channel plan, in strict mode
    // every problem of every row (in line order), in fit mode that no row fits.
    std::vector<std::string> Errors() const;
    // Row by row: why a row fills no channel (one line each; in strict mode
    // only rows left out in the preview, the others are errors) and what was
    // adapted in a row that fills one.
    std::vector<std::string> Warnings() const;
    // Facts about the whole text, such as Location counted from 0.
    const std::vector<std::string>& Notices() const { return notices_; }

    int ChannelsFilled() const;
    bool CanApply() const { return Errors().empty(); }
    // "16 channels imported, 112 rows skipped: 92 outside 300–650 MHz, 4 DMR,
    // 16 no room"; "No channel imported: 3 errors." when it cannot apply.
    std::string Summary() const;

    // Why a row fills no channel, without its line.
    std::string SkipReason(const CsvImportRow& row) const;
    // What the preview says of a row: what was adapted in a row that fills a
    // channel; in strict mode every problem of a row the radio cannot hold;
    // else why it fills none. Sentences run on as the language writes them.
    std::string Note(const CsvImportRow& row) const;

    // Chooses a row or leaves it out. Refused (false) for a row the radio
    // cannot hold, and for one more row than there are channels left.
    bool SetTicked(std::size_t row, bool ticked);

    // Replaces the channel plan: every ticked row fills its channel, every
    // other channel becomes empty (unless KeepOtherChannels); settings and
    // identity stay. The bits of
    // ChannelFlags that the layout does not carry keep the value they have at
    // that channel number. Sets Modified. Refused, with the image untouched,
    // when the import cannot apply.
    Result<void> Apply(TALL& all) const;

private:
    bool ByLocation() const;
    int FirstChannel() const;
    void ReadLocations();
    void Place();
    std::string SkipLabel(const CsvImportRow& row) const;
    // "Line 7: " and the text, as every row's message begins.
    std::string LineOf(int line, const std::string& text) const;

    CsvImportOptions options_;
    const TProgramTexts* texts_ = &BuiltInTexts();
    int channelCount_ = 0;
    std::string limits_; // "300–650 MHz"
    CsvTable header_;    // the header only, to find the cells of a row
    std::vector<CsvImportRow> rows_;
    std::vector<int> locations_; // the channel each row's Location names, 0 when none
    std::vector<std::string> fileErrors_;
    std::vector<std::string> notices_;
};
