/*
 * Paints equal cells through the owner's callback and turns presses and keys into moves of one
 * current cell. The scroll bar values are themselves the first row and column in view, so
 * painting, hit testing and cell rectangles all derive from them. User input ends in MoveCurrent,
 * which asks the owner before it stores the cell and scrolls, while SetSelection and shrinking
 * counts write the cell directly. A change of cell size, count or viewport size must be followed
 * by UpdateScrollRange, because the ranges depend on all three.
 */
#include "platform/qt/draw_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/qt/paint_guard.h"

TDrawGrid::TDrawGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    UpdateScrollRange();
}

void TDrawGrid::SetDefaultColWidth(int Width)
{
    // The width is a divisor in hit testing, painting and scrolling, so it must not be 0.
    colWidth_ = std::max(Width, 1);
    UpdateScrollRange();
    viewport()->update();
}

void TDrawGrid::SetDefaultRowHeight(int Height)
{
    rowHeight_ = std::max(Height, 1);
    UpdateScrollRange();
    viewport()->update();
}

void TDrawGrid::SetColCount(int Count)
{
    colCount_ = std::max(Count, 1);
    // With the current cell in column 7, a count of 5 moves it to column 4. The -1 of no current
    // cell passes unchanged.
    if (current_.Col >= colCount_) current_.Col = colCount_ - 1;
    UpdateScrollRange();
    viewport()->update();
}

void TDrawGrid::SetRowCount(int Count)
{
    rowCount_ = std::max(Count, 1);
    if (current_.Row >= rowCount_) current_.Row = rowCount_ - 1;
    UpdateScrollRange();
    viewport()->update();
}

void TDrawGrid::SetSelection(int Col, int Row)
{
    const bool inside = Col >= 0 && Col < colCount_ && Row >= 0 && Row < rowCount_;
    // One coordinate outside clears both, so the cell is never half set.
    current_ = inside ? TGridCoord{Col, Row} : TGridCoord{-1, -1};
    viewport()->update();
}

int TDrawGrid::TopRow() const { return verticalScrollBar()->value(); }

int TDrawGrid::LeftCol() const { return horizontalScrollBar()->value(); }

TGridCoord TDrawGrid::MouseCoord(const QPoint& Pos) const
{
    // Tested before the division, which rounds toward zero: x = -5 at width 64 would otherwise
    // count as the first column in view.
    if (Pos.x() < 0 || Pos.y() < 0) return {-1, -1};
    const int col = LeftCol() + Pos.x() / colWidth_, row = TopRow() + Pos.y() / rowHeight_;
    if (col >= colCount_ || row >= rowCount_) return {-1, -1};
    return {col, row};
}

QRect TDrawGrid::CellRect(int Col, int Row) const
{
    return QRect((Col - LeftCol()) * colWidth_, (Row - TopRow()) * rowHeight_, colWidth_, rowHeight_);
}

void TDrawGrid::SetColor(const QColor& Color)
{
    color_ = Color;
    viewport()->update();
}

// A window's focusWidget() also names the child that would get the focus on activation, so this
// can hold while the window is inactive.
bool TDrawGrid::IsActiveControl() const { return window() && window()->focusWidget() == this; }

void TDrawGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), color_);
    // Includes a column that is only partly in view: a viewport 200 wide with columns of 64 gives
    // 200 / 64 = 3, so columns 0 to 3 are drawn when the first is 0.
    const int lastCol = std::min(colCount_ - 1, LeftCol() + viewport()->width() / colWidth_);
    const int lastRow = std::min(rowCount_ - 1, TopRow() + viewport()->height() / rowHeight_);
    const bool active = IsActiveControl();
    for (int row = TopRow(); row <= lastRow; ++row)
        for (int col = LeftCol(); col <= lastCol; ++col) {
            if (!OnDrawCell) continue;
            TGridDrawState state;
            state.Selected = current_ == TGridCoord{col, row};
            state.Focused = state.Selected && active;
            const QRect rect = CellRect(col, row);
            // Pen, font or clip changes made by the owner for one cell do not reach the next.
            painter.save();
            PaintGuarded(this, [&] { OnDrawCell(this, painter, col, row, rect, state); });
            painter.restore();
        }
}

