#pragma once
// The undo history of mask edits: a doubly linked list of steps, each owning a full copy of the
// mask as it was before an edit and the line tool's open end at that time.
#include <cstdint>
#include <memory>

#include "model/mask.h"

struct TUndoStep {
    std::unique_ptr<TMask> Snapshot;
    std::int32_t LineStartX = -1;
    std::int32_t LineStartY = -1;
    TUndoStep* Prev = nullptr;
    TUndoStep* Next = nullptr;
};

struct TUndoHistory {
    TUndoStep* UndoCurrent = nullptr;  // the step that undo puts back next
    TUndoStep* RedoNext = nullptr;
    bool CurrentStateSaved = false;

    TUndoHistory() = default;
    TUndoHistory(const TUndoHistory&) = delete;
    TUndoHistory& operator=(const TUndoHistory&) = delete;
    ~TUndoHistory() { Clear(); }

    bool Empty() const { return UndoCurrent == nullptr && RedoNext == nullptr; }

    // Frees every step with its snapshot.
    void Clear();
};

inline void ClearUndoHistory(TUndoHistory& History) { History.Clear(); }
