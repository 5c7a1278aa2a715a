#pragma once
// The diagonal-cross hatch brush that marks a shade without colour values: an 8 x 8 pattern of two diagonals,
// aligned to the origin of the window being drawn (not to the shape), drawn only where its lines
// are, so that whatever lies below shows between them.
#include <QColor>
#include <QPainter>

// True where the pattern has a line, at device pixel (x, y).
constexpr bool DiagCrossHatchAt(int x, int y) { return ((x - y) & 7) == 0 || ((x + y) & 7) == 7; }

// A rectangle from (x1, y1) to (x2, y2), right and bottom edges excluded: a 1-pixel outline in
// `pen` and the hatch lines in `hatch` inside it.
void CanvasHatchedRectangle(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& pen,
                            const QColor& hatch);
