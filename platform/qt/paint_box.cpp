/*
 * Hands each paint request to OnPaint, with PaintGuarded catching what it throws.
 */
#include "platform/qt/paint_box.h"

#include "platform/qt/paint_guard.h"

void TPaintBox::paintEvent(QPaintEvent*)
{
    if (!OnPaint) return;
    QPainter painter(this);
    PaintGuarded(this, [&] { OnPaint(this, painter); });
}
