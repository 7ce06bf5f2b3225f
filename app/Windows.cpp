/*
 * Fills the table of windows behind the main window's commands. The three Hosted entries build a
 * form from the database alone and then attach the editor host. The channel grid and the channel
 * editor take the host in their constructors instead. Dialog entries are either free functions
 * that already match DialogRunner or a small lambda.
 */
#include "app/Windows.h"

#include "app/Maindb.h"
#include "editors/BFunSet.h"
#include "editors/BInfoEdit.h"
#include "editors/ChInfo.h"
#include "editors/EmbeddedMessage.h"
#include "editors/InfoMsg.h"
#include "editors/PassWord.h"
#include "lang/SetLanguage.h"
#include "link/ReadRadio.h"
#include "link/SetPort.h"
#include "link/TestFrequency.h"
#include "link/TestFrm.h"
#include "link/VerifyRadio.h"
#include "link/WriteRadio.h"
#include "report/ReportPrint.h"

namespace {

// The form is built from the database alone and is given the host only after it is constructed, so
// its constructor cannot use the host.
template <class Form> std::unique_ptr<QWidget> Hosted(TfMaindb& db, EditorHost& host) {
    auto form = std::make_unique<Form>(db);
    form->SetHost(&host);
    return form;
}

} // namespace

TfWindows DefaultWindows() {
    TfWindows w;
    w.ChannelGrid = [](TfMaindb& db, EditorHost& host) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfChInfo>(db, host);
    };
    w.ChannelEdit = [](TfMaindb& db, EditorHost& host) -> std::unique_ptr<QWidget> {
        return std::make_unique<TfBInfoEdit>(db, host);
    };
    w.RadioInformation = [](TfMaindb& db, EditorHost& host) { return Hosted<TfInfoMsg>(db, host); };
    w.Password = [](TfMaindb& db, EditorHost& host) { return Hosted<TfPassWord>(db, host); };
    w.FunctionSetting = [](TfMaindb& db, EditorHost& host) { return Hosted<TfBFunSet>(db, host); };
    // This runner returns false however the dialog was closed, so the main window's follow-up for
    // a completed job never runs after it.
    w.EmbeddedMessage = [](TfMaindb& db, QWidget* parent) {
        TfEmbeddedMessage dialog(db.All, parent);
        dialog.exec();
        return false;
    };
    w.SetLanguage = ChooseLanguage;
    w.ReadRadio = RunReadRadio;
    w.WriteRadio = RunWriteRadio;
    w.VerifyRadio = RunVerifyRadio;
    w.SetPort = RunSetPort;
    w.Print = PrintReport;
    w.PrintPreview = PreviewReport;
    w.ExportPdf = ExportReportPdf;
    w.TestFrequency = RunTestFrequency;
    w.TestOnline = RunTestFrm;
    return w;
}
