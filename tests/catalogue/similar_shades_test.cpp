// The similar-shade search's bounds, statement, rows and selection rule.
#include <gtest/gtest.h>

#include <limits>

#include "catalogue/search_fixture.h"
#include "catalogue/similar_shades.h"

using namespace search_test;

namespace {

// Tests the search for shades near a given colour, first its plain functions and then the query on
// a real database. In each channel a centre v and a tolerance t become the open bounds v - t - 1
// and v + t + 1, and a component matches when it lies strictly between them. The database tests
// pass such bounds to ReadSimilarShades and compare the rows with those worked out from the
// fixture's own table of shades.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

}  // namespace

TEST(SimilarShadeBounds, OpenBoundsAroundTheCentreKeptWithinMinusOneTo256)
{
    // Both bounds are cut to -1..256, and the lower one may end above the upper one: for v 125 and
    // t -200, 324 becomes 256 and -74 becomes -1. The rows with Max and Min need sums that do not
    // fit in 32 bits.
    struct Case {
        std::int32_t v, t, lo, hi;
    } cases[] = {
        {125, 30, 94, 156},
        {25, 30, -1, 56},    // v - t < 0: the channel has no lower limit
        {30, 30, -1, 61},    // v - t = 0: lower bound -1 as well
        {31, 30, 0, 62},
        {211, 30, 180, 242},
        {225, 30, 194, 256},  // v + t + 1 = 256 is still a bound
        {226, 30, 195, 256},
        {250, 30, 219, 256},
        {125, 0, 124, 126},
        {0, 0, -1, 1},
        {255, 0, 254, 256},
        {125, -1, 125, 125},   // a negative tolerance matches nothing
        {125, -200, 256, -1},  // kept within range; still nothing lies between
        {125, Max, -1, 256},
        {125, Min, 256, -1},
        {Max, Max, -1, 256},  // v - t = 0
        {Min, Min, -1, -1},
        {Max, Min, 256, 0},   // v + t + 1 = 0
        {Min, Max, -1, 0},
    };
    for (const Case& c : cases) {
        // Only the first channel carries the case; the check after the loop shows that each
        // channel uses its own centre and tolerance.
        const TColourBounds b = SimilarShadeBounds({c.v, 0, 0}, {c.t, 0, 0});
        EXPECT_EQ(b[0], (TChannelBounds{c.lo, c.hi})) << "v " << c.v << ", t " << c.t;
        // Within 0..255 the kept bounds match exactly the components from max(v - t, 0) to
        // min(v + t, 255).
        for (std::int64_t x = 0; x <= 255; ++x) {
            // The centre is widened before the arithmetic, since Max - Min would overflow 32 bits.
            // For v 25 and t 30 the range is 0..55; with a negative t its start lies above its
            // end, so no x is expected.
            const bool expected = x >= std::max<std::int64_t>(std::int64_t{c.v} - c.t, 0) &&
                                  x <= std::min<std::int64_t>(std::int64_t{c.v} + c.t, 255);
            // An assertion that ends the test at the first wrong x, instead of reporting up to 256
            // failures for one case.
            ASSERT_EQ(b[0].Lo < x && x < b[0].Hi, expected) << "v " << c.v << ", t " << c.t << ", x " << x;
        }
    }
    const TColourBounds rgb = SimilarShadeBounds({125, 25, 211}, {30, 30, 30});
    EXPECT_EQ(rgb, (TColourBounds{{{94, 156}, {-1, 56}, {180, 242}}}));
}

