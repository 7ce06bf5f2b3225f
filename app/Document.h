#pragma once

#include "app/UndoHistory.h"
#include "radio/DateTimeCodec.h"

#include <optional>
#include <string>

class TfMaindb;

// What the document commands need from the user and the main window.
class DocumentUi {
public:
    virtual ~DocumentUi() = default;

    // A yes/no question under the Confirmation caption; true for Yes.
    virtual bool Ask(const std::string& text) = 0;
    // A message the user acknowledges with OK.
    virtual void Tell(const std::string& text) = 0;
    // The file dialogs; nothing when the user cancels.
    virtual std::optional<std::string> OpenPath() = 0;
    virtual std::optional<std::string> SavePath() = 0;
    // The file name changed: status bar and caption.
    virtual void FileChanged() = 0;
    // The image was replaced: status bar and caption, then every editor
    // window closes and a fresh channel grid opens.
    virtual void ImageReplaced() = 0;
    virtual DateTimeBytes Now() = 0;
};

// The document commands New, Open, Save and Save As, the save check on
// leaving and the model change, over the image of the data module and the
// current data file; and the edit history of that image, which decides
// Modified: it is set exactly while the image differs from the state last
// saved or opened.
class TDocument {
public:
    enum class SaveResult { Saved, Cancelled, Failed };

    TDocument(TfMaindb& db, DocumentUi& ui) : db_(db), ui_(ui) {}

    void New();
    void Open();
    // Open without the dialog: a file named on the command line or in the
    // recent files.
    void OpenFile(const std::string& path);
    SaveResult Save();
    SaveResult SaveAs();
    // Offers to save unsaved changes, before leaving and before the image is
    // replaced. False when the user wanted them saved and that failed: the
    // caller must then keep the image (and the application open).
    bool SaveCheck();
    // Makes the model that lists the band current and starts a fresh image
    // for it; asks first when there are unsaved changes. All or nothing: when
    // the user keeps the data or its save fails, model, band and image stay.
    void ChangeModel(const std::string& bandText);

    // The image was replaced as a whole outside the commands above (the first
    // start, a read from the radio): the history starts afresh. With `saved`
    // the image counts as saved.
    void Restart(bool saved);
    // Makes the edits since the last step one undo step and sets Modified;
    // true when the image had changed.
    bool CommitEdits();
    // Takes the image back to before the last step, or forward again; false
    // when there is none. The caller shows the image again.
    bool Undo();
    bool Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    // The program, not the user, changed the image (a write stamps its time):
    // no step, and Modified stays as it was.
    void ImageStamped();

    // "KX-40" or "KX-40 [path]".
    std::string Caption() const;

    // Path of the current data file, empty when the image has none.
    std::string FileName;

private:
    void Load(const std::string& path);
    bool Restore(const std::optional<ImageBytes>& image);
    void Remember(const std::string& path);
    // A fresh image for the current model and band, without a file.
    void StartFresh();

    TfMaindb& db_;
    DocumentUi& ui_;
    TUndoHistory history_;
};
