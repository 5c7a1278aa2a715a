#include "catalogue/windows/palette_drawing.h"

#include "platform/canvas_shapes.h"
#include "platform/qt_color.h"

void DrawPaletteCell(QPainter& Painter, const QRect& Rect, int Col, int Row, const TCellLook& Look, bool Focused,
                     TColor GridColour)
{
    const int L = Rect.left(), T = Rect.top(), R = Rect.left() + Rect.width(), B = Rect.top() + Rect.height();
    const QColor grid = ToQColor(GridColour);
    switch (Look.Kind) {
    case TCellKind::Empty: Painter.fillRect(Rect, grid); break;
    case TCellKind::NoColour: {
        Painter.fillRect(Rect, grid);
        // On a 30 x 15 cell a flat cross 10 pixels wide, from row T + 10 up to row T + 5.
        const QColor red = ToQColor(NoColourCross);
        CanvasLine(Painter, {L + 10, T + 10}, {R - 10, B - 10}, red);
        CanvasLine(Painter, {R - 10, T + 10}, {L + 10, B - 10}, red);
        break;
    }
    case TCellKind::Colour: Painter.fillRect(Rect, ToQColor(Look.Colour)); break;
    }
    if (Col == 0) CanvasLine(Painter, {L, T}, {L, B}, grid);
    if (Row == 0) CanvasLine(Painter, {L, T}, {R, T}, grid);
    CanvasPolyline(Painter, {{R - 1, T}, {R - 1, B - 1}, {L - 1, B - 1}}, grid);
    if (!Focused) return;
    // A rectangle from (L + 1, T + 1) to (R - 1, B - 1) in a 3-pixel pen: the pen covers the
    // cell's outer three pixels all round.
    const QColor focus = ToQColor(FocusFrameColour);
    const int w = Rect.width(), h = Rect.height();
    Painter.fillRect(L, T, w, std::min(3, h), focus);
    Painter.fillRect(L, B - std::min(3, h), w, std::min(3, h), focus);
    Painter.fillRect(L, T, std::min(3, w), h, focus);
    Painter.fillRect(R - std::min(3, w), T, std::min(3, w), h, focus);
}