TEST(SimilarShadeTolerances, WholeNumbersOnly)
{
    // One bad text rejects all three values. Leading blanks and a single sign are accepted, while
    // a trailing blank, a fraction or a number outside 32 bits is not: 2147483647 passes and
    // 2147483648 fails.
    struct Case {
        std::array<std::string, 3> texts;
        std::optional<TRgbValues> values;
    } cases[] = {
        {{"30", "30", "30"}, TRgbValues{30, 30, 30}},
        {{"0", "-5", "+7"}, TRgbValues{0, -5, 7}},
        {{"  12", "2147483647", "-2147483648"}, TRgbValues{12, Max, Min}},
        {{"abc", "30", "30"}, std::nullopt},
        {{"30", "", "30"}, std::nullopt},
        {{"30", "30", "1.5"}, std::nullopt},
        {{"30 ", "30", "30"}, std::nullopt},
        {{"30", "2147483648", "30"}, std::nullopt},
        {{"30", "30", "-"}, std::nullopt},
        {{"+-3", "30", "30"}, std::nullopt},
        {{"x", "y", "z"}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseTolerances(c.texts), c.values) << c.texts[0] << "|" << c.texts[1] << "|" << c.texts[2];
}

TEST(SimilarShadeSelection, TheRememberedShadeInItsOwnFanDeckElseTheFirstRow)
{
    // Sets just the two ids, the pair by which a remembered shade is looked up.
    auto shade = [](std::int32_t id, std::int32_t vejir) {
        TOdstin o;
        o.id = id;
        o.vejir_id = vejir;
        return o;
    };
    // The pair (7, 2) stands at rows 2 and 3, so the expected row 2 shows that the first match
    // wins.
    const std::vector<TOdstin> result = {shade(5, 1), shade(7, 1), shade(7, 2), shade(7, 2)};
    struct Case {
        std::vector<TOdstin> result;
        TRememberedShade remembered;
        int row;
    } cases[] = {
        {result, {7, 2}, 2},
        {result, {7, 1}, 1},
        {result, {5, 1}, 0},
        {result, {5, 2}, 0},    // the same shade only in another fan deck
        {result, {9, 1}, 0},    // outside the new range
        {result, {-1, -1}, 0},  // nothing was selected
        {{}, {7, 2}, -1},
    };
    // Without a match the selection falls back to row 0; an empty result has no such row and gives
    // -1.
    for (const Case& c : cases)
        EXPECT_EQ(SimilarResultSelection(c.result, c.remembered), c.row) << c.remembered.id << "/" << c.remembered.vejir_id;
}

TEST(SimilarShadeMessages, TheNotFoundTextBreaksWithTwoCarriageReturns)
{
    EXPECT_EQ(std::string(NothingSimilarText),
              "V databázi nebyl nalezen žádný podobný odstín.\r\rZkuste zvětšit toleranci pro vyhledávání podobného odstínu.");
}

namespace {

class SimilarShadesTest : public SearchCatalogueTest {
protected:
    // Runs the whole path from centre and tolerance through the bounds to the rows, which are
    // moved out of the callback in the order they arrive.
    std::vector<TOdstin> Search(const TRgbValues& centre, const TRgbValues& tolerance)
    {
        std::vector<TOdstin> found;
        ReadSimilarShades(*query, SimilarShadeBounds(centre, tolerance), [&](TOdstin&& o) { found.push_back(std::move(o)); });
        return found;
    }
};

}  // namespace

TEST_F(SimilarShadesTest, ShadesJustInsideAreFoundAndJustOutsideAreNot)
{
    // The expected ids follow from the fixture's table. Shade 211 has red 220 and is found from
    // 250 with tolerance 30, while 212 with red 219 is not. Shade 208 has no green value, so it
    // stays out even where green is unlimited. With a centre of Min and a tolerance of Max the red
    // bounds are -1 and 0, which leave no whole number between them.
    struct Case {
        const char* what;
        TRgbValues centre, tolerance;
        std::set<int> ids;
    } cases[] = {
        {"the form's colour within 30", {125, 25, 211}, {30, 30, 30}, {201, 202, 209}},
        {"tolerance 0: the exact colour", {125, 25, 211}, {0, 0, 0}, {209}},
        {"red from 220 up to 255", {250, 250, 250}, {30, 0, 0}, {211}},
        {"250 within 30 in every channel", {250, 250, 250}, {30, 30, 30}, {210, 211}},
        {"a negative tolerance", {125, 25, 211}, {30, -1, 30}, {}},
        {"the largest tolerance", {125, 25, 211}, {Max, Max, Max}, AllShadesInFanDecks(true)},
        {"the smallest tolerance", {125, 25, 211}, {Min, Min, Min}, {}},
        {"one unlimited channel", {125, 25, 211}, {0, Max, 0}, {209}},
        {"a centre far above the channel range", {Max, 25, 211}, {Max, 0, 0}, {209}},
        {"a centre far below the channel range", {Min, 25, 211}, {Max, Max, Max}, {}},
    };
    // Compared as multisets of shade and fan deck, so the order of rows does not matter but a
    // repeated row would fail. Shade 209 has three links in two fan decks and must give exactly
    // (209, 1) and (209, 2).
    for (const Case& c : cases) EXPECT_EQ(RowsIn(Search(c.centre, c.tolerance)), RowsOf(c.ids)) << c.what;
}

TEST_F(SimilarShadesTest, RowsComeWithTheirFanDeckAndTheBoundsAsParameters)
{
    const std::vector<TOdstin> found = Search({125, 25, 211}, {0, 0, 0});
    ASSERT_EQ(found.size(), 2u);  // one fan deck under two paint kinds gives one row
    for (const TOdstin& o : found) {
        EXPECT_EQ(o.jmeno, "Přesně");
        EXPECT_EQ(std::tie(o.R, o.G, o.B), std::make_tuple(125, 25, 211));
        // The label joins the fan deck's type letter, in upper case and brackets, with its name:
        // deck 1 is stored as 'a' and "Jaro".
        EXPECT_EQ(o.vejir_popis, o.vejir_id == 1 ? "[A] Jaro" : "[D] Léto");
    }
    EXPECT_EQ(query->SQL().find("125"), std::string::npos);
}
