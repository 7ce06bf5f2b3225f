/*
 * Reads CSV text into a channel plan for a radio image, checks and places each row, and writes the
 * chosen rows into the image on request. Read parses the table, builds one CsvImportRow per data
 * row with the checks of ReadCsvChannel, maps Location values to channels when the import goes by
 * Location, and then calls Place to give each ticked row its target channel. SetTicked changes a
 * row's choice and calls Place again, so targets always follow the current ticks. Errors,
 * Warnings, Note and Summary only read the rows and their targets. Apply is the one step that
 * writes to the image.
 */
#include "editors/CsvImport.h"

#include "app/TALL.h"
#include "editors/ChannelCsv.h"
#include "lang/ProgramTexts.h"
#include "radio/ChannelCodec.h"
#include "radio/NumberText.h"
#include "radio/RadioImage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <utility>

namespace {

// A text that names a number of things, in its form for one or for many.
std::string Count(const TProgramTexts& texts, std::size_t n, TextId one, TextId many) {
    // The count itself is passed as the text's argument, so 1 picks the singular text and 0 or 2
    // picks the plural.
    return texts(n == 1 ? one : many, {std::to_string(n)});
}

// A model limit as the summary names it: "300", "136.5".
std::string Limit(double mhz) {
    char text[64];
    // %g drops trailing zeros, so 300.0 gives "300" and 136.5 gives "136.5".
    std::snprintf(text, sizeof text, "%g", mhz);
    return text;
}

std::string Upper(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

CsvImport CsvImport::Read(const TALL& all, std::string_view text, const CsvImportOptions& options,
                          const TProgramTexts& texts) {
    CsvImport import;
    import.options_ = options;
    import.texts_ = &texts;
    import.channelCount_ = std::clamp(all.ChannelCount, 0, RadioImage::MaxChannels);
    import.limits_ = Limit(all.MinFreq) + "\u2013" + Limit(all.MaxFreq) + " MHz";
    const auto& layout = ChannelCsvColumns();
    // The export layout is passed as the fallback header only when headerless text is allowed;
    // with an empty span the first non-blank line is always the header.
    auto table =
        ReadCsvTable(text, options.HeaderOptional ? std::span<const std::string_view>(layout)
                                                  : std::span<const std::string_view>());
    if (!table) {
        import.fileErrors_.push_back(texts.Of(table.error()));
        return import;
    }
    for (const std::string_view required : {"Location", "Frequency"}) {
        // Location is required only when rows go to the channel their Location names; Frequency is
        // always required.
        if (!table->Column(required) && (required != "Location" || import.ByLocation())) {
            import.fileErrors_.push_back(texts(TextId::CsvNoColumn, {std::string(required)}));
        }
    }
    if (table->Rows.empty()) {
        import.fileErrors_.push_back(texts(TextId::CsvNoRows));
    }
    // Any file-level error returns before the rows are read, so such an import has no rows, and
    // Errors reports only these errors.
    if (!import.fileErrors_.empty()) {
        return import;
    }
    import.header_.Header = table->Header;
    for (const CsvTable::Row& row : table->Rows) {
        CsvRowRead read = ReadCsvChannel(all, *table, row, texts);
        import.rows_.push_back({row.Line, row.Fields, std::move(read.Channel),
                                std::move(read.Problems), std::move(read.Warnings)});
    }
    // Location problems are added to the rows here, before the loop below, so a row with a wrong
    // Location also loses its channel and its tick.
    if (import.ByLocation()) {
        import.ReadLocations();
    }
    for (CsvImportRow& row : import.rows_) {
        if (!row.Problems.empty()) {
            // A row with any problem keeps no channel. This is what SetTicked checks to refuse
            // ticking it.
            row.Channel.reset();
        }
        row.Ticked = row.Channel.has_value();
    }
    import.Place();
    return import;
}

// Each row's channel from its Location. Plans made for radios that number
// their memories from 0 start at 0: then every Location counts one higher.
void CsvImport::ReadLocations() {
    std::vector<std::optional<std::uint32_t>> given;
    for (const CsvImportRow& row : rows_) {
        // ParseDigits gives no value for an empty or non-numeric cell, and that row then fails the
        // range check below.
        given.push_back(ParseDigits(Field(row, "Location")));
    }
    const bool fromZero = std::ranges::any_of(given, [](const auto& n) { return n && *n == 0; });
    if (fromZero) {
        notices_.push_back((*texts_)(TextId::CsvLocationFromZero));
    }
    // For example, Locations 0, 1, 2 set shift to 1 and fill channels 1, 2, 3. With 128 channels
    // the accepted range then reads 0 to 127 in the message.
    const std::uint32_t shift = fromZero ? 1 : 0;
    std::map<std::uint32_t, int> lineOf;
    locations_.assign(rows_.size(), 0);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        CsvImportRow& row = rows_[i];
        CsvProblem problem;
        if (!given[i] || *given[i] + shift < 1 ||
            *given[i] + shift > static_cast<std::uint32_t>(channelCount_)) {
            problem.Text = (*texts_)(TextId::CsvBadLocation,
                                     {Shown(Field(row, "Location")), std::to_string(1 - shift),
                                      std::to_string(channelCount_ - static_cast<int>(shift))});
        } else if (const auto [it, added] = lineOf.emplace(*given[i], row.Line); !added) {
            problem.Text = (*texts_)(TextId::CsvLocationTwice, {std::to_string(*given[i] + shift),
                                                                std::to_string(it->second)});
        } else {
            locations_[i] = static_cast<int>(*given[i] + shift);
            continue;
        }
        // The Location problem goes first, so Place takes its Kind as the row's Skip and
        // SkipReason shows its text.
        row.Problems.insert(row.Problems.begin(), std::move(problem));
    }
}

bool CsvImport::ByLocation() const {
    // Only strict mode with no first channel set places rows by Location. Every other case fills
    // the channels in file order.
    return options_.Mode == CsvMode::Strict && options_.FirstChannel == 0;
}

int CsvImport::FirstChannel() const {
    return options_.FirstChannel > 0 ? options_.FirstChannel : 1;
}

// Place recomputes every target from scratch. In file order, ticked rows take consecutive channels
// from FirstChannel until channelCount_ is reached. For example, with first channel 5 and 8
// channels, four ticked rows fill 5 to 8 and a fifth gets NoRoom. Unticked rows get NotChosen
// while room remains.
void CsvImport::Place() {
    int next = FirstChannel();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        CsvImportRow& row = rows_[i];
        row.Target = 0;
        row.Skip = CsvSkip::None;
        if (!row.Problems.empty()) {
            row.Ticked = false;
            row.Skip = row.Problems.front().Kind;
        } else if (row.Ticked && ByLocation()) {
            row.Target = locations_[i];
        } else if (row.Ticked && next <= channelCount_) {
            row.Target = next++;
        } else {
            row.Ticked = false;
            // When going by Location, room is never the reason, because each row has its own
            // channel.
            row.Skip = ByLocation() || next <= channelCount_ ? CsvSkip::NotChosen : CsvSkip::NoRoom;
        }
    }
}

