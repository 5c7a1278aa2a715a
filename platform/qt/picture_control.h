#pragma once
// A picture control over a 24-bit bitmap: it sizes itself to its bitmap and shows it without a
// copy; its mouse events go to the owner's handlers in display pixels.
#include <QRegion>
#include <QWidget>
#include <functional>

#include "platform/plain/bitmap24.h"

class TPictureControl : public QWidget {
    Q_OBJECT
public:
    explicit TPictureControl(QWidget* parent = nullptr);

    TBitmap24& Bitmap() { return bitmap_; }
    const TBitmap24& Bitmap() const { return bitmap_; }

    // Resizes the bitmap (its pixels become black) and the control with it.
    void SetBitmapSize(int width, int height);
    // The same for an owner that draws every pixel before the control is painted again: the
    // pixels are left unspecified, and the bitmap keeps its memory up to KeepAtMost bytes
    // (TBitmap24::SetSizeForOverwrite).
    void SetBitmapSizeForRedraw(int width, int height, std::size_t keepAtMost);
    // The same with Donor's memory, which replaces the bitmap's when it holds exactly the new
    // size (a picture the owner no longer needs); false, and nothing changed, otherwise.
    bool SetBitmapSizeForRedrawFrom(TBitmap24& Donor, int width, int height);
    // Frees the bitmap's memory while nothing is painted (the owner reads a new picture); the
    // control keeps its size and paints nothing until the bitmap is sized again.
    void ReleaseBitmap() { bitmap_ = TBitmap24(); }

    // Paints the control at once; the second only the part of it in Region.
    void Refresh() { repaint(); }
    void Refresh(const QRegion& Region) { repaint(Region); }

    QSize sizeHint() const override { return {bitmap_.Width(), bitmap_.Height()}; }

    using TMouseHandler =
        std::function<void(Qt::MouseButton, Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y)>;
    TMouseHandler OnMouseDown;
    TMouseHandler OnMouseMove;
    TMouseHandler OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FitToBitmap();

    TBitmap24 bitmap_;
};
