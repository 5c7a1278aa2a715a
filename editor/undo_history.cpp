#include "editor/undo_history.h"

void TUndoHistory::Push(const TMask& Mask, std::int32_t LineStartX, std::int32_t LineStartY)
{
    // Everything that can fail (the copy, the room for it) comes before the redo branch goes,
    // so a failed push leaves the history as it was.
    const TMaskSnapshot* basis = basis_ == None ? nullptr : &steps_[static_cast<std::size_t>(basis_)].Snapshot;
    TMaskSnapshot::TSeen seen;
    TUndoStep step{TMaskSnapshot::Take(Mask, basis, &seen_, &seen), LineStartX, LineStartY};
    const auto kept = static_cast<std::size_t>(undoCurrent_ + 1);
    steps_.reserve(kept + 1);
    steps_.resize(kept);
    steps_.push_back(std::move(step));
    undoCurrent_ = static_cast<int>(steps_.size()) - 1;
    basis_ = undoCurrent_;
    seen_ = std::move(seen);
    CurrentStateSaved = true;
    redoNext_ = None;
}

bool TUndoHistory::Undo(const TUndoTarget& Target)
{
    if (undoCurrent_ == None) return false;
    if (!CurrentStateSaved) {
        const int before = undoCurrent_;
        Push(*Target.Mask, Target.LineStartX, Target.LineStartY);
        undoCurrent_ = before;
    }
    Restore(undoCurrent_, Target);
    const int last = static_cast<int>(steps_.size()) - 1;
    // The step just shown is the one redo shows next when nothing lies after it, so the first
    // undo after a redo to the end shows the same mask again.
    redoNext_ = undoCurrent_ < last ? undoCurrent_ + 1 : undoCurrent_;
    if (undoCurrent_ > 0) --undoCurrent_;
    return true;
}

bool TUndoHistory::Redo(const TUndoTarget& Target)
{
    if (redoNext_ == None) return false;
    Restore(redoNext_, Target);
    undoCurrent_ = redoNext_;
    redoNext_ = undoCurrent_ + 1 < static_cast<int>(steps_.size()) ? undoCurrent_ + 1 : None;
    return true;
}

void TUndoHistory::Clear()
{
    steps_.clear();
    basis_ = None;
    seen_ = {};
    undoCurrent_ = None;
    redoNext_ = None;
}

void TUndoHistory::Restore(int index, const TUndoTarget& Target)
{
    const TUndoStep& step = steps_[static_cast<std::size_t>(index)];
    std::unique_ptr<TMask> copy = step.Snapshot.Restore();  // may fail: nothing changed yet
    Target.Mask = std::move(copy);
    Target.LineStartX = step.LineX;
    Target.LineStartY = step.LineY;
    basis_ = index;
    seen_ = {};
}