bool CsvImport::SetTicked(std::size_t index, bool ticked) {
    if (index >= rows_.size() || (ticked && !rows_[index].Channel)) {
        return false;
    }
    if (ticked && !rows_[index].Ticked && !ByLocation() &&
        ChannelsFilled() >= channelCount_ - FirstChannel() + 1) {
        return false;
    }
    rows_[index].Ticked = ticked;
    // Ticks change which channels the later rows take, so every row is placed again.
    Place();
    return true;
}

std::string CsvImport::Field(const CsvImportRow& row, std::string_view column) const {
    const auto i = header_.Column(column);
    // A column missing from the header, or a row shorter than the header, gives an empty cell.
    return i && *i < row.Fields.size() ? row.Fields[*i] : std::string();
}

int CsvImport::ChannelsFilled() const {
    return static_cast<int>(
        std::ranges::count_if(rows_, [](const CsvImportRow& row) { return row.Target > 0; }));
}

std::vector<std::string> CsvImport::Errors() const {
    // Text that is no channel plan gives only its own errors.
    std::vector<std::string> errors = fileErrors_;
    if (!errors.empty()) {
        return errors;
    }
    if (options_.Mode == CsvMode::Strict) {
        for (const CsvImportRow& row : rows_) {
            for (const CsvProblem& problem : row.Problems) {
                errors.push_back(LineOf(row.Line, problem.Text));
            }
        }
    }
    if (errors.empty() && ChannelsFilled() == 0) {
        const bool anyHeld = std::ranges::any_of(
            rows_, [](const CsvImportRow& row) { return row.Channel.has_value(); });
        // The message depends on why nothing is filled: if some row holds a channel, the user left
        // every row out; otherwise no row fits the radio.
        errors.push_back((*texts_)(anyHeld ? TextId::CsvAllLeftOut : TextId::CsvNoRowFits));
    }
    return errors;
}

