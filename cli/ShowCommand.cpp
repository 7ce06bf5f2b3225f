/*
 * Prints what a data file holds, either as aligned text or as one JSON object. Run opens the file
 * into a TfMaindb, reads the identity fields from its image and trims the serial number. It then
 * either hands off to ShowJson or prints the identity, the visible function settings and a channel
 * grid built by a TChannelTable. Both outputs list only visible settings, and the JSON takes its
 * channel fields from a CSV export rather than from the grid.
 */
#include "cli/ShowCommand.h"

#include "app/EditorHost.h"
#include "app/Maindb.h"
#include "cli/JsonOutput.h"
#include "editors/ChannelCsv.h"
#include "editors/ChannelTable.h"
#include "editors/CsvTable.h"
#include "editors/FunctionSettings.h"
#include "editors/IdentityFields.h"

#include <algorithm>
#include <iomanip>
#include <vector>

namespace {

// Each column is as wide as its title or its widest cell, and cells are joined by two spaces. Rows
// and columns count from 1 for Cell, while the layout vector is indexed from 0.
void PrintChannels(std::ostream& out, const TChannelTable& table) {
    const auto& columns = table.ColumnLayout();
    std::vector<std::size_t> widths;
    for (int c = 1; c <= TChannelTable::Columns; ++c) {
        std::size_t width = columns[static_cast<std::size_t>(c - 1)].Title.size();
        for (int row = 1; row <= table.RowCount(); ++row) {
            width = std::max(width, table.Cell(row, c).Text.size());
        }
        widths.push_back(width);
    }
    // Builds one row from a callable that gives the text of column c; the header and the data rows
    // share it.
    const auto line = [&](auto text) {
        std::string row;
        for (int c = 1; c <= TChannelTable::Columns; ++c) {
            const std::string cell = text(c);
            row += (c > 1 ? "  " : "") + cell +
                   std::string(widths[static_cast<std::size_t>(c - 1)] - cell.size(), ' ');
        }
        // On an all-blank row find_last_not_of gives npos and npos + 1 wraps to 0, so the whole
        // row is erased.
        row.erase(row.find_last_not_of(' ') + 1);
        out << row << "\n";
    };
    line([&](int c) { return columns[static_cast<std::size_t>(c - 1)].Title; });
    for (int row = 1; row <= table.RowCount(); ++row) {
        line([&](int c) { return table.Cell(row, c).Text; });
    }
}

// Captions are padded to the longest caption of all controls, hidden ones included, so the values
// line up; an empty text from FunSetText means the stored value matches no entry.
void PrintSettings(std::ostream& out, const TFunctionSettings& settings) {
    std::size_t width = 0;
    for (const TFunSetControl& control : FunSetControls()) {
        width = std::max(width, control.Caption.size());
    }
    for (const TFunSetControl& control : FunSetControls()) {
        if (!control.Visible) {
            continue;
        }
        const std::string text = FunSetText(settings, control.Id);
        out << "  " << control.Caption << ": " << std::string(width - control.Caption.size(), ' ')
            << (text.empty() ? "(no entry for the stored value)" : text) << "\n";
    }
}

} // namespace

int ShowCommand::Run(const ParsedArgs& args) {
    TfMaindb db(ctx_.AppDir);
    if (auto opened = OpenDataFile(db, args.Positionals[0]); !opened) {
        return Fail(opened.error().Reason);
    }
    const RadioImageView image(db.All.Image);
    std::string serial = SerialNumberText(image);
    // Trailing spaces are cut before the serial is printed or put into JSON.
    serial.erase(serial.find_last_not_of(' ') + 1);
    if (args.Flag("json")) {
        return ShowJson(db, args.Positionals[0], serial);
    }
    std::ostream& out = ctx_.Out;
    out << "Model: " << db.All.ModelName << "\n";
    out << "Band: " << db.All.BandText << "\n";
    out << "Serial number: " << serial << "\n";
    out << "Write time: " << WriteTimeText(image) << "\n";
    out << "\nFunction settings\n";
    PrintSettings(out, LoadSettings(image));
    out << "\nChannels\n";
    NoEditorHost host;
    TChannelTable table(db.All, host);
    // Rows are loaded before PrintChannels reads RowCount and Cell.
    table.LoadAllRows();
    PrintChannels(out, table);
    return ExitOk;
}

// Reads the image again from db; a setting whose text is empty becomes JSON null instead of an
// empty string.
int ShowCommand::ShowJson(const TfMaindb& db, const std::string& file, const std::string& serial) {
    const RadioImageView image(db.All.Image);
    QJsonObject settings;
    const TFunctionSettings values = LoadSettings(image);
    for (const TFunSetControl& control : FunSetControls()) {
        if (control.Visible) {
            const std::string text = FunSetText(values, control.Id);
            settings.insert(JsonText(std::string(control.Caption)),
                            text.empty() ? QJsonValue() : QJsonValue(JsonText(text)));
        }
    }
    // The channels with the fields of an exported CSV file.
    QJsonArray channels;
    // When the CSV export cannot be parsed back, channels stays an empty array and the command
    // still succeeds.
    if (const auto csv = ReadCsvTable(ExportChannelCsv(db.All))) {
        for (const CsvTable::Row& row : csv->Rows) {
            QJsonObject channel;
            // Stops at the shorter of header and row, so a short row gives an object with fewer
            // keys and extra fields are dropped.
            for (std::size_t i = 0; i < csv->Header.size() && i < row.Fields.size(); ++i) {
                channel.insert(JsonText(csv->Header[i]), JsonText(row.Fields[i]));
            }
            channels.append(channel);
        }
    }
    PrintJson(ctx_.Out, {{"file", JsonText(file)},
                         {"model", JsonText(db.All.ModelName)},
                         {"modelCode", JsonText(db.All.ModelCode)},
                         {"band", JsonText(db.All.BandText)},
                         {"serialNumber", JsonText(serial)},
                         {"writeTime", JsonText(WriteTimeText(image))},
                         {"settings", settings},
                         {"channels", channels}});
    return ExitOk;
}
