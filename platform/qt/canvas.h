#pragma once
// Drawing with the windows' pixel rules: rectangles exclude their right and bottom edge, a line
// excludes its end point, so that shapes that share an edge never draw it twice.
#include <QImage>
#include <QPainter>

// Paints a panel's background from a strip picture: for each row i of the strip, a one-pixel
// line in the colour of the strip's pixel (0, i) from (0, i) to (width, i). Returns the number
// of rows painted.
int PaintStrip(QPainter& painter, const QImage& strip, int width);
