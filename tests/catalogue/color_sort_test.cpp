// The colour sort: a chain of nearest colours from the darkest shade, with its tie rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "catalogue/color_sort.h"

namespace {

// A short name for the mark of a missing channel value. It takes part in distances as the number
// 300, so it lies beyond white's 255.
constexpr std::int32_t None = NoColorValue;

// Derives the texts and the fan-deck id from the shade's id, so a field that ends up in another
// record shows: shade 4 gets vejir_id 104 and "[D] Vějíř 4".
TOdstin Shade(std::int32_t id, std::int32_t r, std::int32_t g, std::int32_t b)
{
    TOdstin o;
    o.id = id;
    o.jmeno = "Odstín " + std::to_string(id);
    o.R = r;
    o.G = g;
    o.B = b;
    o.notice = "poznámka " + std::to_string(id);
    o.vejir_id = 100 + id;
    o.vejir_popis = "[D] Vějíř " + std::to_string(id);
    return o;
}

std::vector<std::int32_t> Ids(const std::vector<TOdstin>& shades)
{
    std::vector<std::int32_t> ids;
    for (const TOdstin& o : shades) ids.push_back(o.id);
    return ids;
}

}  // namespace

// The chain case in squared distances: black starts, and shade 4 at 90² = 8100 beats shade 2 at
// 10000 and shade 3 at 40000. From shade 4 the blue is 110² = 12100 away and the red 90² + 100² =
// 18100, so 3 comes before 2. In the case without red, shade 1 is 62500 from black and shade 2,
// counted as red 300, is 90000.
TEST(ColorSort, ChainsNearestColorsFromTheDarkest)
{
    struct Case {
        const char* what;
        std::vector<TOdstin> shades;
        std::vector<std::int32_t> order;
    } cases[] = {
        {"empty", {}, {}},
        {"one shade", {Shade(1, 10, 20, 30)}, {1}},
        {"black, grey, white from any order", {Shade(3, 255, 255, 255), Shade(2, 128, 128, 128), Shade(1, 0, 0, 0)}, {1, 2, 3}},
        {"black, grey, white from any order", {Shade(2, 128, 128, 128), Shade(3, 255, 255, 255), Shade(1, 0, 0, 0)}, {1, 2, 3}},
        {"black, grey, white from any order", {Shade(3, 255, 255, 255), Shade(1, 0, 0, 0), Shade(2, 128, 128, 128)}, {1, 2, 3}},
        // From (0, 0, 90) the blue (0, 0, 200) lies nearer than the red (100, 0, 0), whose sum
        // is smaller: a chain, not an order of brightness.
        {"the nearest, not the next darkest", {Shade(1, 0, 0, 0), Shade(2, 100, 0, 0), Shade(3, 0, 0, 200), Shade(4, 0, 0, 90)}, {1, 4, 3, 2}},
        {"equal smallest sums: the one higher in the list starts",
         {Shade(1, 200, 200, 200), Shade(2, 10, 0, 0), Shade(3, 0, 10, 0), Shade(4, 0, 0, 10)}, {2, 3, 4, 1}},
        {"equal distances: the one that came first in the list",
         {Shade(1, 0, 0, 0), Shade(2, 0, 0, 50), Shade(3, 0, 50, 0), Shade(4, 50, 0, 0)}, {1, 2, 3, 4}},
        {"equal distances, other list order", {Shade(4, 50, 0, 0), Shade(3, 0, 50, 0), Shade(1, 0, 0, 0), Shade(2, 0, 0, 50)}, {1, 4, 3, 2}},
        {"shades without colour never start and follow one another",
         {Shade(1, None, None, None), Shade(2, 255, 255, 255), Shade(3, None, None, None), Shade(4, 0, 0, 0), Shade(5, 250, 250, 250)},
         {4, 5, 2, 1, 3}},
        {"only shades without colour keep their order",
         {Shade(3, None, None, None), Shade(1, None, None, None), Shade(2, None, None, None)}, {3, 1, 2}},
        // Only the red value is missing: the stored values take part as they are.
        {"a shade without red lies at (300, g, b)", {Shade(1, 250, 0, 0), Shade(2, None, 0, 0), Shade(3, 0, 0, 0)}, {3, 1, 2}},
        {"equal shades stay in list order", {Shade(5, 7, 7, 7), Shade(2, 7, 7, 7), Shade(9, 7, 7, 7)}, {5, 2, 9}},
    };
    for (const Case& c : cases) EXPECT_EQ(Ids(ColorSorted(c.shades)), c.order) << c.what;
}

TEST(ColorSort, EveryRecordMovesWhole)
{
    const std::vector<TOdstin> shades = {Shade(1, 255, 255, 255), Shade(2, None, None, None), Shade(3, 0, 0, 0),
                                         Shade(4, 90, 10, 10)};
    const std::vector<TOdstin> sorted = ColorSorted(shades);
    ASSERT_EQ(sorted.size(), shades.size());
    for (const TOdstin& o : sorted) {
        // The ids in the list are unique, so the id alone leads back to the record as it was
        // before the sort.
        const TOdstin& before = *std::find_if(shades.begin(), shades.end(), [&](const TOdstin& s) { return s.id == o.id; });
        EXPECT_EQ(o.jmeno, before.jmeno);
        EXPECT_EQ(std::tie(o.R, o.G, o.B, o.vejir_id), std::tie(before.R, before.G, before.B, before.vejir_id));
        EXPECT_EQ(o.notice, before.notice);
        EXPECT_EQ(o.vejir_popis, before.vejir_popis);
    }
}

// Shade 3 is expected to start, although the channels of shade 2 are negative. From it the three
// squares add up to 2700000000 for shade 4, 3221028867 for shade 1 and 3221225472 for shade 2, so
// 4 follows. From 4, each channel is 2767 away from shade 1 but 62768 from shade 2, and the square
// of 62768 alone is 3939821824, above the signed 32-bit limit of 2147483647.
TEST(ColorSort, ValuesOutsideTheChannelRangeCannotOverflow)
{
    // A broken catalogue's small integers: 32-bit squares of these would overflow.
    const std::vector<TOdstin> shades = {Shade(1, 32767, 32767, 32767), Shade(2, -32768, -32768, -32768),
                                         Shade(3, 0, 0, 0), Shade(4, 30000, 30000, 30000)};
    EXPECT_EQ(Ids(ColorSorted(shades)), (std::vector<std::int32_t>{3, 4, 1, 2}));
}
