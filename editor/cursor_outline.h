#pragma once
// The cursor outline: a square inverted into the display picture where the next pencil or line
// stamp lands (or the area the wall-colour measure averages), with the line tool's rubber-band
// line from the polyline's open end. Inverting is its own inverse, so drawing the same figure a
// second time erases it, byte for byte, also where the line crosses the square.
#include <cstdint>
#include <vector>

#include "editor/edit_state.h"
#include "platform/plain/bitmap24.h"

// Display pixels, right and bottom excluded.
struct TPixelRect {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TPixelRect&) const = default;
};

struct TOutlineFigure {
    std::int32_t CursorX = 0, CursorY = 0;
    std::int32_t HalfSize = 0;  // 0: no square
    std::int32_t RubberX = -1, RubberY = 0;  // RubberX -1: no line
};

// Inverts every byte of the figure's pixels inside Display: the square's columns and rows
// Cursor - half .. Cursor + half - 1, then the line from the rubber point up to but not
// including the cursor point. Returns the parts of the picture that changed.
std::vector<TPixelRect> InvertOutline(TBitmap24& Display, const TOutlineFigure& Figure);

// The square's half size: Round(PenWidth x ZoomFactor) under the pencil and the line tool,
// none under the others, and 10 at every zoom while the wall-colour measure is on.
std::int32_t OutlineHalfSize(TTool Tool, std::int32_t PenWidth, float ZoomFactor, bool PickingWallColor);

// Where a mouse move at display point (X, Y) puts the outline: its centre at the display
// position of the photograph pixel under the point, and under the line tool the rubber-band
// line from the polyline's open end (none while the polyline is closed or under other tools).
void PlaceCursorOutline(TEditState& Edit, std::int32_t X, std::int32_t Y);

// Draws the outline at the placed position (erasing the one shown first) and remembers the
// figure drawn; erasing inverts exactly that figure again. Both return what changed.
std::vector<TPixelRect> DrawCursorOutline(TBitmap24& Display, TEditState& Edit, bool PickingWallColor);
std::vector<TPixelRect> EraseCursorOutline(TBitmap24& Display, TEditState& Edit);
