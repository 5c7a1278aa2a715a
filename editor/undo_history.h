#pragma once
// The undo history of mask edits. Each step holds the mask as it was before an edit (with its
// lock table) and the line tool's open end at that time. Steps run from the oldest to the
// newest; UndoCurrent is the step from which the next undo works and RedoNext the step that the
// next redo shows, each an index into the steps or -1 for none. A step shares the rows that it
// holds unchanged with the step stored or shown before it, so it costs what the edit changed.
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/mask_snapshot.h"
#include "model/mask.h"

struct TUndoStep {
    TMaskSnapshot Snapshot;
    std::int32_t LineX = -1;
    std::int32_t LineY = -1;
};

// What a step restores: the mask (replaced by a copy of the snapshot, which stays in its step)
// and the line tool's open end.
struct TUndoTarget {
    std::unique_ptr<TMask>& Mask;
    std::int32_t& LineStartX;
    std::int32_t& LineStartY;
};

class TUndoHistory {
public:
    static constexpr int None = -1;

    // Drops the steps after UndoCurrent (the redo branch) and stores a copy of Mask as the
    // newest step; the shown mask is then stored.
    void Push(const TMask& Mask, std::int32_t LineStartX, std::int32_t LineStartY);

    // Steps back; when the shown mask is not stored yet it is pushed first, so that redo can
    // come back to it. False when the history is empty (nothing changes).
    bool Undo(const TUndoTarget& Target);

    // Shows the step after the last one shown; false when there is nothing to redo.
    bool Redo(const TUndoTarget& Target);

    // Frees every step with its snapshot; CurrentStateSaved keeps its value.
    void Clear();

    bool Empty() const { return steps_.empty(); }
    int UndoCurrent() const { return undoCurrent_; }
    int RedoNext() const { return redoNext_; }
    const std::vector<TUndoStep>& Steps() const { return steps_; }

    // True while the mask as shown is stored in the history: set by every push, cleared by the
    // painting tools after their edit.
    bool CurrentStateSaved = false;

private:
    void Restore(int index, const TUndoTarget& Target);

    std::vector<TUndoStep> steps_;
    // The step whose mask was stored or shown last: the live mask most likely shares its rows.
    int basis_ = None;
    // What the push that stored the basis saw of the live mask; nothing once a step is shown,
    // which puts a new mask in place.
    TMaskSnapshot::TSeen seen_;
    int undoCurrent_ = None;
    int redoNext_ = None;
};
