#pragma once
// Where the draw grid's navigation keys move its current cell, as the class library's grid
// moves it: within the grid's bounds, and nowhere when the key would leave the cell where it is.
// Plain C++, so the rule is tested without a window.
#include <optional>

struct TGridCoord {
    int Col = 0;
    int Row = 0;
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

enum class TGridKey { Left, Right, Up, Down, PageUp, PageDown, Home, End, CtrlHome, CtrlEnd };

// The cell that Key asks for from Current in a grid of Cols x Rows cells whose view shows
// PageRows whole rows (taken as at least 1). Without a current cell (-1, -1) the key gets the
// cell of the grid nearest to where it points from there. Nothing when the cell would stay the
// same: the grid then raises no selection request.
std::optional<TGridCoord> GridKeyTarget(TGridKey Key, TGridCoord Current, int Cols, int Rows, int PageRows);
