#include "editors/ChannelClipboard.h"

#include "app/TALL.h"
#include "editors/ChannelCsv.h"
#include "editors/CsvImport.h"

std::string CopyChannels(const TALL& all, const ChannelList& channels) {
    return ExportChannelCsv(all, ValidChannels(all, channels), '\t');
}

Result<PastedChannels> PasteChannels(TALL& all, std::string_view text, int first) {
    if (text.size() > MaxPastedText) {
        return Error{"The text to paste is too large to be channels."};
    }
    if (ValidChannels(all, {first}).empty()) {
        return Error{"There is no channel " + std::to_string(first) + " to paste to."};
    }
    CsvImportOptions options;
    options.FirstChannel = first;
    options.HeaderOptional = true;
    options.KeepOtherChannels = true;
    const CsvImport import = CsvImport::Read(all, text, options);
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
        if (row.Target > 0) {
            pasted.Filled.push_back(row.Target);
        }
    }
    pasted.Warnings = import.Warnings();
    return pasted;
}
