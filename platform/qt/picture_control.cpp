#include "platform/qt/picture_control.h"

#include <QImage>
#include <QLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TPictureControl::TPictureControl(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);  // moves without a button held draw the cursor outline
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(0, 0);
}

void TPictureControl::SetBitmapSize(int width, int height)
{
    bitmap_.SetSize(width, height);
    FitToBitmap();
}

void TPictureControl::SetBitmapSizeForRedraw(int width, int height, std::size_t keepAtMost)
{
    bitmap_.SetSizeForOverwrite(width, height, keepAtMost);
    FitToBitmap();
}

bool TPictureControl::SetBitmapSizeForRedrawFrom(TBitmap24& Donor, int width, int height)
{
    const std::size_t bytes = TBitmap24::BytesFor(width, height);
    if (Donor.BufferBytes() != bytes) return false;
    bitmap_ = std::move(Donor);
    Donor = TBitmap24();
    bitmap_.SetSizeForOverwrite(width, height, bytes);  // within the buffer: nothing allocated
    FitToBitmap();
    return true;
}

void TPictureControl::FitToBitmap()
{
    setFixedSize(bitmap_.Width(), bitmap_.Height());
    // The panel around sizes itself to the picture now, not at the next pass of the message
    // loop, so a repaint right after shows the whole picture.
    if (QWidget* panel = parentWidget(); panel && panel->layout()) panel->layout()->activate();
}

void TPictureControl::paintEvent(QPaintEvent* event)
{
    if (bitmap_.Empty()) return;
    // The bitmap's rows are 4-byte aligned BGR, which QImage reads in place.
    const QImage view(bitmap_.Bits(), bitmap_.Width(), bitmap_.Height(),
                      static_cast<qsizetype>(bitmap_.Stride()), QImage::Format_BGR888);
    QPainter painter(this);
    // Rectangle by rectangle: the cursor outline repaints a few small pieces far apart.
    for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), view, r);
}

namespace {
void Dispatch(const TPictureControl::TMouseHandler& handler, QMouseEvent* event)
{
    if (!handler) return;
    const QPoint p = event->position().toPoint();
    handler(event->button(), event->buttons(), event->modifiers(), p.x(), p.y());
}
}  // namespace

void TPictureControl::mousePressEvent(QMouseEvent* event) { Dispatch(OnMouseDown, event); }
void TPictureControl::mouseDoubleClickEvent(QMouseEvent* event) { Dispatch(OnMouseDown, event); }
void TPictureControl::mouseMoveEvent(QMouseEvent* event) { Dispatch(OnMouseMove, event); }
void TPictureControl::mouseReleaseEvent(QMouseEvent* event) { Dispatch(OnMouseUp, event); }
