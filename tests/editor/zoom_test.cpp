/*
 * Checks the zoom arithmetic against tables of exact results. Rounding and truncation come first,
 * because the coordinate, size and map tests rest on the same half-to-even and toward-zero rules.
 * TZoomMap is tested against worked numbers and then against the long double expressions it must
 * match. The last two tests cover the limits on zooming and the scroll position after a zoom step.
 */
#include "editor/zoom.h"

#include <gtest/gtest.h>

namespace {

struct TRoundCase {
    long double v;
    std::int64_t round, trunc;
};

// Halves go to the even neighbour, never away from zero or up; truncation goes toward zero,
// never down; both stop at the clamp instead of overflowing.
TEST(Zoom, RoundHalvesToEvenAndTruncTowardZero)
{
    // The 1e30 rows lie far past the int64 range of about 9.2e18, where a plain conversion has no
    // defined result; both functions must stop at 10^15 with the input's sign.
    const TRoundCase cases[] = {
        {0.5L, 0, 0},     {1.5L, 2, 1},       {2.5L, 2, 2},           {-0.5L, 0, 0},
        {-1.5L, -2, -1},  {-2.5L, -2, -2},    {0.4999999L, 0, 0},     {2.5000001L, 3, 2},
        {-1.9L, -2, -1},  {3.0L, 3, 3},       {1e30L, 1000000000000000, 1000000000000000},
        {-1e30L, -1000000000000000, -1000000000000000},
    };
    for (const TRoundCase& c : cases) {
        EXPECT_EQ(Round(c.v), c.round) << static_cast<double>(c.v);
        EXPECT_EQ(Trunc(c.v), c.trunc) << static_cast<double>(c.v);
    }
}

struct TCoordCase {
    std::int64_t v;
    float zoom;
    std::int64_t expected;
};

TEST(Zoom, PhotoCoordRoundsTheQuotient)
{
    // Dividing by a zoom below 1 enlarges: 3 / 0.25 is 12. Such quotients are whole here, so the
    // rows above zoom 1 are the ones that test the rounding.
    const TCoordCase cases[] = {
        {3, 2.0f, 2},   // 1.5
        {5, 2.0f, 2},   // 2.5, not 3
        {-1, 2.0f, 0},  // -0.5, not -1
        {7, 4.0f, 2},   // 1.75
        {6, 4.0f, 2},   // 1.5
        {10, 4.0f, 2},  // 2.5
        {5, 1.0f, 5},   {3, 0.5f, 6}, {3, 0.25f, 12}, {0, 0.25f, 0},
    };
    for (const TCoordCase& c : cases)
        EXPECT_EQ(PhotoCoord(c.v, c.zoom), c.expected) << c.v << " at " << c.zoom;
}

TEST(Zoom, DisplayCoordRoundsTheProduct)
{
    const TCoordCase cases[] = {
        {3, 0.5f, 2},    // a pen 3 pixels wide is 1.5 display pixels: 2
        {5, 0.5f, 2},    // 2.5
        {1, 0.5f, 0},    // 0.5
        {3, 0.25f, 1},   // 0.75
        {2, 0.25f, 0},   // 0.5
        {6, 0.25f, 2},   // 1.5
        {-2, 0.25f, 0},  // -0.5
        {7, 4.0f, 28},   {7, 1.0f, 7},
    };
    for (const TCoordCase& c : cases)
        EXPECT_EQ(DisplayCoord(c.v, c.zoom), c.expected) << c.v << " at " << c.zoom;
}

TEST(Zoom, ZoomedSizeRoundsHalfToEven)
{
    // 3003 * 0.25 is 750.75 and gives 751, while 3002 * 0.25 is 750.5 and goes to the even 750. A
    // size may come out as 0, as 1 * 0.5 does.
    const TCoordCase cases[] = {
        {7, 0.5f, 4},       {5, 0.5f, 2},       {3, 0.25f, 1},         {2, 0.25f, 0},
        {6, 0.25f, 2},      {10, 0.25f, 2},     {3, 4.0f, 12},         {4000, 2.0f, 8000},
        {4000, 1.0f, 4000}, {1, 0.5f, 0},       {3003, 0.25f, 751},    {3002, 0.25f, 750},
    };
    for (const TCoordCase& c : cases)
        EXPECT_EQ(ZoomedSize(static_cast<int>(c.v), c.zoom), c.expected) << c.v << " at " << c.zoom;
}

struct TMapCase {
    float zoom;
    // step is the zoom or its reciprocal, whichever is at least 1: 4 for both 0.25 and 4. sourceOf
    // is v / zoom truncated, so 7 at zoom 4 is 1.75 and gives 1.
    std::int64_t step, v, truncMul, roundMul, sourceOf;
};

// The redraw truncates where a range of runs ends and rounds where a fill ends; the two differ
// below zoom 1 where a product has a fraction of one half or more.
TEST(Zoom, MapTruncatesRoundsAndFindsTheSourceRow)
{
    const TMapCase cases[] = {
        {0.25f, 4, 3, 0, 1, 12}, {0.25f, 4, 6, 1, 2, 24}, {0.25f, 4, 10, 2, 2, 40},
        {0.5f, 2, 3, 1, 2, 6},   {0.5f, 2, 5, 2, 2, 10},  {1.0f, 1, 9, 9, 9, 9},
        {2.0f, 2, 3, 6, 6, 1},   {4.0f, 4, 7, 28, 28, 1},
    };
    for (const TMapCase& c : cases) {
        const TZoomMap map(c.zoom);
        EXPECT_EQ(map.Step(), c.step) << c.zoom;
        EXPECT_EQ(map.TruncMul(c.v), c.truncMul) << c.v << " at " << c.zoom;
        EXPECT_EQ(map.RoundMul(c.v), c.roundMul) << c.v << " at " << c.zoom;
        EXPECT_EQ(map.SourceOf(c.v), c.sourceOf) << c.v << " at " << c.zoom;
    }
}

// The map's integer shortcuts for powers of two must give exactly the extended-precision rule,
// halves and negative coordinates included; other zooms take the rule itself.
TEST(Zoom, MapEqualsTheRuleAtEveryZoom)
{
    const float zooms[] = {1.0f / 64, 0.125f, 0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 64.0f, 0.3f, 3.0f};
    for (const float z : zooms) {
        const TZoomMap map(z);
        // At 1/64 this range reaches products up to 4.6875 either side of zero and meets halves
        // such as 32 / 64 and -96 / 64.
        for (std::int64_t v = -300; v <= 300; ++v) {
            const long double lv = static_cast<long double>(v);
            ASSERT_EQ(map.TruncMul(v), Trunc(lv * z)) << v << " at " << z;
            ASSERT_EQ(map.RoundMul(v), Round(lv * z)) << v << " at " << z;
            ASSERT_EQ(map.SourceOf(v), Trunc(lv / z)) << v << " at " << z;
        }
        // Values past the signed 32-bit range. -(2^41) - 1 at zoom 0.5 ends in a half below zero:
        // truncation must give -(2^40), where a bare arithmetic right shift would give one less.
        for (const std::int64_t v : {std::int64_t{1} << 40, (std::int64_t{1} << 40) + 3,
                                     -(std::int64_t{1} << 41) - 1, std::int64_t{4000000000}}) {
            const long double lv = static_cast<long double>(v);
            EXPECT_EQ(map.TruncMul(v), Trunc(lv * z)) << v << " at " << z;
            EXPECT_EQ(map.RoundMul(v), Round(lv * z)) << v << " at " << z;
            EXPECT_EQ(map.SourceOf(v), Trunc(lv / z)) << v << " at " << z;
        }
    }
}

}  // namespace

