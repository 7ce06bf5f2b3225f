/*
 * Runs the CSV import and export commands of the File menu. Both ask the desktop for a path that
 * starts in the last folder used and store that path's folder back. Import reads the file once to
 * check that it holds rows, then leaves the choice and the applying to the preview dialog. Export
 * writes the channel plan through the atomic writer, so a failed write leaves the old file as it
 * was. Every failure ends in an information box.
 */
#include "app/CsvCommands.h"

#include "app/AtomicFile.h"
#include "app/CsvPreview.h"
#include "app/Desktop.h"
#include "app/Maindb.h"
#include "app/TextFile.h"
#include "editors/ChannelCsv.h"
#include "editors/CsvImport.h"
#include "lang/MessageBox.h"
#include "lang/ShowMessageBox.h"

#include <QFileInfo>

namespace {

QString CsvFilter(const TfMaindb& db) {
    return QString::fromStdString(db.Texts(TextId::CsvFilter) + ";;" +
                                  db.Texts(TextId::AllFilesFilter));
}

QString Title(const TfMaindb& db, TextId id) {
    return QString::fromStdString(db.Texts(id));
}

void Tell(const TfMaindb& db, const std::string& text) {
    ShowMessageBox(db, db.Language.Confirmation, text, MsgInformation);
}

QString LastFolder(const TfMaindb& db) {
    return QString::fromStdString(db.All.LastFolder);
}

// The next file dialog starts where this one ended.
void RememberFolder(TfMaindb& db, const QString& path) {
    // The folder of the chosen file, e.g. "/data/plan.csv" gives "/data".
    db.All.LastFolder = QFileInfo(path).absolutePath().toStdString();
}

} // namespace

bool ImportCsvCommand(TfMaindb& db, Desktop& desktop, QWidget* parent) {
    const QString path = desktop.OpenFileName(parent, Title(db, TextId::ImportCsvTitle),
                                              CsvFilter(db), LastFolder(db));
    if (path.isEmpty()) {
        return false;
    }
    RememberFolder(db, path);
    const auto text = ReadTextFile(path.toStdString());
    if (!text) {
        Tell(db, db.Texts.Of(text.error()));
        return false;
    }
    // A text that holds no rows at all is no channel plan: nothing to preview.
    if (const CsvImport plan = CsvImport::Read(db.All, *text, {}, db.Texts); plan.Rows().empty()) {
        Tell(db, path.toStdString() + ":\n" + plan.Errors().front());
        return false;
    }
    TfCsvPreview preview(db, *text, QFileInfo(path).fileName(), parent);
    // Accepted only after the preview's Ok has applied the import, so true means the image really
    // changed.
    return preview.exec() == QDialog::Accepted;
}

void ExportCsvCommand(TfMaindb& db, Desktop& desktop, QWidget* parent) {
    QString path = desktop.SaveFileName(parent, Title(db, TextId::ExportCsvTitle), CsvFilter(db),
                                        LastFolder(db));
    if (path.isEmpty()) {
        return;
    }
    RememberFolder(db, path);
    // Only a name with no suffix gets ".csv": "plan" becomes "plan.csv", while "plan.txt" is kept.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".csv");
    }
    if (auto written = WriteFileAtomic(path.toStdString(), ExportChannelCsv(db.All)); !written) {
        Tell(db, db.Texts.Of(written.error()));
    }
}
