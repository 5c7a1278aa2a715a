/*
 * Draws shapes pixel by pixel or by filled rectangles, so that their extent does not depend on the
 * painter's pen; only wide lines and text go through a pen. Polylines are chains of one-pixel
 * lines, each leaving its end point to the next.
 */
#include "platform/qt/canvas_shapes.h"

#include <QFontMetrics>
#include <cstdlib>

void CanvasLine(QPainter& painter, QPoint from, QPoint to, const QColor& color, int width)
{
    if (width > 1) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(from, to);
        painter.restore();
        return;
    }
    // Bresenham, every point but the last.
    int x = from.x(), y = from.y();
    // dy is kept negative, so a single err serves both axes. From (0, 0) to (3, 1) err starts at 2
    // and the loop paints (0, 0), (1, 0) and (2, 1).
    const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
    int err = dx + dy;
    while (x != to.x() || y != to.y()) {
        painter.fillRect(x, y, 1, 1, color);
        // Taken once for both tests, because the first may change err. Both may pass, which makes
        // a diagonal step.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void CanvasPolyline(QPainter& painter, std::initializer_list<QPoint> points, const QColor& color)
{
    // Nothing is drawn for fewer than two points; a closed outline must repeat its first point at
    // the end.
    const QPoint* previous = nullptr;
    for (const QPoint& p : points) {
        if (previous) CanvasLine(painter, *previous, p, color);
        previous = &p;
    }
}

void CanvasRectangle(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& pen, const QColor& brush)
{
    if (x2 <= x1 || y2 <= y1) return;
    // The pen colour fills the whole area and the brush then covers all but a one-pixel border. A
    // side of 2 or less has no inside and stays in the pen colour.
    painter.fillRect(x1, y1, x2 - x1, y2 - y1, pen);
    if (x2 - x1 > 2 && y2 - y1 > 2) painter.fillRect(x1 + 1, y1 + 1, x2 - x1 - 2, y2 - y1 - 2, brush);
}

int CanvasTextOut(QPainter& painter, int x, int y, const QString& text, const QColor& color,
                  const QColor& background)
{
    const QFontMetrics metrics(painter.font());
    const int width = metrics.horizontalAdvance(text);
    painter.fillRect(x, y, width, metrics.height(), background);
    painter.save();
    painter.setPen(color);
    // drawText expects the baseline, which lies one ascent below the top edge y.
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    painter.restore();
    return width;
}