TEST(Zoom, ZoomInLimits)
{
    // The rows pin three limits, taken at the doubled zoom and themselves still allowed: zoom 4, a
    // width of 6000 and an area of 100 million pixels. 2500 x 10001 becomes 5000 x 20002, or
    // 100,010,000, and is refused. Height has no limit of its own: 1000 x 5000 passes at 4000 x
    // 20000.
    struct Case {
        const char* name;
        float zoom;
        int width, height;
        bool allowed;
    } cases[] = {
        {"1 to 2", 1.0f, 800, 600, true},
        {"2 to 4", 2.0f, 800, 600, true},
        {"not past 4", 4.0f, 10, 10, false},
        {"1600 wide reaches 3200", 1.0f, 1600, 1200, true},
        {"but not 6400", 2.0f, 1600, 1200, false},
        {"3000 wide reaches exactly 6000", 1.0f, 3000, 2000, true},
        {"3001 wide stays", 1.0f, 3001, 2000, false},
        {"1000 x 5000 reaches 4: 80 megapixels", 2.0f, 1000, 5000, true},
        {"1500 x 20000 stays at 1: 120 megapixels at 2", 1.0f, 1500, 20000, false},
        {"exactly 100 megapixels", 1.0f, 2500, 10000, true},
        {"just past 100 megapixels", 1.0f, 2500, 10001, false},
        {"from 0.25 up", 0.25f, 12000, 8000, true},
        {"no project: the 1 x 1 mask and no photograph", 1.0f, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int maskWidth = c.width == 0 ? 1 : c.width;
        EXPECT_EQ(ZoomInAllowed(c.zoom, maskWidth, c.width, c.height), c.allowed);
    }
    EXPECT_TRUE(ZoomOutAllowed(0.5f));
    EXPECT_FALSE(ZoomOutAllowed(0.25f));
}

TEST(Zoom, ScrollRule)
{
    // Zooming in keeps the middle of the view: at 100 with a view of 600 the middle is 400, which
    // becomes 800, and half a view less is 500. An odd 601 halves to 300.
    EXPECT_EQ(ScrollAfterZoomIn(100, 600), 500);
    EXPECT_EQ(ScrollAfterZoomIn(0, 601), 300);
    EXPECT_EQ(ScrollAfterZoomOut(500, 600), 200);
    EXPECT_EQ(ScrollAfterZoomOut(250, 600), -50);  // the scroll box clamps it to 0
}
