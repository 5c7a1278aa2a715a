/*
 * Shows and removes the tool outline by inverting display pixels, and reports the touched areas as
 * rectangles. PlaceCursorOutline only stores the position in the edit state; DrawCursorOutline
 * erases the shown figure, inverts the new one and records it in the Drawn fields.
 * EraseCursorOutline works from that record, so a tool, pen or zoom changed in between does not
 * matter. The display pixels must stay as drawn until the erase, or the second inversion leaves a
 * mark instead of clearing one.
 */
#include "editor/cursor_outline.h"

#include <algorithm>
#include <cstdlib>

#include "editor/zoom.h"

namespace {

void InvertPixel(TBitmap24& display, std::int64_t x, std::int64_t y)
{
    // Points outside are skipped, so InvertLine may step beyond the picture; the test comes before
    // the narrowing to int.
    if (x < 0 || y < 0 || x >= display.Width() || y >= display.Height()) return;
    std::uint8_t* p = display.ScanLine(static_cast<int>(y)) + 3 * static_cast<std::size_t>(x);
    p[0] = static_cast<std::uint8_t>(~p[0]);
    p[1] = static_cast<std::uint8_t>(~p[1]);
    p[2] = static_cast<std::uint8_t>(~p[2]);
}

// The part of a rectangle inside the picture; none when nothing of it is.
void AddClipped(std::vector<TPixelRect>& rects, const TBitmap24& display, std::int64_t left, std::int64_t top,
                std::int64_t right, std::int64_t bottom)
{
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, display.Width());
    bottom = std::min<std::int64_t>(bottom, display.Height());
    // A rectangle wholly outside ends up reversed: columns 120 to 130 on a picture 100 wide become
    // 120 to 100, and nothing is added.
    if (left < right && top < bottom)
        rects.push_back({static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right),
                         static_cast<std::int32_t>(bottom)});
}

// A stepped line without its end point, as the canvas draws one. Reported in short pieces so
// that a long diagonal repaints little more than itself.
void InvertLine(TBitmap24& display, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                std::vector<TPixelRect>& rects)
{
    // Keeping dy negative lets one error term serve every direction. From (0, 0) to (3, 1) the
    // error starts at 2 and the pixels are (0, 0), (1, 0) and (2, 1).
    const std::int64_t dx = std::llabs(x1 - x0), dy = -std::llabs(y1 - y0);
    const std::int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    std::int64_t error = dx + dy;
    constexpr int PieceLength = 64;
    std::int64_t pieceLeft = x0, pieceRight = x0, pieceTop = y0, pieceBottom = y0;
    int pieceCount = 0;
    while (x0 != x1 || y0 != y1) {
        InvertPixel(display, x0, y0);
        pieceLeft = std::min(pieceLeft, x0), pieceRight = std::max(pieceRight, x0);
        pieceTop = std::min(pieceTop, y0), pieceBottom = std::max(pieceBottom, y0);
        if (++pieceCount == PieceLength) {
            AddClipped(rects, display, pieceLeft, pieceTop, pieceRight + 1, pieceBottom + 1);
            pieceCount = 0;
        }
        // Both tests use the error from before the step, so a diagonal step can move x and y
        // together.
        const std::int64_t twice = 2 * error;
        if (twice >= dy) error += dy, x0 += sx;
        if (twice <= dx) error += dx, y0 += sy;
        // A new piece starts at the point just stepped to, so this must follow the step. A line of
        // 150 pixels gives pieces of 64, 64 and 22.
        if (pieceCount == 0) pieceLeft = pieceRight = x0, pieceTop = pieceBottom = y0;
    }
    if (pieceCount > 0) AddClipped(rects, display, pieceLeft, pieceTop, pieceRight + 1, pieceBottom + 1);
}

}  // namespace

