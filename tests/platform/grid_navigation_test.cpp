/*
 * Checks GridKeyTarget, which works out where a navigation key leads from the current cell, the
 * size of the grid and the number of rows in view. The cases are NavigationCase values that
 * INSTANTIATE_TEST_SUITE_P hands one by one to a single parameterised test. An empty result means
 * that the current cell stays where it is. A grid of one cell is tested apart, with every key.
 */
#include <gtest/gtest.h>

#include "platform/plain/grid_navigation.h"

namespace {

// A from of {-1, -1} stands for no current cell.
struct NavigationCase {
    const char* what;
    TGridKey key;
    TGridCoord from;
    std::optional<TGridCoord> to;
};

// Lets GoogleTest print a failing case by its description instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const NavigationCase& c) { return os << c.what; }

// A grid of 4 columns and 10 rows with 3 whole rows in view.
class GridNavigationTest : public ::testing::TestWithParam<NavigationCase> {};

}  // namespace

TEST_P(GridNavigationTest, KeyMovesTheCurrentCellWithinTheGrid)
{
    const NavigationCase& c = GetParam();
    const std::optional<TGridCoord> to = GridKeyTarget(c.key, c.from, 4, 10, 3);
    // Must end the test on a mismatch, because c.to is dereferenced below.
    ASSERT_EQ(to.has_value(), c.to.has_value());
    if (to) {
        EXPECT_EQ(to->Col, c.to->Col);
        EXPECT_EQ(to->Row, c.to->Row);
    }
}

// Page down adds the 3 rows in view: row 2 leads to 5, while row 8 would lead to 11 and stops at
// 9.
INSTANTIATE_TEST_SUITE_P(
    Keys, GridNavigationTest,
    ::testing::Values(
        NavigationCase{"right", TGridKey::Right, {1, 2}, TGridCoord{2, 2}},
        NavigationCase{"right at the last column does not wrap", TGridKey::Right, {3, 2}, std::nullopt},
        NavigationCase{"left at column 0 stays", TGridKey::Left, {0, 2}, std::nullopt},
        NavigationCase{"up at row 0 stays", TGridKey::Up, {2, 0}, std::nullopt},
        NavigationCase{"down", TGridKey::Down, {2, 8}, TGridCoord{2, 9}},
        NavigationCase{"down at the last row stays", TGridKey::Down, {2, 9}, std::nullopt},
        NavigationCase{"page down by the rows in view", TGridKey::PageDown, {1, 2}, TGridCoord{1, 5}},
        NavigationCase{"page down stops at the last row", TGridKey::PageDown, {1, 8}, TGridCoord{1, 9}},
        NavigationCase{"page up stops at row 0", TGridKey::PageUp, {1, 2}, TGridCoord{1, 0}},
        NavigationCase{"home goes to column 0 of the row", TGridKey::Home, {3, 4}, TGridCoord{0, 4}},
        NavigationCase{"end goes to the last column of the row", TGridKey::End, {1, 4}, TGridCoord{3, 4}},
        NavigationCase{"ctrl+home goes to the first cell", TGridKey::CtrlHome, {3, 4}, TGridCoord{0, 0}},
        NavigationCase{"ctrl+end goes to the last cell", TGridKey::CtrlEnd, {0, 0}, TGridCoord{3, 9}},
        NavigationCase{"without a current cell right lands on the first cell", TGridKey::Right, {-1, -1},
                       TGridCoord{0, 0}},
        NavigationCase{"without a current cell up lands on the first cell", TGridKey::Up, {-1, -1},
                       TGridCoord{0, 0}}));

// No whole row is in view here, so the page keys are tried with a step of 0 too.
TEST(GridNavigation, AOneCellGridNeverMoves)
{
    for (TGridKey key : {TGridKey::Left, TGridKey::Right, TGridKey::Up, TGridKey::Down, TGridKey::PageUp,
                         TGridKey::PageDown, TGridKey::Home, TGridKey::End, TGridKey::CtrlHome, TGridKey::CtrlEnd})
        EXPECT_FALSE(GridKeyTarget(key, {0, 0}, 1, 1, 0));
}