std::vector<std::string> CsvImport::Warnings() const {
    std::vector<std::string> warnings;
    for (const CsvImportRow& row : rows_) {
        if (row.Target > 0) {
            for (const std::string& warning : row.Warnings) {
                warnings.push_back(LineOf(row.Line, warning));
            }
        } else if (options_.Mode == CsvMode::Fit || row.Problems.empty()) {
            warnings.push_back(LineOf(row.Line, (*texts_)(TextId::CsvSkipped, {SkipReason(row)})));
        }
    }
    return warnings;
}

std::string CsvImport::Note(const CsvImportRow& row) const {
    std::vector<std::string> sentences;
    if (row.Target > 0) {
        sentences = row.Warnings;
    } else if (options_.Mode == CsvMode::Strict && !row.Problems.empty()) {
        for (const CsvProblem& problem : row.Problems) {
            sentences.push_back(problem.Text);
        }
    } else {
        // A row that fills nothing in fit mode, or has no problems, is described by its skip
        // reason alone.
        return SkipReason(row);
    }
    const std::string separator = (*texts_)(TextId::CsvSentenceSeparator);
    std::string note;
    for (const std::string& sentence : sentences) {
        note += (note.empty() ? "" : separator) + sentence;
    }
    return note;
}

std::string CsvImport::SkipReason(const CsvImportRow& row) const {
    switch (row.Skip) {
    case CsvSkip::NoRoom:
        return (*texts_)(TextId::CsvNoChannelLeft);
    case CsvSkip::NotChosen:
        return (*texts_)(TextId::CsvLeftOut);
    default:
        // Rows skipped for a problem show that problem's text. With no problem and no other kind,
        // the text is empty.
        return row.Problems.empty() ? std::string() : row.Problems.front().Text;
    }
}

std::string CsvImport::SkipLabel(const CsvImportRow& row) const {
    const TProgramTexts& texts = *texts_;
    switch (row.Skip) {
    case CsvSkip::NoFrequency:
        return texts(TextId::CsvSkipNoFrequency);
    case CsvSkip::OutsideLimits:
        return texts(TextId::CsvSkipOutside, {limits_});
    case CsvSkip::Mode:
        // The Mode cell is upper-cased, so "dmr" and "DMR" land in the same group of the summary.
        return Upper(Shown(Field(row, "Mode")));
    case CsvSkip::ReverseSquelch:
        return texts(TextId::CsvSkipReverseSquelch);
    case CsvSkip::Tone:
        return texts(TextId::CsvSkipTone);
    case CsvSkip::NoRoom:
        return texts(TextId::CsvSkipNoRoom);
    case CsvSkip::NotChosen:
        return texts(TextId::CsvSkipLeftOut);
    default:
        return texts(TextId::CsvSkipInvalid);
    }
}

