/*
 * Keeps the image's undo history as whole-image snapshots. Each step holds the image before and
 * after one edit, and `done_` counts how many steps are applied. Commit drops the redo tail and
 * adds a step, while Undo and Redo move `done_` and `current_` together. Absorb writes changes the
 * user did not make into every snapshot and into the saved copy. Modified and ChangedChannels
 * compare only chosen byte regions of two images.
 */
#include "app/UndoHistory.h"

#include <algorithm>

void TUndoHistory::Reset(const ImageBytes& image, bool saved) {
    steps_.clear();
    done_ = 0;
    current_ = image;
    saved_.reset();
    if (saved) {
        saved_ = image;
    }
}

bool TUndoHistory::Commit(const ImageBytes& image) {
    if (image == current_) {
        return false;
    }
    // Steps that were undone are dropped here, so committing after an undo loses the redo branch.
    steps_.resize(done_);
    // With 1000 steps all applied, the oldest is erased, the push brings the count back to 1000,
    // and `done_` is set to 1000.
    if (steps_.size() == MaxSteps) {
        steps_.erase(steps_.begin());
    }
    steps_.push_back({current_, image});
    done_ = steps_.size();
    current_ = image;
    return true;
}

void TUndoHistory::Absorb(const ImageBytes& image) {
    // Only the bytes where `image` differs from the current state are patched into the other
    // states. If only byte 5 differs, byte 5 is set in each Before, each After and the saved copy,
    // and every other byte is left as it was.
    const ImageBytes before = current_;
    const auto patch = [&](ImageBytes& state) {
        for (std::size_t i = 0; i < ImageSize; ++i) {
            if (image[i] != before[i]) {
                state[i] = image[i];
            }
        }
    };
    for (Step& step : steps_) {
        patch(step.Before);
        patch(step.After);
    }
    if (saved_) {
        patch(*saved_);
    }
    current_ = image;
}

void TUndoHistory::MarkSaved(const ImageBytes& image) {
    saved_ = image;
}

std::optional<ImageBytes> TUndoHistory::Undo() {
    if (!CanUndo()) {
        return std::nullopt;
    }
    // With `done_` at 3, this restores `steps_[2].Before` and leaves `done_` at 2.
    current_ = steps_[--done_].Before;
    return current_;
}

std::optional<ImageBytes> TUndoHistory::Redo() {
    if (!CanRedo()) {
        return std::nullopt;
    }
    current_ = steps_[done_++].After;
    return current_;
}

bool TUndoHistory::Modified(const ImageBytes& image) const {
    if (!saved_) {
        return true;
    }
    // Bytes outside FileBody never count as a change, whatever they hold.
    constexpr ImageRegion body = RadioImageView::FileBody;
    return !std::equal(image.begin() + body.Offset, image.begin() + body.End(),
                       saved_->begin() + body.Offset);
}

std::vector<int> ChangedChannels(const ImageBytes& a, const ImageBytes& b) {
    std::vector<int> changed;
    // Channel numbers start at 1, so channel n's record is at `ChannelRecord(n)`.
    for (int n = 1; n <= RadioImageView::MaxChannels; ++n) {
        const ImageRegion record = RadioImageView::ChannelRecord(n);
        if (!std::equal(a.begin() + record.Offset, a.begin() + record.End(),
                        b.begin() + record.Offset)) {
            changed.push_back(n);
        }
    }
    return changed;
}
