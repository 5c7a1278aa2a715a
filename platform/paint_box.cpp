/*
 * Passes paint requests to the OnPaint handler, keeping its exceptions inside.
 */
#include "platform/paint_box.h"

#include "platform/paint_guard.h"

void TPaintBox::paintEvent(QPaintEvent*)
{
    if (!OnPaint) return;
    QPainter painter(this);
    PaintGuarded(this, [&] { OnPaint(this, painter); });
}
