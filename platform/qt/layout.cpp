/*
 * Fits a child to its parent through an event filter on the parent. Align installs the filter and
 * fits once; after that each resize of the parent runs Fit again, either over the whole area or
 * only on the child's width.
 */
#include "platform/qt/layout.h"

#include <QEvent>
#include <algorithm>

namespace {

// Keeps a child's geometry tied to its parent's size whenever the parent is resized.
class TAlignFilter : public QObject {
public:
    TAlignFilter(QWidget* child, bool fill, int rightMargin)
        : QObject(child), child_(child), fill_(fill), rightMargin_(rightMargin)
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The parent still handles its own resize, since the filter returns false below.
        if (event->type() == QEvent::Resize) Fit();
        return false;
    }

    void Fit()
    {
        const QRect parent = child_->parentWidget()->rect();
        if (fill_) {
            child_->setGeometry(parent);
            child_->lower();
        } else {
            // With a parent 300 wide, a margin of 10 and the child at x 40, the width is 250; a
            // parent too narrow gives 0.
            child_->setGeometry(child_->x(), child_->y(), std::max(parent.width() - rightMargin_ - child_->x(), 0),
                                child_->height());
        }
    }

private:
    QWidget* child_;
    bool fill_;
    int rightMargin_;
};

void Align(QWidget* child, bool fill, int rightMargin = 0)
{
    auto* filter = new TAlignFilter(child, fill, rightMargin);
    child->parentWidget()->installEventFilter(filter);
    filter->Fit();
}

}  // namespace

void AlignClient(QWidget* child) { Align(child, true); }

void StretchToRight(QWidget* child, int RightMargin) { Align(child, false, RightMargin); }
