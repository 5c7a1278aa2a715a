#pragma once
// A paint box: a plain area whose owner paints it on every paint request.
#include <QPainter>
#include <QWidget>
#include <exception>
#include <functional>

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr) : QWidget(parent) {}

    std::function<void(TPaintBox*, QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent*) override;
};

// Keeps a child as large as its parent (the child fills the parent's client area), below its
// siblings, as a background does.
void AlignClient(QWidget* child);

// Keeps a child's left, top and height and makes it reach its parent's right edge.
void StretchToRight(QWidget* child);

// A paint handler catches its own failures: an error box inside a paint event would come back
// with every repaint. The failure is reported once on the terminal.
void ReportPaintFailure(const QObject* where, const char* what);

template <class F>
void PaintGuarded(const QObject* where, F&& paint)
{
    try {
        paint();
    } catch (const std::exception& e) {
        ReportPaintFailure(where, e.what());
    } catch (...) {
        ReportPaintFailure(where, "?");
    }
}
