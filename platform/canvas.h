#pragma once
// Drawing as the original canvas did it: rectangles exclude their right and bottom edge, a line
// excludes its end point.
#include <QImage>
#include <QPainter>

// Paints a panel's background from a strip picture: for each row i of the strip, a one-pixel
// line in the colour of the strip's pixel (0, i) from (0, i) to (width, i). Returns the number
// of rows painted.
int PaintStrip(QPainter& painter, const QImage& strip, int width);