std::string CsvImport::LineOf(int line, const std::string& text) const {
    return (*texts_)(TextId::CsvLine, {std::to_string(line), text});
}

std::string CsvImport::Summary() const {
    const TProgramTexts& texts = *texts_;
    if (options_.Mode == CsvMode::Strict) {
        std::size_t errors = 0;
        for (const CsvImportRow& row : rows_) {
            errors += row.Problems.size();
        }
        // In strict mode any problem blocks the import, so the summary gives only the error count.
        if (errors > 0) {
            return Count(texts, errors, TextId::CsvErrorsOne, TextId::CsvErrorsMany);
        }
    }
    const int filled = ChannelsFilled();
    const std::string imported = filled == 0
                                     ? texts(TextId::CsvNoneImported)
                                     : Count(texts, static_cast<std::size_t>(filled),
                                             TextId::CsvImportedOne, TextId::CsvImportedMany);
    // Groups in the order of the kinds, each kind's labels (the modes) in
    // the order they first appear.
    std::vector<std::pair<std::pair<CsvSkip, std::string>, std::size_t>> groups;
    std::size_t skipped = 0;
    for (const CsvImportRow& row : rows_) {
        if (row.Target > 0) {
            continue;
        }
        ++skipped;
        const std::pair<CsvSkip, std::string> key{row.Skip, SkipLabel(row)};
        const auto it = std::ranges::find_if(groups, [&](const auto& g) { return g.first == key; });
        if (it == groups.end()) {
            groups.push_back({key, 1});
        } else {
            ++it->second;
        }
    }
    // stable_sort orders the groups by skip kind and keeps the first-appearance order of labels
    // within a kind, as in "92 outside 300–650 MHz, 4 DMR, 16 no room".
    std::ranges::stable_sort(groups, {}, [](const auto& g) { return g.first.first; });
    if (skipped == 0) {
        return imported;
    }
    std::string kinds;
    for (const auto& [key, count] : groups) {
        kinds += (kinds.empty() ? "" : texts(TextId::CsvListSeparator)) +
                 texts(TextId::CsvSkipGroup, {std::to_string(count), key.second});
    }
    return texts(TextId::CsvSummary,
                 {imported,
                  Count(texts, skipped, TextId::CsvRowsSkippedOne, TextId::CsvRowsSkippedMany),
                  kinds});
}

Result<void> CsvImport::Apply(TALL& all) const {
    if (const auto errors = Errors(); !errors.empty()) {
        return Error{errors.front()};
    }
    // The whole image is copied so that a failure partway through the stores below can restore it.
    const ImageBytes before = all.Image;
    // The vector is indexed by channel number, so slot 0 is unused.
    std::vector<bool> filled(RadioImage::MaxChannels + 1, false);
    for (const CsvImportRow& row : rows_) {
        if (row.Target > 0) {
            filled[static_cast<std::size_t>(row.Target)] = true;
        }
    }
    // A channel is emptied by clearing its RX frequency. The result of that call is ignored.
    for (int n = 1; n <= RadioImage::MaxChannels && !options_.KeepOtherChannels; ++n) {
        if (!filled[static_cast<std::size_t>(n)]) {
            (void)SetChannelField(all, n, FieldRxFreq, "");
        }
    }
    for (const CsvImportRow& row : rows_) {
        if (row.Target == 0) {
            continue;
        }
        if (auto stored = StoreCsvChannel(all, row.Target, *row.Channel); !stored) {
            // Channels that were already emptied or stored are restored with the rest of the
            // image, and Modified stays unset.
            all.Image = before;
            return Error{LineOf(row.Line, texts_->Of(stored.error()))};
        }
    }
    all.Modified = true;
    return {};
}
