#pragma once

#include "radio/RadioImage.h"

#include <cstddef>
#include <optional>
#include <vector>

// The user's edits of the image as steps to take back and do again, and the
// state last saved, against which unsaved changes are judged.
//
// A step keeps the whole image before and after it: 448 bytes are cheap, and a
// snapshot brings back exactly what was there, whatever the edit touched.
class TUndoHistory {
public:
    // The oldest steps are dropped beyond this many.
    static constexpr std::size_t MaxSteps = 1000;

    // Starts afresh on `image`, without steps. With `saved` the image counts as
    // saved (a file just opened, a new radio); without, it never was (a read).
    void Reset(const ImageBytes& image, bool saved);

    // Makes the change from the last state to `image` one step. False when
    // there was no change; steps that were undone are then kept for redo.
    bool Commit(const ImageBytes& image);

    // Takes a change the user did not make (the write time a write stamps) into
    // every state of the history, so that neither undo nor the unsaved-changes
    // mark sees it.
    void Absorb(const ImageBytes& image);

    // `image` is what the data file now holds.
    void MarkSaved(const ImageBytes& image);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // The image to go back or forward to; nothing when there is no step.
    std::optional<ImageBytes> Undo();
    std::optional<ImageBytes> Redo();

    // The state of the last step: what the image is when no edit is pending.
    const ImageBytes& Current() const { return current_; }
    // Whether `image` holds changes a save would keep: the bytes a data file
    // carries differ from the ones last saved or opened, or it was never saved.
    bool Modified(const ImageBytes& image) const;

private:
    struct Step {
        ImageBytes Before;
        ImageBytes After;
    };

    std::vector<Step> steps_;
    std::size_t done_ = 0;
    ImageBytes current_{};
    std::optional<ImageBytes> saved_;
};

// The channels (1..16, in order) whose records differ between the two images.
std::vector<int> ChangedChannels(const ImageBytes& a, const ImageBytes& b);
