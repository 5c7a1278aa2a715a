/*
 * Draws a list of texts in rows of equal height and turns mouse and key events into a selection
 * and handler calls. The vertical scroll bar's value is the index of the top row, so painting, hit
 * testing and scrolling all count in rows. Whatever changes the number of rows, their height or
 * the viewport's size has to call UpdateScrollRange. OnClick comes only from a mouse release or a
 * key, not from the setters.
 */
#include "platform/qt/list_box.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/qt/paint_guard.h"

TListBox::TListBox(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(1);
}

void TListBox::Clear()
{
    items_.clear();
    itemIndex_ = -1;
    UpdateScrollRange();
    viewport()->update();
}

void TListBox::Add(const QString& text)
{
    items_.append(text);
    UpdateScrollRange();
    viewport()->update();
}

void TListBox::SetItem(int index, const QString& text)
{
    if (index < 0 || index >= Count()) return;
    items_[index] = text;
    viewport()->update();
}

// The selection stays on the same text: with row 5 selected, deleting row 2 makes it 4, and
// deleting row 5 itself leaves none. An index out of range is ignored.
void TListBox::Delete(int index)
{
    if (index < 0 || index >= Count()) return;
    items_.removeAt(index);
    if (itemIndex_ == index) itemIndex_ = -1;
    else if (itemIndex_ > index) --itemIndex_;
    UpdateScrollRange();
    viewport()->update();
}

// An index out of range clears the selection; a valid one is also scrolled into view.
void TListBox::SetItemIndex(int index)
{
    itemIndex_ = (index >= 0 && index < Count()) ? index : -1;
    if (itemIndex_ >= 0) ScrollIntoView(itemIndex_);
    viewport()->update();
}

void TListBox::SetItemHeight(int height)
{
    // At least 1, because the height is a divisor throughout the class.
    itemHeight_ = std::max(height, 1);
    UpdateScrollRange();
    viewport()->update();
}

int TListBox::TopIndex() const { return verticalScrollBar()->value(); }

int TListBox::ItemAtPos(const QPoint& pos) const
{
    if (pos.y() < 0) return -1;
    const int index = TopIndex() + pos.y() / itemHeight_;
    return index < Count() ? index : -1;
}

// Relative to the viewport, so a row above the top one has a negative y.
QRect TListBox::ItemRect(int index) const
{
    return QRect(0, (index - TopIndex()) * itemHeight_, viewport()->width(), itemHeight_);
}

void TListBox::SetColor(const QColor& color)
{
    color_ = color;
    viewport()->update();
}

void TListBox::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), color_);
    // One more than the full rows, so that a row cut off at the bottom is drawn too.
    const int visible = viewport()->height() / itemHeight_ + 1;
    for (int i = TopIndex(); i < Count() && i <= TopIndex() + visible; ++i) {
        const QRect rect = ItemRect(i);
        const bool selected = i == itemIndex_;
        // Whatever pen, font or clip a handler sets is undone before the next row, even when it
        // throws, since PaintGuarded returns normally.
        painter.save();
        painter.setClipRect(rect);
        PaintGuarded(this, [&] {
            if (OnDrawItem)
                OnDrawItem(this, painter, i, rect, selected);
            else
                DrawDefault(painter, i, rect, selected);
        });
        painter.restore();
    }
}

void TListBox::DrawDefault(QPainter& painter, int index, const QRect& rect, bool selected)
{
    const QPalette& pal = palette();
    painter.fillRect(rect, selected ? pal.highlight() : QBrush(color_));
    painter.setPen(selected ? pal.highlightedText().color() : pal.text().color());
    painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, items_[index]);
}

void TListBox::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    // The handler runs before the selection moves and so still sees the old ItemIndex. The row is
    // looked up afterwards, in the list as the handler left it.
    if (OnMouseDown) OnMouseDown(this, event->button(), event->modifiers(), pos.x(), pos.y());
    if (event->button() != Qt::LeftButton) return;
    const int index = ItemAtPos(pos);
    leftPressedOnRow_ = index >= 0;
    if (index >= 0) {
        itemIndex_ = index;
        // Shows the new selection at once; OnClick waits for the release.
        viewport()->repaint();
    }
}

void TListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !leftPressedOnRow_) return;
    // Cleared before the call, so one press gives at most one click.
    leftPressedOnRow_ = false;
    if (OnClick) OnClick(this);
}

// leftPressedOnRow_ is not set here, so the release that follows raises no second OnClick.
void TListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is no new click.
    const QPoint pos = event->position().toPoint();
    if (OnMouseDown) OnMouseDown(this, event->button(), event->modifiers(), pos.x(), pos.y());
    if (event->button() == Qt::LeftButton && OnDblClick) OnDblClick(this);
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    if (Count() == 0) return QAbstractScrollArea::keyPressEvent(event);
    // One row less than fits, which keeps a row of context: 100 pixels with rows of 16 give 5.
    const int page = std::max(viewport()->height() / itemHeight_ - 1, 1);
    // May be -1 with nothing selected; Up and Down then both lead to row 0.
    int index = itemIndex_;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: index = std::max(index - 1, 0); break;
    case Qt::Key_Down:
    case Qt::Key_Right: index = std::min(index + 1, Count() - 1); break;
    case Qt::Key_Home: index = 0; break;
    case Qt::Key_End: index = Count() - 1; break;
    case Qt::Key_PageUp: index = std::max(index - page, 0); break;
    case Qt::Key_PageDown: index = std::min(index + page, Count() - 1); break;
    default: return QAbstractScrollArea::keyPressEvent(event);
    }
    // A key that leaves the selection where it is, such as Up on the first row, raises no click.
    if (index == itemIndex_) return;
    itemIndex_ = index;
    ScrollIntoView(index);
    viewport()->repaint();
    if (OnClick) OnClick(this);
}

void TListBox::contextMenuEvent(QContextMenuEvent* event)
{
    if (!PopupMenu) return QAbstractScrollArea::contextMenuEvent(event);
    PopupMenu->popup(event->globalPos());
    event->accept();
}

void TListBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void TListBox::UpdateScrollRange()
{
    const int visible = std::max(viewport()->height() / itemHeight_, 1);
    // The last top row still fills the view: 20 rows with 6 visible give a range of 0 to 14.
    verticalScrollBar()->setRange(0, std::max(Count() - visible, 0));
    verticalScrollBar()->setPageStep(visible);
}

void TListBox::ScrollIntoView(int index)
{
    const int visible = std::max(viewport()->height() / itemHeight_, 1);
    // Scrolls no further than needed: with 6 rows visible from row 0, row 9 moves the top to 4 and
    // becomes the last full row.
    if (index < TopIndex()) verticalScrollBar()->setValue(index);
    else if (index >= TopIndex() + visible) verticalScrollBar()->setValue(index - visible + 1);
}
