/*
 * Draws the outline as a closed polyline, then tests each inner pixel against the hatch pattern.
 */
#include "platform/qt/canvas_hatch.h"

#include "platform/qt/canvas_shapes.h"

void CanvasHatchedRectangle(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& pen,
                            const QColor& hatch)
{
    if (x2 <= x1 || y2 <= y1) return;
    // With x from 0 to 10 the outline covers columns 0 to 9, hence the corners at x2 - 1 and y2 -
    // 1.
    CanvasPolyline(painter, {{x1, y1}, {x2 - 1, y1}, {x2 - 1, y2 - 1}, {x1, y2 - 1}, {x1, y1}}, pen);
    if (x2 - x1 <= 2 || y2 - y1 <= 2) return;
    // The pattern follows the device, whatever the painter was moved by.
    const QPoint origin = painter.deviceTransform().map(QPoint(0, 0));
    for (int y = y1 + 1; y < y2 - 1; ++y)
        for (int x = x1 + 1; x < x2 - 1; ++x)
            if (DiagCrossHatchAt(x + origin.x(), y + origin.y())) painter.fillRect(x, y, 1, 1, hatch);
}
