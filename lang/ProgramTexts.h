#pragma once

#include "radio/Result.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The program's own texts beyond the 22 messages of TLanguage: its other
// messages, dialog titles, file filters, the buttons of the message boxes and
// the print preview. Each is named by its key in the section [Texts] of a
// language file and has a built-in English wording, in which %1, %2, ... stand
// for the values put in.
//
// A new text gets an id here, a row in ProgramTextTable and its key in every
// shipped language file (the language-file test checks that).
enum class TextId : std::size_t {
    Locale,
    ButtonOk,
    ButtonYes,
    ButtonNo,
    ButtonRetry,
    ButtonCancel,
    DataFileFilter,
    CannotOpen,
    NotARegularFile,
    CannotRead,
    FileDamaged,
    BandNotStorable,
    CannotCreateNextTo,
    CannotWrite,
    LanguageIndexOutOfBounds,
    NoDevice,
    ImportCsvTitle,
    ExportCsvTitle,
    CsvFilter,
    AllFilesFilter,
    ExportPdfTitle,
    PdfFilter,
    PreviewTitle,
    PreviewExportPdf,
    ReportNoDevice,
    ReportNoNewPage,
    ReportNotFinished,
    PasteTooLarge,
    PasteNoChannel,
    CsvQuoteNotClosed,
    CsvNoHeader,
    CsvNoColumn,
    CsvNoRows,
    CsvLocationFromZero,
    CsvBadLocation,
    CsvLocationTwice,
    CsvLine,
    CsvSkipped,
    CsvAllLeftOut,
    CsvNoRowFits,
    CsvNoChannelLeft,
    CsvLeftOut,
    CsvErrorsOne,
    CsvErrorsMany,
    CsvNoneImported,
    CsvImportedOne,
    CsvImportedMany,
    CsvRowsSkippedOne,
    CsvRowsSkippedMany,
    CsvSummary,
    CsvSkipGroup,
    CsvListSeparator,
    CsvSentenceSeparator,
    CsvSkipNoFrequency,
    CsvSkipOutside,
    CsvSkipReverseSquelch,
    CsvSkipTone,
    CsvSkipInvalid,
    CsvSkipNoRoom,
    CsvSkipLeftOut,
    CsvBadMode,
    CsvFrequencyWord,
    CsvTransmitWord,
    CsvOffsetWord,
    CsvNotAFrequency,
    CsvTypedOutsideLimits,
    CsvOutsideLimits,
    CsvOutsideBand,
    CsvOffRaster,
    CsvNoFrequency,
    CsvSplitNoOffset,
    CsvBadDuplex,
    CsvNotACtcss,
    CsvCtcssNotHeld,
    CsvBadPolarity,
    CsvNotADcs,
    CsvDcsNotHeld,
    CsvBadCrossPair,
    CsvBadCrossForm,
    CsvReverseSquelch,
    CsvUnknownToneMode,
    CsvNotChoice,
    CsvBadPower,
    CsvBadSkip,
    CsvEncodeDropped,
    FreqNotANumber,
    FreqOutOfRange,
    ToneNotDcs,
    ToneNotANumber,
    ToneOutOfRange,
    HexTooLong,
    HexNotANumber,
    HexNotAPair,
    DateTimeBadForm,
    NotAPortName,
    PortNoDevice,
    PortMissing,
    PortNoGroup,
    PortJoinGroup,
    PortInUse,
    PortOther,
    FileTooLarge,
    LeftAsItIs,
    NoFileName,
    FileTooShort,
    FileForeignModel,
    FileBandRefused,
    NoModelForBand,
    NotABand,
    NotSixBandDigits,
    NotABlockStart,
    NoSuchChannel,
    PortNotOpen,
    PasswordChars,
    PasswordTooLong,
    DiffModelCode,
    DiffBandCode,
    SysNoEntry,
    SysAccess,
    SysNotPermitted,
    SysIsDirectory,
    SysNotDirectory,
    SysNoSpace,
    SysQuota,
    SysReadOnly,
    SysNameTooLong,
    SysInputOutput,
    PortClosedStatus,
    QtFolder,
    Count
};

struct ProgramText {
    TextId Id;
    std::string_view Key;
    std::string_view English;
};

inline constexpr std::string_view ProgramTextsSection = "Texts";

inline constexpr std::array<ProgramText, static_cast<std::size_t>(TextId::Count)> ProgramTextTable{{
    // The locale whose translations Qt's own dialogs (file, print) take.
    {TextId::Locale, "Locale", "en"},
    {TextId::ButtonOk, "ButtonOk", "OK"},
    {TextId::ButtonYes, "ButtonYes", "&Yes"},
    {TextId::ButtonNo, "ButtonNo", "&No"},
    {TextId::ButtonRetry, "ButtonRetry", "&Retry"},
    {TextId::ButtonCancel, "ButtonCancel", "Cancel"},
    {TextId::DataFileFilter, "DataFileFilter", "Data File(*.dat)"},
    {TextId::CannotOpen, "CannotOpen", "Cannot open \"%1\": %2."},
    {TextId::NotARegularFile, "NotARegularFile", "Cannot open \"%1\": it is not a regular file."},
    {TextId::CannotRead, "CannotRead", "Cannot read \"%1\": %2."},
    {TextId::FileDamaged, "FileDamaged",
     "\"%1\" is damaged: its band edges %2 are not decimal numbers."},
    {TextId::BandNotStorable, "BandNotStorable", "The band %1 cannot be stored in a data file."},
    {TextId::CannotCreateNextTo, "CannotCreateNextTo", "Cannot create a file next to \"%1\": %2"},
    {TextId::CannotWrite, "CannotWrite", "Cannot write \"%1\": %2"},
    {TextId::LanguageIndexOutOfBounds, "LanguageIndexOutOfBounds",
     "List index out of bounds (%1): SysInfo.Ini names no language for this entry."},
    {TextId::NoDevice, "NoDevice", "No device"},
    {TextId::ImportCsvTitle, "ImportCsvTitle", "Import CSV"},
    {TextId::ExportCsvTitle, "ExportCsvTitle", "Export CSV"},
    {TextId::CsvFilter, "CsvFilter", "CSV files (*.csv)"},
    {TextId::AllFilesFilter, "AllFilesFilter", "All files (*)"},
    {TextId::ExportPdfTitle, "ExportPdfTitle", "Export PDF"},
    {TextId::PdfFilter, "PdfFilter", "PDF files (*.pdf)"},
    {TextId::PreviewTitle, "PreviewTitle", "Print Preview"},
    {TextId::PreviewExportPdf, "PreviewExportPdf", "Export to PDF"},
    {TextId::ReportNoDevice, "ReportNoDevice", "The report cannot be drawn on this device."},
    {TextId::ReportNoNewPage, "ReportNoNewPage", "The report could not start a new page."},
    {TextId::ReportNotFinished, "ReportNotFinished", "The report could not be finished."},
    {TextId::PasteTooLarge, "PasteTooLarge", "The text to paste is too large to be channels."},
    {TextId::PasteNoChannel, "PasteNoChannel", "There is no channel %1 to paste to."},
    // The CSV import and paste. A value in quotes is a cell of the file; the
    // column names and the words a cell may hold (FM, Yes, split, ...) are
    // the file's and stay as they are. One and Many are the plural forms.
    {TextId::CsvQuoteNotClosed, "CsvQuoteNotClosed", "Line %1: a quoted field is never closed."},
    {TextId::CsvNoHeader, "CsvNoHeader", "The file holds no header line."},
    {TextId::CsvNoColumn, "CsvNoColumn", "The file has no %1 column."},
    {TextId::CsvNoRows, "CsvNoRows", "The file holds no channel rows, only its header."},
    {TextId::CsvLocationFromZero, "CsvLocationFromZero",
     "Location counts from 0 in this file: each row goes to the channel one higher (Location 0 is "
     "channel 1)."},
    {TextId::CsvBadLocation, "CsvBadLocation",
     "the location \"%1\" is not a channel number from %2 to %3."},
    {TextId::CsvLocationTwice, "CsvLocationTwice", "channel %1 is already given on line %2."},
    {TextId::CsvLine, "CsvLine", "Line %1: %2"},
    {TextId::CsvSkipped, "CsvSkipped", "skipped: %1"},
    {TextId::CsvAllLeftOut, "CsvAllLeftOut", "Every row is left out."},
    {TextId::CsvNoRowFits, "CsvNoRowFits", "No row fits this radio."},
    {TextId::CsvNoChannelLeft, "CsvNoChannelLeft", "no channel is left for it."},
    {TextId::CsvLeftOut, "CsvLeftOut", "left out."},
    {TextId::CsvErrorsOne, "CsvErrorsOne", "No channel imported: %1 error"},
    {TextId::CsvErrorsMany, "CsvErrorsMany", "No channel imported: %1 errors"},
    {TextId::CsvNoneImported, "CsvNoneImported", "No channel imported"},
    {TextId::CsvImportedOne, "CsvImportedOne", "%1 channel imported"},
    {TextId::CsvImportedMany, "CsvImportedMany", "%1 channels imported"},
    {TextId::CsvRowsSkippedOne, "CsvRowsSkippedOne", "%1 row skipped"},
    {TextId::CsvRowsSkippedMany, "CsvRowsSkippedMany", "%1 rows skipped"},
    {TextId::CsvSummary, "CsvSummary", "%1, %2: %3"},
    {TextId::CsvSkipGroup, "CsvSkipGroup", "%1 %2"},
    {TextId::CsvListSeparator, "CsvListSeparator", ", "},
    // Between the sentences of one row's note.
    {TextId::CsvSentenceSeparator, "CsvSentenceSeparator", " "},
    {TextId::CsvSkipNoFrequency, "CsvSkipNoFrequency", "no frequency"},
    {TextId::CsvSkipOutside, "CsvSkipOutside", "outside %1"},
    {TextId::CsvSkipReverseSquelch, "CsvSkipReverseSquelch", "reverse squelch"},
    {TextId::CsvSkipTone, "CsvSkipTone", "unusable tone"},
    {TextId::CsvSkipInvalid, "CsvSkipInvalid", "invalid"},
    {TextId::CsvSkipNoRoom, "CsvSkipNoRoom", "no room"},
    {TextId::CsvSkipLeftOut, "CsvSkipLeftOut", "left out"},
    {TextId::CsvBadMode, "CsvBadMode", "the Mode \"%1\" is not one this radio has (FM or NFM)."},
    {TextId::CsvFrequencyWord, "CsvFrequencyWord", "frequency"},
    {TextId::CsvTransmitWord, "CsvTransmitWord", "transmit frequency"},
    {TextId::CsvOffsetWord, "CsvOffsetWord", "offset"},
    {TextId::CsvNotAFrequency, "CsvNotAFrequency", "the %1 \"%2\" is not a frequency in MHz."},
    {TextId::CsvTypedOutsideLimits, "CsvTypedOutsideLimits",
     "the %1 \"%2\" is outside the radio's limits %3 to %4 MHz."},
    {TextId::CsvOutsideLimits, "CsvOutsideLimits",
     "the %1 %2 MHz is outside the radio's limits %3 to %4 MHz."},
    {TextId::CsvOutsideBand, "CsvOutsideBand", "the %1 %2 MHz lies outside the band %3."},
    {TextId::CsvOffRaster, "CsvOffRaster",
     "the %1 %2 MHz is off the channel raster; stored as %3 MHz."},
    {TextId::CsvNoFrequency, "CsvNoFrequency", "the row has no frequency."},
    {TextId::CsvSplitNoOffset, "CsvSplitNoOffset",
     "Duplex split needs the transmit frequency in Offset."},
    {TextId::CsvBadDuplex, "CsvBadDuplex", "the duplex \"%1\" is not one of +, -, split, off."},
    {TextId::CsvNotACtcss, "CsvNotACtcss", "the %1 \"%2\" is not a CTCSS tone in Hz."},
    {TextId::CsvCtcssNotHeld, "CsvCtcssNotHeld",
     "the %1 \"%2\" is not a CTCSS tone this radio can hold."},
    {TextId::CsvBadPolarity, "CsvBadPolarity", "the DtcsPolarity \"%1\" is not two of N and R."},
    {TextId::CsvNotADcs, "CsvNotADcs", "the %1 \"%2\" is not a DCS code."},
    {TextId::CsvDcsNotHeld, "CsvDcsNotHeld",
     "the %1 \"%2\" is not a DCS code this radio can hold."},
    {TextId::CsvBadCrossPair, "CsvBadCrossPair",
     "the CrossMode \"%1\" is not a pair of Tone, DTCS or nothing."},
    {TextId::CsvBadCrossForm, "CsvBadCrossForm", "the CrossMode \"%1\" is not of the form A->B."},
    {TextId::CsvReverseSquelch, "CsvReverseSquelch",
     "the tone mode %1 needs reverse squelch, which this radio does not have."},
    {TextId::CsvUnknownToneMode, "CsvUnknownToneMode", "the tone mode \"%1\" is unknown."},
    {TextId::CsvNotChoice, "CsvNotChoice", "the %1 \"%2\" is not %3 or %4."},
    {TextId::CsvBadPower, "CsvBadPower", "the Power \"%1\" is not High, Low or a number of watts."},
    {TextId::CsvBadSkip, "CsvBadSkip", "the Skip \"%1\" is not empty, S or P."},
    {TextId::CsvEncodeDropped, "CsvEncodeDropped",
     "without a transmit frequency the encode tone is dropped."},
    {TextId::FreqNotANumber, "FreqNotANumber", "\"%1\" is not a frequency."},
    {TextId::FreqOutOfRange, "FreqOutOfRange",
     "The frequency %1 MHz is out of the range 0 to 999.99999 MHz."},
    {TextId::ToneNotDcs, "ToneNotDcs", "\"%1\" is not a DCS code."},
    {TextId::ToneNotANumber, "ToneNotANumber", "\"%1\" is not a tone."},
    {TextId::ToneOutOfRange, "ToneOutOfRange",
     "The tone %1 Hz is out of the range 0.0 to 799.9 Hz."},
    {TextId::HexTooLong, "HexTooLong", "\"%1\" is too long for a hexadecimal number."},
    {TextId::HexNotANumber, "HexNotANumber", "\"%1\" is not a hexadecimal number."},
    {TextId::HexNotAPair, "HexNotAPair", "\"%1\" is not a pair of hexadecimal digits."},
    {TextId::DateTimeBadForm, "DateTimeBadForm", "\"%1\" is not a date and time of the form %2."},
    // Why a serial port did not open, under the LPortError message: %1 is the
    // port ("COM3"), %2 its device, %3 the group or the system's own text.
    {TextId::NotAPortName, "NotAPortName", "\"%1\" is not a serial port name (COM1 to COM%2)."},
    {TextId::PortNoDevice, "PortNoDevice",
     "No serial device is known as %1. Connect the programming cable, or pin a device in the "
     "[Ports] section of SysInfo.Ini, for example %1=/dev/ttyUSB0."},
    {TextId::PortMissing, "PortMissing",
     "%1 (%2) is not there. Check that the programming cable is plugged in."},
    {TextId::PortNoGroup, "PortNoGroup",
     "Permission denied for %1 (%2). No group may use this device, so joining one does not "
     "help: it needs a udev rule (see \"Serial port access\" in the README)."},
    {TextId::PortJoinGroup, "PortJoinGroup",
     "Permission denied for %1 (%2). Serial ports belong to a group, usually \"dialout\" (here "
     "\"%3\"): add your user to it with \"sudo usermod -aG %3 $USER\", then log out and in "
     "again."},
    {TextId::PortInUse, "PortInUse", "%1 (%2) is in use by another program."},
    {TextId::PortOther, "PortOther", "%1 (%2): %3"},
    {TextId::FileTooLarge, "FileTooLarge", "\"%1\" is larger than %2 bytes."},
    // %1: why a settings file could not be read.
    {TextId::LeftAsItIs, "LeftAsItIs", "%1 It was left as it is."},
    {TextId::NoFileName, "NoFileName", "No file name was given."},
    {TextId::FileTooShort, "FileTooShort", "\"%1\" is too short to be a data file."},
    {TextId::FileForeignModel, "FileForeignModel",
     "\"%1\" is for a model this program does not support."},
    // %2: why the file's band cannot be used.
    {TextId::FileBandRefused, "FileBandRefused", "\"%1\": %2"},
    {TextId::NoModelForBand, "NoModelForBand", "No registered model supports the band \"%1\"."},
    {TextId::NotABand, "NotABand", "\"%1\" is not a band of the form \"400 - 470MHz\"."},
    {TextId::NotSixBandDigits, "NotSixBandDigits", "\"%1\" are not six band digits."},
    {TextId::NotABlockStart, "NotABlockStart",
     "Radio address %1 is not the start of a block of the radio's memory."},
    {TextId::NoSuchChannel, "NoSuchChannel", "There is no channel %1."},
    {TextId::PortNotOpen, "PortNotOpen", "The port is not open."},
    {TextId::PasswordChars, "PasswordChars", "a password may hold only letters, digits and spaces"},
    {TextId::PasswordTooLong, "PasswordTooLong", "a password has at most %1 characters"},
    // Names of the identity fields in the list of a radio's differences.
    {TextId::DiffModelCode, "DiffModelCode", "Model code"},
    {TextId::DiffBandCode, "DiffBandCode", "Band code"},
    // The system's reasons a file could not be used, as the C library words
    // them in English.
    {TextId::SysNoEntry, "SysNoEntry", "No such file or directory"},
    {TextId::SysAccess, "SysAccess", "Permission denied"},
    {TextId::SysNotPermitted, "SysNotPermitted", "Operation not permitted"},
    {TextId::SysIsDirectory, "SysIsDirectory", "Is a directory"},
    {TextId::SysNotDirectory, "SysNotDirectory", "Not a directory"},
    {TextId::SysNoSpace, "SysNoSpace", "No space left on device"},
    {TextId::SysQuota, "SysQuota", "Disk quota exceeded"},
    {TextId::SysReadOnly, "SysReadOnly", "Read-only file system"},
    {TextId::SysNameTooLong, "SysNameTooLong", "File name too long"},
    {TextId::SysInputOutput, "SysInputOutput", "Input/output error"},
    // The power test's port status after a failed sequence closed the port.
    {TextId::PortClosedStatus, "PortClosedStatus", "    COM:Close"},
    // The type of a folder in the file dialogs, where Qt's translations lack it.
    {TextId::QtFolder, "QtFolder", "Folder"},
}};

