/*
 * Applies the key to a copy of the current cell without regard to bounds, then clamps the copy, so
 * a key that overshoots stops at the edge.
 */
#include "platform/plain/grid_navigation.h"

#include <algorithm>

std::optional<TGridCoord> GridKeyTarget(TGridKey Key, TGridCoord Current, int Cols, int Rows, int PageRows)
{
    // Counts below 1 are taken as 1, so the upper bounds never fall below 0, as std::clamp
    // requires.
    const int lastCol = std::max(Cols, 1) - 1, lastRow = std::max(Rows, 1) - 1;
    const int page = std::max(PageRows, 1);
    TGridCoord next = Current;
    switch (Key) {
    case TGridKey::Left: --next.Col; break;
    case TGridKey::Right: ++next.Col; break;
    case TGridKey::Up: --next.Row; break;
    case TGridKey::Down: ++next.Row; break;
    case TGridKey::PageUp: next.Row -= page; break;
    case TGridKey::PageDown: next.Row += page; break;
    case TGridKey::Home: next.Col = 0; break;
    case TGridKey::End: next.Col = lastCol; break;
    case TGridKey::CtrlHome: next = {0, 0}; break;
    case TGridKey::CtrlEnd: next = {lastCol, lastRow}; break;
    }
    // From (-1, -1), Right gives (0, -1), which the clamp turns into (0, 0).
    next.Col = std::clamp(next.Col, 0, lastCol);
    next.Row = std::clamp(next.Row, 0, lastRow);
    if (next == Current) return std::nullopt;
    return next;
}
