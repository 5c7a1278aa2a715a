/*
 * Checks the pencil stamp and the line segment against hand-written pictures, then checks the
 * segment against the same stroke put together from simpler passes. The picture tests paint on a
 * small mask and turn it back into strings, so a failure shows the pixels. The last test copies
 * one random mask twice, paints one copy with DrawMaskLine and the other with DrawLineSegment, and
 * compares the stored rows. The tests share no state, as each paints on masks it makes itself.
 */
#include <gtest/gtest.h>

#include <random>

#include "editor/mask_line.h"
#include "editor/pencil.h"
#include "mask_picture.h"
#include "model/mask_printers.h"

namespace {

using TPicture = std::vector<std::string>;

TPicture Blank(int w, int h) { return TPicture(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.')); }

// The picture with columns x1..x2 of rows y1..y2 (clipped to it) given to layer 1.
TPicture WithBlock(TPicture picture, int x1, int x2, int y1, int y2)
{
    // A block that ends before it starts, such as 0..-1, leaves the picture as it was; the table
    // below uses that for "paints nothing". picture[0] is read only once y < size has held, so an
    // empty picture is fine too.
    for (int y = std::max(y1, 0); y <= y2 && y < int(picture.size()); ++y)
        for (int x = std::max(x1, 0); x <= x2 && x < int(picture[0].size()); ++x) picture[size_t(y)][size_t(x)] = '1';
    return picture;
}

}  // namespace

TEST(PencilTest, SquareAroundThePressedPixel)
{
    struct Case {
        const char* name;
        int x, y, w;
        int x1, x2, y1, y2;  // the block painted
        TPhotoRect redraw;
    } cases[] = {
        {"w 1: the 2 x 2 square whose bottom-right pixel is pressed", 10, 10, 1, 9, 10, 9, 10, {9, 9, 11, 11}},
        {"w 3", 10, 8, 3, 7, 12, 5, 10, {7, 5, 13, 11}},
        {"w 5", 12, 9, 5, 7, 16, 4, 13, {7, 4, 17, 14}},
        {"on row 0 rows above are skipped, not folded into row 0", 10, 0, 3, 7, 12, 0, 2, {7, -3, 13, 3}},
        {"on the last row", 3, 15, 2, 1, 4, 13, 15, {1, 13, 5, 17}},
        {"wholly left of the picture paints column 0", -8, 6, 3, 0, 0, 3, 8, {-11, 3, -5, 9}},
        {"wholly below the picture paints nothing", 5, 40, 3, 0, -1, 0, -1, {2, 37, 8, 43}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mask = TMask::CreateBlank(24, 16);
        // The returned rectangle is x - w, y - w, x + w, y + w, not clipped to the mask and one
        // past the last column and row painted: w 3 at (10, 8) paints 7..12 by 5..10 and returns
        // {7, 5, 13, 11}.
        EXPECT_EQ(StampPencil(*mask, c.x, c.y, c.w, 1), c.redraw);
        EXPECT_EQ(MaskPicture(*mask), WithBlock(Blank(24, 16), c.x1, c.x2, c.y1, c.y2));
    }
}

TEST(PencilTest, LocksAreKept)
{
    auto mask = MaskFromPicture({"....", ".22.", "....", "...."});
    mask->SetLocked(2, true);
    StampPencil(*mask, 2, 2, 2, 1);
    EXPECT_EQ(MaskPicture(*mask), (TPicture{"1111", "1221", "1111", "1111"}));
    mask->SetLocked(1, true);
    // By now each pixel belongs to locked layer 1 or 2, so a stamp with layer 3 over the whole
    // mask must change nothing.
    StampPencil(*mask, 2, 2, 2, 3);
    EXPECT_EQ(MaskPicture(*mask), (TPicture{"1111", "1221", "1111", "1111"}));
}

TEST(LineSegmentTest, Geometry)
{
    // The half is rounded on the offset from the start, not on the row itself. From (6, 1) to (10,
    // 3) the offsets are 0, 0.5, 1, 1.5, 2, which become 0, 0, 1, 2, 2, so rows 1, 1, 2, 3, 3 are
    // painted. Rounding the rows 1.5 and 2.5 to even would put both in row 2.
    struct Case {
        const char* name;
        int fromX, fromY, toX, toY, w;
        TPicture expected;
    } cases[] = {
        {"w 1 along a row paints columns start - 1 .. end", 5, 2, 9, 2, 1,
         {"............", "............", "....111111..", "............", "............"}},
        {"halves go to the even neighbour: (0, 0) to (4, 2)", 0, 0, 4, 2, 1,
         {"11..........", ".11.........", "..111.......", "............", "............"}},
        {"the same inside the picture: (6, 1) to (10, 3)", 6, 1, 10, 3, 1,
         {"............", ".....111....", ".......11...", "........111.", "............"}},
        {"w 1 steep: along rows when the extents are equal", 3, 0, 6, 3, 1,
         {"..11........", "...11.......", "....11......", ".....11.....", "............"}},
        {"w 3: columns x - 3 .. x + 2 of rows y - 2 .. y + 2", 5, 2, 6, 2, 3,
         {"..1111111...", "..1111111...", "..1111111...", "..1111111...", "..1111111..."}},
        {"w 3 diagonal; rows beyond the picture are folded into its edge rows", 4, 1, 6, 3, 3,
         {".1111111....", ".11111111...", ".11111111...", ".11111111...", "..1111111..."}},
        {"reversed end points paint the same", 10, 3, 6, 1, 1,
         {"............", ".....111....", ".......11...", "........111.", "............"}},
        {"a segment of one point paints nothing", 4, 2, 4, 2, 3,
         {"............", "............", "............", "............", "............"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mask = TMask::CreateBlank(12, 5);
        DrawLineSegment(*mask, c.fromX, c.fromY, c.toX, c.toY, c.w, 1);
        EXPECT_EQ(MaskPicture(*mask), c.expected);
    }
}

TEST(LineSegmentTest, PassesAboveTheFirstRowArePaintedIntoIt)
{
    // w 5 along row 1: the passes reach rows -3 .. 5; those above the picture land in row 0.
    auto mask = TMask::CreateBlank(20, 8);
    const TPhotoRect redraw = DrawLineSegment(*mask, 6, 1, 12, 1, 5, 1);
    EXPECT_EQ(MaskPicture(*mask), WithBlock(Blank(20, 8), 1, 16, 0, 5));
    EXPECT_EQ(redraw, (TPhotoRect{1, -4, 17, 6}));
}

// The segment gives exactly the mask of the 2w - 1 passes, on noisy masks with locked layers
// and now and then a damaged row (as a damaged file leaves it), for segments inside, across and
// outside the picture.
TEST(LineSegmentTest, EqualsItsPasses)
{
    std::mt19937 random(20);
    // Both ends are included, and hi must not be below lo: hi = lo - 1 would divide by zero.
    auto pick = [&](int lo, int hi) { return lo + static_cast<int>(random() % static_cast<unsigned>(hi - lo + 1)); };
    for (int round = 0; round < 1500; ++round) {
        SCOPED_TRACE(round);
        const int width = pick(1, 40), height = pick(1, 30);
        auto base = TMask::CreateBlank(width, height);
        for (int i = 0; i < 60; ++i)
            base->FillSpan(pick(-2, width), pick(-2, width + 2), pick(0, height - 1), static_cast<std::uint8_t>(pick(0, 4)));
        // One round in three replaces a row directly, so its runs may overlap, be out of order,
        // leave the picture or end before they start; with n = 0 the row stays empty.
        if (pick(0, 2) == 0) {
            TMaskRow& row = base->Rows[static_cast<std::size_t>(pick(0, height - 1))];
            row.clear();
            for (int n = pick(0, 4); n > 0; --n) {
                const int s = pick(-3, width + 3);
                row.push_back({static_cast<std::uint8_t>(pick(0, 4)), s, s + pick(-2, 8)});
            }
        }
        base->SetLocked(static_cast<std::uint8_t>(pick(0, 4)), pick(0, 2) == 0);
        // Overrides the call above when that one picked layer 0.
        base->SetLocked(0, pick(0, 2) == 0);
        const int fromX = pick(-15, width + 15), fromY = pick(-15, height + 15);
        // A quarter of the rounds are made vertical and, below, a quarter horizontal; where both
        // happen the segment is a single point.
        const int toX = pick(0, 3) == 0 ? fromX : pick(-15, width + 15);
        const int toY = pick(0, 3) == 0 ? fromY : pick(-15, height + 15);
        const int w = pick(1, 7);
        const auto layer = static_cast<std::uint8_t>(pick(0, 4));

        auto byPasses = TMask::CreateCopy(*base);
        // For w 3 this is five passes, k = -2..2, each 6 wide and starting 3 columns to the left.
        for (int k = 1 - w; k <= w - 1; ++k) DrawMaskLine(*byPasses, fromX - w, fromY + k, toX - w, toY + k, 2 * w, layer);
        auto bySegment = TMask::CreateCopy(*base);
        DrawLineSegment(*bySegment, fromX, fromY, toX, toY, w, layer);
        // Compares the stored runs, so the same pixels split into different runs also fail.
        ASSERT_EQ(bySegment->Rows, byPasses->Rows);
    }
}
