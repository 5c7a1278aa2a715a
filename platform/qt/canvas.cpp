/*
 * Stretches the strip's first pixel column across the given width, one row at a time.
 */
#include "platform/qt/canvas.h"

int PaintStrip(QPainter& painter, const QImage& strip, int width)
{
    if (strip.isNull() || strip.width() < 1) return 0;
    for (int i = 0; i < strip.height(); ++i)
        painter.fillRect(0, i, width, 1, strip.pixelColor(0, i));  // end column excluded
    return strip.height();
}
