/*
 * Keeps the loaded data file's name and the undo history of the image, and routes New, Open, Save
 * and a model change through these. Any step that would discard the image first goes through
 * SaveCheck, which may save. Load and StartFresh replace the image and call Restart, so the
 * history begins at a saved state. CommitEdits, Undo, Redo and Restore recompute Modified against
 * that saved state after each change. The ui_ callbacks supply the paths, the questions and the
 * messages, and are told when the file or the image changed.
 */
#include "app/Document.h"

#include "app/Maindb.h"
#include "app/RecentFiles.h"
#include "radio/Catalogue.h"
#include "radio/DataFile.h"

#include <filesystem>

void TDocument::New() {
    // SaveCheck is true unless a save was tried and failed.
    if (SaveCheck()) {
        StartFresh();
    }
}

void TDocument::StartFresh() {
    ResetImage(db_.All, db_.Bands, ui_.Now());
    FileName.clear();
    // The fresh image becomes the history's saved state, so Modified is false.
    Restart(true);
    ui_.ImageReplaced();
}

void TDocument::Open() {
    if (!SaveCheck()) {
        return;
    }
    if (const std::optional<std::string> path = ui_.OpenPath()) {
        Load(*path);
    }
}

void TDocument::OpenFile(const std::string& path) {
    if (SaveCheck()) {
        Load(path);
    }
}

void TDocument::Load(const std::string& path) {
    // Set before the load because LoadDataFile takes FileName as its path.
    FileName = path;
    const auto loaded = LoadDataFile(db_.All, db_.Models, db_.Bands, FileName);
    if (!loaded) {
        // Forgotten, so that a later Save cannot overwrite the file that
        // failed to open.
        FileName.clear();
        ui_.FileChanged();
        ui_.Tell(loaded.error().UnknownModel ? db_.Language.ModError
                                             : db_.Texts.Of(loaded.error()));
        return;
    }
    Remember(FileName);
    Restart(true);
    ui_.ImageReplaced();
}

TDocument::SaveResult TDocument::Save() {
    if (FileName.empty()) {
        const std::optional<std::string> path = ui_.SavePath();
        if (!path) {
            ui_.FileChanged();
            return SaveResult::Cancelled;
        }
        FileName = *path;
    }
    const auto saved = SaveDataFile(db_.All, FileName, ui_.Now());
    if (saved) {
        // Later Modified checks compare against this image.
        history_.MarkSaved(db_.All.Image);
        Remember(FileName);
    }
    // Called on every outcome, so the caption shows FileName even after a failure.
    ui_.FileChanged();
    if (!saved) {
        ui_.Tell(db_.Texts.Of(saved.error()));
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

TDocument::SaveResult TDocument::SaveAs() {
    // Clearing makes Save ask for a path; after a cancel, FileName stays empty.
    FileName.clear();
    return Save();
}

bool TDocument::SaveCheck() {
    if (!db_.All.Modified || !ui_.Ask(db_.Language.SaveProgram)) {
        return true;
    }
    return Save() != SaveResult::Failed;
}

void TDocument::ChangeModel(const std::string& bandText) {
    if (db_.All.Modified && !ui_.Ask(db_.Language.ClearData)) {
        return;
    }
    // The unsaved image is offered for saving under the model and band it was
    // made for, and the new model is applied only once it is safe: a failed
    // save leaves model, band and image as they were.
    if (!SaveCheck()) {
        return;
    }
    const auto applied =
        ApplyModel(db_.All, db_.Models, db_.Bands, db_.Bands.CodeOf(bandText), true);
    if (!applied) {
        ui_.Tell(db_.Texts.Of(applied.error()));
        return;
    }
    StartFresh();
}

void TDocument::Restart(bool saved) {
    history_.Reset(db_.All.Image, saved);
    db_.All.Modified = !saved;
}

bool TDocument::CommitEdits() {
    const bool changed = history_.Commit(db_.All.Image);
    // Compared with the saved state, so undoing back to the saved image clears Modified.
    db_.All.Modified = history_.Modified(db_.All.Image);
    return changed;
}

bool TDocument::Undo() {
    // Edits not yet committed become a step first, so Undo takes back those edits too.
    CommitEdits();
    return Restore(history_.Undo());
}

bool TDocument::Redo() {
    CommitEdits();
    return Restore(history_.Redo());
}

bool TDocument::Restore(const std::optional<ImageBytes>& image) {
    if (!image) {
        return false;
    }
    db_.All.Image = *image;
    db_.All.Modified = history_.Modified(db_.All.Image);
    return true;
}

bool TDocument::CanUndo() const {
    // Uncommitted edits count as something to undo.
    return history_.CanUndo() || db_.All.Image != history_.Current();
}

bool TDocument::CanRedo() const {
    // Redo is offered only while there are no uncommitted edits.
    return history_.CanRedo() && db_.All.Image == history_.Current();
}

void TDocument::ImageStamped() {
    history_.Absorb(db_.All.Image);
}

void TDocument::Remember(const std::string& path) {
    std::error_code ec;
    // For example "./a/../plan.dat" run from "/data" becomes "/data/plan.dat"; when the path
    // cannot be made absolute, nothing is remembered.
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec).lexically_normal();
    if (ec) {
        return;
    }
    AddRecentFile(db_.All.RecentFiles, absolute.string());
    db_.All.LastFolder = absolute.parent_path().string();
}

std::string TDocument::Caption() const {
    // For example the title followed by " [/data/plan.dat]".
    return FileName.empty() ? db_.All.AppTitle : db_.All.AppTitle + " [" + FileName + "]";
}
