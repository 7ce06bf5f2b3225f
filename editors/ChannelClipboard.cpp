/*
 * Copies channels as tab-separated CSV export rows and pastes text back through the CSV import,
 * which checks every row before any is written.
 */
#include "editors/ChannelClipboard.h"

#include "app/TALL.h"
#include "editors/ChannelCsv.h"
#include "editors/CsvImport.h"

std::string CopyChannels(const TALL& all, const ChannelList& channels) {
    return ExportChannelCsv(all, ValidChannels(all, channels), '\t');
}

Result<PastedChannels> PasteChannels(TALL& all, std::string_view text, int first,
                                     const TProgramTexts& texts) {
    // The size is checked before any parsing starts.
    if (text.size() > MaxPastedText) {
        return TextError(TextId::PasteTooLarge);
    }
    if (ValidChannels(all, {first}).empty()) {
        return TextError(TextId::PasteNoChannel, {std::to_string(first)});
    }
    CsvImportOptions options;
    options.FirstChannel = first;
    options.HeaderOptional = true;
    options.KeepOtherChannels = true;
    const CsvImport import = CsvImport::Read(all, text, options, texts);
    // All row errors are joined into one reason and returned before Apply, so a refused paste
    // leaves the image as it was.
    if (const auto errors = import.Errors(); !errors.empty()) {
        std::string reason;
        for (const std::string& error : errors) {
            reason += (reason.empty() ? "" : "\n") + error;
        }
        return Error{reason};
    }
    if (auto applied = import.Apply(all); !applied) {
        return applied.error();
    }
    PastedChannels pasted;
    for (const CsvImportRow& row : import.Rows()) {
        // Rows with no target channel are not listed as filled.
        if (row.Target > 0) {
            pasted.Filled.push_back(row.Target);
        }
    }
    pasted.Warnings = import.Warnings();
    return pasted;
}
