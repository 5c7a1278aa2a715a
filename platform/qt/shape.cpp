/*
 * Paints a rectangle from four stored properties and passes mouse presses on to OnMouseDown. Each
 * setter stores its value and asks for a repaint, and paintEvent draws the fill first, then the
 * outline.
 */
#include "platform/qt/shape.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/qt/qt_color.h"

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::SetPenColor(TColor Color)
{
    penColor_ = Color;
    update();
}

void TShape::SetPenWidth(int Width)
{
    penWidth_ = std::max(Width, 0);
    update();
}

void TShape::SetBrushColor(TColor Color)
{
    brushColor_ = Color;
    update();
}

void TShape::SetBrushStyle(TBrushStyle Style)
{
    brushStyle_ = Style;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = penWidth_;
    // The fill leaves the outline's place free: a shape of 100 by 60 with a pen of 2 has a fill of
    // 96 by 56 at (2, 2).
    const QRect inner = rect().adjusted(w, w, -w, -w);
    switch (brushStyle_) {
    case TBrushStyle::bsSolid: painter.fillRect(inner, ToQColor(brushColor_)); break;
    case TBrushStyle::bsDiagCross: painter.fillRect(inner, QBrush(ToQColor(brushColor_), Qt::DiagCrossPattern)); break;
    case TBrushStyle::bsClear: break;
    }
    // A pen width of 0 means no outline, and the fill then takes the whole rectangle.
    if (w <= 0) return;
    // The outline lies inside the shape's rectangle, as the library draws a shape.
    const QColor pen = ToQColor(penColor_);
    // Four filled bars, top, bottom, left and right, which overlap at the corners in the same
    // colour.
    painter.fillRect(0, 0, width(), w, pen);
    painter.fillRect(0, height() - w, width(), w, pen);
    painter.fillRect(0, 0, w, height(), pen);
    painter.fillRect(width() - w, 0, w, height(), pen);
}

void TShape::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (OnMouseDown) OnMouseDown(this, event->button(), event->modifiers(), pos.x(), pos.y());
}

// The second press of a double click is a press too.
void TShape::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }
