/*
 * Keeps one list of steps and a cursor, done_: steps below it can be undone, those from it on can
 * be redone. Undo and Redo only move the cursor and hand back a copy of the step, which the caller
 * applies.
 */
#include "editor/EditHistory.h"

namespace df {

void EditHistory::DropUndone() {
    steps_.resize(done_);
}

void EditHistory::Record(const EditChange& change) {
    if (change.before == change.after) {
        return;
    }
    // strokeStarted_ rises only with a stroke's first kept change, so back() is that stroke's own
    // step.
    if (inStroke_ && strokeStarted_) {
        steps_.back().push_back(change);
        return;
    }
    DropUndone();
    steps_.push_back({change});
    if (steps_.size() > kMaxSteps) {
        steps_.erase(steps_.begin());
    }
    done_ = steps_.size();
    strokeStarted_ = inStroke_;
}

void EditHistory::BeginStroke() {
    inStroke_ = true;
    strokeStarted_ = false;
}

void EditHistory::EndStroke() {
    inStroke_ = false;
    strokeStarted_ = false;
}

std::optional<EditHistory::Step> EditHistory::Undo() {
    EndStroke();
    if (!CanUndo()) {
        return std::nullopt;
    }
    return steps_[--done_];
}

std::optional<EditHistory::Step> EditHistory::Redo() {
    EndStroke();
    if (!CanRedo()) {
        return std::nullopt;
    }
    return steps_[done_++];
}

void EditHistory::Clear() {
    steps_.clear();
    done_ = 0;
    EndStroke();
}

}  // namespace df
