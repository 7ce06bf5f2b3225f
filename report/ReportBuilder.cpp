/*
 * Fills the report tables of a TfMaindb: one header row in myMain from the radio information, then
 * function rows and channel rows in myAdo. Each part comes from the open window given in
 * TReportSources when there is one. Otherwise it comes from the stored radio image, read through
 * the texts a window shows when it opens.
 */
#include "report/ReportBuilder.h"

#include "app/EditorHost.h"
#include "app/Maindb.h"
#include "editors/ChannelTable.h"
#include "editors/IdentityFields.h"
#include "editors/StoredTexts.h"
#include "lang/FormTexts.h"
#include "report/ReportRows.h"

#include <optional>

namespace {

// The radio information window as it shows the image when opened.
TInfoShown StoredInfo(const TALL& all) {
    const TFormTexts texts = TFormTexts::OnOpen(all, "fInfoMsg");
    return {
        {texts.Caption("lbModel", "Model Type"), all.ModelName},
        {texts.Caption("lbFreq", "Frequency[MHz]"), all.BandText},
        {texts.Caption("lbSerial", "Serial Number"), SerialNumberText(RadioImageView(all.Image))}};
}

// The function setting window as it shows the image when opened; its lists
// are translated with their entries.
class TStoredFunSet : public FunSetShown {
public:
    explicit TStoredFunSet(const TALL& all)
        : texts_(TFormTexts::OnOpen(all, "fBFunSet")),
          settings_(LoadSettings(RadioImageView(all.Image))) {}

    std::string Title() const override { return texts_.Caption("fBFunSet", "Function Setting"); }
    std::string Caption(FunSetId id) const override { return StoredFunSetCaption(texts_, id); }
    std::string Text(FunSetId id) const override { return StoredFunSetText(texts_, settings_, id); }
    bool Checked(FunSetId id) const override { return settings_[id] != 0; }

private:
    TFormTexts texts_;
    TFunctionSettings settings_;
};

} // namespace

void BuildReport(TfMaindb& db, const TReportSources& open) {
    // Both tables are cleared so that a rebuild replaces the previous report instead of adding to
    // it.
    db.myAdo.clear();
    db.myMain.clear();

    const TInfoShown info = open.Info ? *open.Info : StoredInfo(db.All);
    db.myMain.push_back(InfoReportRow(db.All.AppTitle, info));

    // Function rows are added before channel rows, and sections print in row order, so the
    // function section comes first.
    if (open.Functions) {
        AppendFunctionRows(db.myAdo, *open.Functions, db.Language);
    } else {
        AppendFunctionRows(db.myAdo, TStoredFunSet(db.All), db.Language);
    }

    if (open.Channels) {
        AppendChannelRows(db.myAdo, *open.Channels, db.Language);
    } else {
        NoEditorHost host;
        TChannelTable grid(db.All, host, StoredChannelTexts(db.All));
        // This grid has no host and is built only to read the stored channels. Its rows are loaded
        // before AppendChannelRows reads RowCount and the cells.
        grid.LoadAllRows();
        AppendChannelRows(db.myAdo, grid, db.Language);
    }
}
