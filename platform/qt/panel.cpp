/*
 * Paints a coloured frame and makes a click out of a left press and a release. pressed_ links the
 * two: a release without a press is ignored, and one outside the panel clears it without a click.
 */
#include "platform/qt/panel.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/qt_color.h"

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

void TPanel::SetColor(TColor color)
{
    color_ = color;
    update();
}

void TPanel::paintEvent(QPaintEvent* event)
{
    {
        // This painter has to end before QFrame opens its own on the same widget; hence the inner
        // block.
        QPainter painter(this);
        painter.fillRect(rect(), ToQColor(color_));
    }
    QFrame::paintEvent(event);  // the bevel
}

void TPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void TPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint()) && OnClick) OnClick(this);
}