// The table is in id order, so an id indexes its own row.
static_assert([] {
    for (std::size_t i = 0; i < ProgramTextTable.size(); ++i) {
        if (static_cast<std::size_t>(ProgramTextTable[i].Id) != i) {
            return false;
        }
    }
    return true;
}());

// The built-in English wording of a text.
inline std::string_view EnglishText(TextId id) {
    return ProgramTextTable[static_cast<std::size_t>(id)].English;
}

// Puts args[0] for %1, args[1] for %2, ... (up to %9); "%%" is one "%".
std::string FillText(std::string_view pattern, const std::vector<std::string>& args);

// A failure worded by a program text: the built-in English reason, with the
// key and the values so that a window can show it in the user's language.
// A failure that comes of another names it as its cause, worded after the
// values (%1 with no values).
Error TextError(TextId id, std::vector<std::string> args = {});
Error TextError(TextId id, std::vector<std::string> args, const Error& cause);

// The system's reason for the error number `err`: a program text for the
// failures a user meets with files, else the C library's own words.
Error SystemError(int err);

// The program texts of one language, from its language file; a missing file
// or key gives the built-in English text.
class TProgramTexts {
public:
    TProgramTexts();

    void Load(const std::string& appDir, const std::string& languageName);

    std::string operator()(TextId id, const std::vector<std::string>& args = {}) const;
    // The reason of a failure in this language: a program text when it names
    // one, else its reason as it is.
    std::string Of(const Error& error) const;

private:
    std::array<std::string, ProgramTextTable.size()> patterns_;
};

// The built-in English texts, for what words no user's language (the
// command line).
const TProgramTexts& BuiltInTexts();
