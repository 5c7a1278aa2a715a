#include "platform/paint_box.h"

#include <QEvent>

void TPaintBox::paintEvent(QPaintEvent*)
{
    if (!OnPaint) return;
    QPainter painter(this);
    OnPaint(this, painter);
}

namespace {

class TAlignClientFilter : public QObject {
public:
    TAlignClientFilter(QWidget* child) : QObject(child), child_(child) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) Fit();
        return false;
    }

    void Fit()
    {
        child_->setGeometry(child_->parentWidget()->rect());
        child_->lower();
    }

private:
    QWidget* child_;
};

}  // namespace

void AlignClient(QWidget* child)
{
    auto* filter = new TAlignClientFilter(child);
    child->parentWidget()->installEventFilter(filter);
    filter->Fit();
}
