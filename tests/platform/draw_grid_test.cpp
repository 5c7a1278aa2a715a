#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QtTest/QTest>
#include <vector>

#include "platform/qt/draw_grid.h"

namespace {

// A grid of 30 x 15 cells, 10 columns and 20 rows, of which the view shows a part; every
// selection request is recorded and answered by `allow`.
class DrawGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid.resize(300, 150);  // 10 whole rows in view
        grid.SetDefaultColWidth(30);
        grid.SetDefaultRowHeight(15);
        grid.SetColCount(10);
        grid.SetRowCount(20);
        grid.SetSelection(0, 0);
        grid.OnSelectCell = [this](TDrawGrid*, int col, int row, bool& can) {
            requests.push_back({col, row});
            can = allow(col, row);
        };
        grid.show();
        grid.setFocus();
    }
    QPoint Centre(int col, int row) const { return grid.CellRect(col, row).center(); }
    TGridCoord Current() const { return {grid.Col(), grid.Row()}; }

    TDrawGrid grid;
    std::vector<TGridCoord> requests;
    std::function<bool(int, int)> allow = [](int, int) { return true; };
};

}  // namespace

TEST_F(DrawGridTest, EveryClickOnACellAsksFirstTheSameCellToo)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(3, 2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(3, 2));
    EXPECT_EQ(requests, (std::vector<TGridCoord>{{3, 2}, {3, 2}}));
    EXPECT_EQ(Current(), (TGridCoord{3, 2}));
    // Other buttons and points beyond the last column ask nothing.
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, Centre(5, 5));
    grid.SetColCount(4);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(6, 1));
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(Current(), (TGridCoord{3, 2}));
}

TEST_F(DrawGridTest, ARefusedRequestLeavesTheCurrentCell)
{
    allow = [](int col, int) { return col < 5; };
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(2, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(7, 1));
    EXPECT_EQ(Current(), (TGridCoord{2, 1}));
    QTest::keyClick(&grid, Qt::Key_End);
    EXPECT_EQ(requests.back(), (TGridCoord{9, 1}));
    EXPECT_EQ(Current(), (TGridCoord{2, 1}));
}

TEST_F(DrawGridTest, KeysAskForEveryCellTheyPassAndNothingAtTheEdge)
{
    grid.SetSelection(8, 0);
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClick(&grid, Qt::Key_Right);  // the last column: no move, no request
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Left);
    QTest::keyClick(&grid, Qt::Key_Up);
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(requests, (std::vector<TGridCoord>{{9, 0}, {9, 1}, {8, 1}, {8, 0}}));
    EXPECT_EQ(Current(), (TGridCoord{8, 0}));
}

TEST_F(DrawGridTest, AUserMoveScrollsIntoViewAndCodeDoesNot)
{
    grid.SetSelection(0, 19);
    EXPECT_EQ(grid.TopRow(), 0);
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(Current(), (TGridCoord{0, 18}));
    EXPECT_EQ(grid.TopRow(), 9);  // row 18 is the last whole row in view
    EXPECT_EQ(grid.MouseCoord(QPoint(1, 1)), (TGridCoord{0, 9}));
}

// Only the user's moves ask: smaller counts put the current cell into range silently.
TEST_F(DrawGridTest, SmallerCountsMoveTheCurrentCellWithoutARequest)
{
    grid.SetSelection(7, 12);
    grid.SetColCount(3);
    EXPECT_EQ(Current(), (TGridCoord{2, 12}));
    grid.SetRowCount(5);
    EXPECT_EQ(Current(), (TGridCoord{2, 4}));
    grid.SetRowCount(0);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(Current(), (TGridCoord{2, 0}));
    EXPECT_TRUE(requests.empty());
    // A cell outside the grid set from code leaves no current cell.
    grid.SetSelection(5, 0);
    EXPECT_EQ(Current(), (TGridCoord{-1, -1}));
    EXPECT_TRUE(requests.empty());
}

TEST_F(DrawGridTest, ADoubleClickSelectsOnceAndThenRaisesItsEvent)
{
    int doubleClicks = 0;
    grid.OnDblClick = [&](TDrawGrid*) { ++doubleClicks; };
    // As the window system delivers one: a click, then the second press as a double click.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(4, 3));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, Centre(4, 3));
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(requests, (std::vector<TGridCoord>{{4, 3}}));
}

// The owner draws every cell in view with its state; the rest of the area has the grid's colour.
TEST_F(DrawGridTest, TheOwnerDrawsTheCellsInViewWithTheirState)
{
    grid.SetColCount(3);
    grid.SetRowCount(2);
    grid.SetSelection(1, 1);
    grid.SetColor(Qt::darkGray);
    std::vector<std::pair<TGridCoord, TGridDrawState>> drawn;
    grid.OnDrawCell = [&](TDrawGrid*, QPainter& p, int col, int row, const QRect& rect, TGridDrawState state) {
        drawn.push_back({{col, row}, state});
        p.fillRect(rect, Qt::yellow);
    };
    QImage shot(grid.viewport()->size(), QImage::Format_RGB32);
    grid.viewport()->render(&shot);
    ASSERT_EQ(drawn.size(), 6u);
    for (const auto& [cell, state] : drawn) {
        EXPECT_EQ(state.Selected, cell == (TGridCoord{1, 1}));
        EXPECT_EQ(state.Focused, state.Selected && grid.window()->focusWidget() == &grid);
    }
    EXPECT_EQ(shot.pixelColor(89, 29), QColor(Qt::yellow));
    EXPECT_EQ(shot.pixelColor(90, 29), QColor(Qt::darkGray));
    EXPECT_EQ(shot.pixelColor(89, 30), QColor(Qt::darkGray));
}
