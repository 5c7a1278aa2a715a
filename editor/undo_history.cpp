#include "editor/undo_history.h"

void TUndoHistory::Clear()
{
    // Any step of the list leads to all of them: go to the first, then free forward.
    TUndoStep* first = UndoCurrent ? UndoCurrent : RedoNext;
    while (first && first->Prev) first = first->Prev;
    while (first) {
        TUndoStep* next = first->Next;
        delete first;
        first = next;
    }
    UndoCurrent = nullptr;
    RedoNext = nullptr;
    CurrentStateSaved = false;
}
