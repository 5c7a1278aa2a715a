#include "controls/vintor_image.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/find_component.h"

TVintorImage::TVintorImage(QWidget* parent) : QWidget(parent)
{
    // Hover starts with the first move over the button, so moves must arrive without a button held.
    setMouseTracking(true);
}

void TVintorImage::SetShowFixedPicture(bool on)
{
    if (on == showFixed_) return;
    showFixed_ = on;
    Show(on ? fixed_ : normal_);
}

void TVintorImage::SetAutoSize(bool on)
{
    autoSize_ = on;
    if (autoSize_ && !shown_.isNull()) setFixedSize(shown_.size());
}

QSize TVintorImage::sizeHint() const
{
    return shown_.isNull() ? QWidget::sizeHint() : shown_.size();
}

void TVintorImage::Show(const QImage& picture)
{
    shown_ = picture;
    if (autoSize_ && !shown_.isNull()) setFixedSize(shown_.size());
    // At once, not at the next pass of the event loop: a handler may go on with a long task.
    repaint();
    emit pictureShown();
}

void TVintorImage::paintEvent(QPaintEvent*)
{
    if (shown_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, shown_);
}

void TVintorImage::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (!mouseInside_ && overChange_ && !showFixed_) {
        mouseInside_ = true;
        Show(over_);
    }
}

void TVintorImage::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (OnMouseLeave) OnMouseLeave(this);
    mouseInside_ = false;
    if (overChange_ && !showFixed_) Show(normal_);
}

void TVintorImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) pressed_ = true;
    QWidget::mousePressEvent(event);
}

void TVintorImage::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) emit clicked();
}

void TVintorImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a fast double click starts no click, so a double click on the view
    // toggle or a zoom button acts once. Qt's default would turn it into a second press.
    event->accept();
}

TVintorImage* FindButton(QWidget* form, const QString& name)
{
    return FindComponent<TVintorImage>(form, name);
}
