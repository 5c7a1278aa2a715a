#pragma once
// A draw grid as the class library has it: cells of one width and height without grid lines,
// every cell drawn by the owner, a current cell, and scrolling by whole rows and columns.
//
// The current cell moves
// - on a left press on a cell and on a navigation key: the user's own moves. The owner's
//   selection request comes first and may refuse the move; an allowed move scrolls the cell into
//   view. A press on the cell that is already current asks again;
// - from code through SetSelection: no request and no scrolling;
// - when smaller counts leave it outside the grid: it goes to the last existing column or row
//   without a request. Only the user's moves ask, so code that resizes the grid or changes what
//   it shows never acts on the owner's behalf through the request.
#include <QAbstractScrollArea>
#include <QColor>
#include <functional>

#include "platform/plain/grid_navigation.h"

class QPainter;

struct TGridDrawState {
    bool Selected = false;  // the current cell
    bool Focused = false;   // the current cell while the grid is its window's active control
};

class TDrawGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TDrawGrid(QWidget* parent = nullptr);

    int DefaultColWidth() const { return colWidth_; }
    void SetDefaultColWidth(int Width);
    void SetDefaultRowHeight(int Height);

    // Each kept at least 1.
    int ColCount() const { return colCount_; }
    void SetColCount(int Count);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int Count);

    // The current cell; -1, -1 when there is none.
    int Col() const { return current_.Col; }
    int Row() const { return current_.Row; }
    // Sets the current cell from code; a cell outside the grid (-1, -1 among them) leaves none.
    void SetSelection(int Col, int Row);

    // The first row and column in view.
    int TopRow() const;
    int LeftCol() const;
    // The cell at a point of the viewport; -1, -1 when no cell lies there.
    TGridCoord MouseCoord(const QPoint& Pos) const;
    // A cell's rectangle in the viewport (it may lie outside the viewport).
    QRect CellRect(int Col, int Row) const;

    // The colour of the area that no cell covers.
    QColor Color() const { return color_; }
    void SetColor(const QColor& Color);

    std::function<void(TDrawGrid*, QPainter&, int Col, int Row, const QRect& Rect, TGridDrawState State)> OnDrawCell;
    // Raised before a move of the user's; setting CanSelect false keeps the current cell.
    std::function<void(TDrawGrid*, int Col, int Row, bool& CanSelect)> OnSelectCell;
    std::function<void(TDrawGrid*)> OnDblClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void MoveCurrent(TGridCoord Cell);
    void ScrollIntoView(TGridCoord Cell);
    void UpdateScrollRange();
    int WholeRowsInView() const;
    int WholeColsInView() const;
    bool IsActiveControl() const;

    int colWidth_ = 64;
    int rowHeight_ = 24;
    int colCount_ = 5;
    int rowCount_ = 5;
    TGridCoord current_{0, 0};
    QColor color_ = Qt::white;
};