std::vector<TPixelRect> InvertOutline(TBitmap24& Display, const TOutlineFigure& Figure)
{
    std::vector<TPixelRect> rects;
    const std::int64_t cx = Figure.CursorX, cy = Figure.CursorY, half = Figure.HalfSize;
    if (half > 0) {
        // Clamping the loop keeps a large square from visiting pixels outside: centre 1 with half
        // 10 visits columns 0 to 10.
        const std::int64_t left = std::max<std::int64_t>(cx - half, 0);
        const std::int64_t right = std::min<std::int64_t>(cx + half, Display.Width());
        const std::int64_t top = std::max<std::int64_t>(cy - half, 0);
        const std::int64_t bottom = std::min<std::int64_t>(cy + half, Display.Height());
        for (std::int64_t y = top; y < bottom; ++y)
            for (std::int64_t x = left; x < right; ++x) InvertPixel(Display, x, y);
        AddClipped(rects, Display, cx - half, cy - half, cx + half, cy + half);
    }
    if (Figure.RubberX != -1) InvertLine(Display, Figure.RubberX, Figure.RubberY, cx, cy, rects);
    return rects;
}

std::int32_t OutlineHalfSize(TTool Tool, std::int32_t PenWidth, float ZoomFactor, bool PickingWallColor)
{
    // Tested first, so the measure's square replaces the pen's under any tool.
    if (PickingWallColor) return 10;
    if (Tool != TTool::Pencil && Tool != TTool::Lines) return 0;
    return static_cast<std::int32_t>(Round(static_cast<long double>(PenWidth) * static_cast<long double>(ZoomFactor)));
}

void PlaceCursorOutline(TEditState& Edit, std::int32_t X, std::int32_t Y)
{
    const float z = Edit.ZoomFactor;
    Edit.CursorX = static_cast<std::int32_t>(DisplayCoord(PhotoCoord(X, z), z));
    Edit.CursorY = static_cast<std::int32_t>(DisplayCoord(PhotoCoord(Y, z), z));
    if (Edit.CurrentTool == TTool::Lines && Edit.LineStartX != -1) {
        // The line start is kept in photograph coordinates, so it is converted again with the
        // current zoom at each placement.
        Edit.RubberX = static_cast<std::int32_t>(DisplayCoord(Edit.LineStartX, z));
        Edit.RubberY = static_cast<std::int32_t>(DisplayCoord(Edit.LineStartY, z));
    } else {
        // RubberY keeps its old value, since InvertOutline looks at RubberX alone to decide on the
        // line.
        Edit.RubberX = -1;
    }
}

std::vector<TPixelRect> DrawCursorOutline(TBitmap24& Display, TEditState& Edit, bool PickingWallColor)
{
    // Must run before the Drawn fields are overwritten below, as they are the only record of the
    // figure on the display. The result lists the old areas, then the new ones, which may overlap.
    std::vector<TPixelRect> changed = EraseCursorOutline(Display, Edit);
    const TOutlineFigure figure{Edit.CursorX, Edit.CursorY,
                                OutlineHalfSize(Edit.CurrentTool, Edit.PenWidth, Edit.ZoomFactor, PickingWallColor),
                                Edit.RubberX, Edit.RubberY};
    const std::vector<TPixelRect> drawn = InvertOutline(Display, figure);
    changed.insert(changed.end(), drawn.begin(), drawn.end());
    Edit.DrawnRubberX = figure.RubberX;
    Edit.DrawnRubberY = figure.RubberY;
    Edit.DrawnCursorX = figure.CursorX;
    Edit.DrawnCursorY = figure.CursorY;
    Edit.DrawnHalfSize = figure.HalfSize;
    Edit.CursorShown = true;
    return changed;
}

std::vector<TPixelRect> EraseCursorOutline(TBitmap24& Display, TEditState& Edit)
{
    // With nothing shown, inverting would draw the old figure again; clearing the flag makes a
    // repeated erase do nothing.
    if (!Edit.CursorShown) return {};
    Edit.CursorShown = false;
    return InvertOutline(Display, TOutlineFigure{Edit.DrawnCursorX, Edit.DrawnCursorY, Edit.DrawnHalfSize,
                                                 Edit.DrawnRubberX, Edit.DrawnRubberY});
}
