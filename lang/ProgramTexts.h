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
    NotAPortName,
    PortNoDevice,
    PortMissing,
    PortNoGroup,
    PortJoinGroup,
    PortInUse,
    PortOther,
    FileTooLarge,
    LeftAsItIs,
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

// Puts args[0] for %1, args[1] for %2, ... (up to %9); "%%" is one "%".
std::string FillText(std::string_view pattern, const std::vector<std::string>& args);

// A failure worded by a program text: the built-in English reason, with the
// key and the values so that a window can show it in the user's language.
// A failure that comes of another names it as its cause, worded after the
// values (%1 with no values).
Error TextError(TextId id, std::vector<std::string> args = {});
Error TextError(TextId id, std::vector<std::string> args, const Error& cause);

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