void TDrawGrid::MoveCurrent(TGridCoord Cell)
{
    // Without a handler, or when the handler leaves the flag alone, the move is allowed.
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(this, Cell.Col, Cell.Row, canSelect);
    // The request may have changed the counts; a cell that no longer exists is not taken.
    if (!canSelect || Cell.Col >= colCount_ || Cell.Row >= rowCount_) return;
    current_ = Cell;
    ScrollIntoView(Cell);
    viewport()->update();
}

void TDrawGrid::mousePressEvent(QMouseEvent* event)
{
    // Any button takes the focus, but only the left one goes on to select.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const TGridCoord cell = MouseCoord(event->position().toPoint());
    // A press beside the cells gives -1 and leaves the current cell as it is, without a request.
    if (cell.Col >= 0) MoveCurrent(cell);
}

void TDrawGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click selects nothing.
    if (event->button() == Qt::LeftButton && OnDblClick) OnDblClick(this);
}

void TDrawGrid::keyPressEvent(QKeyEvent* event)
{
    // Ctrl changes only Home and End; the other keys move the same with or without it.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    TGridKey key;
    switch (event->key()) {
    case Qt::Key_Left: key = TGridKey::Left; break;
    case Qt::Key_Right: key = TGridKey::Right; break;
    case Qt::Key_Up: key = TGridKey::Up; break;
    case Qt::Key_Down: key = TGridKey::Down; break;
    case Qt::Key_PageUp: key = TGridKey::PageUp; break;
    case Qt::Key_PageDown: key = TGridKey::PageDown; break;
    case Qt::Key_Home: key = ctrl ? TGridKey::CtrlHome : TGridKey::Home; break;
    case Qt::Key_End: key = ctrl ? TGridKey::CtrlEnd : TGridKey::End; break;
    // Returns here, so key is always set when it is used below.
    default: return QAbstractScrollArea::keyPressEvent(event);
    }
    // At the edge of the grid there is no target, so the owner is not asked and nothing is
    // repainted.
    if (const auto target = GridKeyTarget(key, current_, colCount_, rowCount_, WholeRowsInView()))
        MoveCurrent(*target);
}

void TDrawGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The number of whole rows and columns in view follows the viewport's size.
    UpdateScrollRange();
}

void TDrawGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Gaining or losing the focus can change the Focused state passed to the owner, so the cells
    // are drawn again.
    viewport()->update();
}

void TDrawGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// The scroll bars count whole rows and columns; the cells are drawn anew, never shifted.
void TDrawGrid::scrollContentsBy(int, int) { viewport()->update(); }

// A viewport lower than one row still counts as 1, so paging always advances.
int TDrawGrid::WholeRowsInView() const { return std::max(viewport()->height() / rowHeight_, 1); }

int TDrawGrid::WholeColsInView() const { return std::max(viewport()->width() / colWidth_, 1); }

void TDrawGrid::UpdateScrollRange()
{
    // With 20 rows and 6 whole ones in view the range ends at 14, where rows 14 to 19 fill the
    // view. A grid that fits gets the range 0 to 0. The scroll bar pulls its value back into a
    // smaller range by itself.
    verticalScrollBar()->setRange(0, std::max(rowCount_ - WholeRowsInView(), 0));
    verticalScrollBar()->setPageStep(WholeRowsInView());
    horizontalScrollBar()->setRange(0, std::max(colCount_ - WholeColsInView(), 0));
    horizontalScrollBar()->setPageStep(WholeColsInView());
}

void TDrawGrid::ScrollIntoView(TGridCoord Cell)
{
    const int rows = WholeRowsInView(), cols = WholeColsInView();
    // Scrolls no further than needed: with 6 rows in view from row 0, row 8 sets the top row to 3,
    // so it becomes the last whole row. A cell already in full view causes no scrolling.
    if (Cell.Row < TopRow()) verticalScrollBar()->setValue(Cell.Row);
    else if (Cell.Row >= TopRow() + rows) verticalScrollBar()->setValue(Cell.Row - rows + 1);
    if (Cell.Col < LeftCol()) horizontalScrollBar()->setValue(Cell.Col);
    else if (Cell.Col >= LeftCol() + cols) horizontalScrollBar()->setValue(Cell.Col - cols + 1);
}
