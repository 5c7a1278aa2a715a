#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "allocation_probe.h"
#include "mask_printers.h"
#include "model/mask.h"

namespace {

// The meaning of FillSpan, written out pixel by pixel: clamp, expand the row (uncovered columns
// are unlocked pixels of layer 0, even while layer 0 is locked, parts of runs outside the row are ignored), paint the unlocked
// pixels, rebuild maximal runs.
void ReferenceFillSpan(TMask& mask, std::int32_t x1, std::int32_t x2, std::int32_t y, std::uint8_t layer)
{
    if (mask.LayerLocked[layer] || mask.Width <= 0 || mask.Height <= 0) return;
    x1 = std::clamp(x1, 0, mask.Width - 1);
    x2 = std::clamp(x2, 0, mask.Width - 1);
    y = std::clamp(y, 0, mask.Height - 1);
    TMaskRow& row = mask.Rows[static_cast<std::size_t>(y)];
    std::vector<int> owner(static_cast<std::size_t>(mask.Width), -1);  // -1: no run covers it
    for (const TMaskRun& run : row)
        for (std::int32_t x = run.StartX; x <= run.EndX; ++x)
            if (x >= 0 && x < mask.Width) owner[static_cast<std::size_t>(x)] = run.Layer;
    for (std::int32_t x = x1; x <= x2; ++x) {
        int& o = owner[static_cast<std::size_t>(x)];
        if (o < 0 || !mask.LayerLocked[static_cast<std::size_t>(o)]) o = layer;
    }
    for (int& o : owner) o = std::max(o, 0);
    row.clear();
    for (std::int32_t x = 0; x < mask.Width; ++x) {
        const auto l = static_cast<std::uint8_t>(owner[static_cast<std::size_t>(x)]);
        if (x > 0 && row.back().Layer == l)
            row.back().EndX = x;
        else
            row.push_back({l, x, x});
    }
}

struct TFillCase {
    const char* name;
    std::int32_t width, height;
    std::vector<std::uint8_t> locked;
    TMaskRow initial;  // row 1 before the call; empty: blank
    std::int32_t x1, x2, y;
    std::uint8_t layer;
    int changedRow;  // -1: the mask stays as it was
    TMaskRow expected;
};

const TMaskRow kThreeRuns = {{0, 0, 4}, {2, 5, 9}, {0, 10, 19}};
const TMaskRow kEqualNeighbours = {{0, 0, 4}, {0, 5, 9}, {1, 10, 19}};
const TMaskRow kLayer4InMiddle = {{0, 0, 4}, {4, 5, 9}, {0, 10, 19}};
const TMaskRow kSplitBlank = {{0, 0, 9}, {0, 10, 19}};
const TMaskRow kStairs = {{1, 0, 4}, {2, 5, 9}, {3, 10, 19}};

const std::vector<TFillCase> kFillCases = {
    {"WholeRow", 20, 3, {}, {}, 0, 19, 1, 3, 1, {{3, 0, 19}}},
    {"MiddleSpan", 20, 3, {}, {}, 5, 9, 1, 2, 1, kThreeRuns},
    {"PaintingBackMerges", 20, 3, {}, kThreeRuns, 5, 9, 1, 0, 1, {{0, 0, 19}}},
    {"LeftOfPictureClampsToColumn0", 20, 3, {}, {}, -10, -5, 1, 2, 1, {{2, 0, 0}, {0, 1, 19}}},
    {"RightOfPictureClampsToLastColumn", 20, 3, {}, {}, 25, 30, 1, 2, 1, {{0, 0, 18}, {2, 19, 19}}},
    {"ReversedSpanPaintsNothingButMerges", 20, 3, {}, kEqualNeighbours, 7, 3, 1, 2, 1,
     {{0, 0, 9}, {1, 10, 19}}},
    {"YAboveClampsToRow0", 20, 3, {}, {}, 5, 9, -4, 2, 0, kThreeRuns},
    {"YBelowClampsToLastRow", 20, 3, {}, {}, 5, 9, 3 + 9, 2, 2, kThreeRuns},
    {"LockedLayerLeavesRowUnmerged", 20, 3, {4}, kEqualNeighbours, 0, 19, 1, 4, -1, {}},
    {"LockedPixelsAreNotPaintedOver", 20, 3, {4}, kLayer4InMiddle, 2, 15, 1, 2, 1,
     {{0, 0, 1}, {2, 2, 4}, {4, 5, 9}, {2, 10, 15}, {0, 16, 19}}},
    {"LockedOriginalCannotBePaintedOver", 20, 3, {0}, kSplitBlank, 0, 19, 1, 2, 1, {{0, 0, 19}}},
    {"LockedOriginalCannotPaint", 20, 3, {0}, kSplitBlank, 0, 19, 1, 0, -1, {}},
    {"SpanOnRunBoundsMergesLeft", 20, 3, {}, kStairs, 5, 9, 1, 1, 1, {{1, 0, 9}, {3, 10, 19}}},
    {"SpanOnRunBoundsMergesRight", 20, 3, {}, kStairs, 5, 9, 1, 3, 1, {{1, 0, 4}, {3, 5, 19}}},
    {"SpanOverTwoBoundsMergesBoth", 20, 3, {}, {{1, 0, 4}, {2, 5, 9}, {1, 10, 19}}, 3, 12, 1, 1, 1,
     {{1, 0, 19}}},
    {"SameLayerChangesNothing", 20, 3, {}, {{1, 0, 19}}, 3, 5, 1, 1, 1, {{1, 0, 19}}},
    {"WidthZeroIsLeftAlone", 0, 3, {}, {}, 0, 0, 1, 2, -1, {}},
    {"HeightZeroIsLeftAlone", 20, 0, {}, {}, 0, 5, 0, 2, -1, {}},
};

void PrintTo(const TFillCase& c, std::ostream* os) { *os << c.name; }

class FillSpanCases : public testing::TestWithParam<TFillCase> {};

TEST_P(FillSpanCases, GivesTheExpectedRow)
{
    const TFillCase& c = GetParam();
    auto mask = TMask::CreateBlank(c.width, c.height);
    if (!c.initial.empty()) mask->Rows[1] = c.initial;
    for (std::uint8_t l : c.locked) mask->SetLocked(l, true);
    const std::vector<TMaskRow> before = mask->Rows;

    mask->FillSpan(c.x1, c.x2, c.y, c.layer);

    std::vector<TMaskRow> expected = before;
    if (c.changedRow >= 0) expected[static_cast<std::size_t>(c.changedRow)] = c.expected;
    EXPECT_EQ(mask->Rows, expected);
    EXPECT_EQ(mask->Width, c.width);
    EXPECT_EQ(mask->Height, c.height);
}

INSTANTIATE_TEST_SUITE_P(Mask, FillSpanCases, testing::ValuesIn(kFillCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows that break the invariants: each goes through the expansion, which reads uncovered
// columns as unlocked pixels of layer 0 and ignores what lies outside the row.
TEST(Mask, FillSpanOnDamagedRowsMatchesExpansion)
{
    const std::vector<TMaskRow> damaged = {
        {},                                   // no run at all
        {{3, 0, 4}},                          // the tail 5..9 missing
        {{3, 0, 4}, {5, 8, 9}},               // a gap at 5..7
        {{3, 0, 6}, {5, 4, 9}},               // overlap: the later run wins
        {{5, 5, 9}, {3, 0, 4}},               // out of order
        {{3, 0, 30}},                         // beyond the row
        {{3, 6, 2}, {4, 0, 9}},               // an empty run
        {{0, 0, 4}, {1, 5, 4}, {2, 5, 9}},    // an empty run where the bounds still chain
        {{1, 0, -1}, {2, 0, 9}},              // an empty first run
        {{3, 0, 4}, {4, 5, 9}, {6, 10, 12}},  // a run wholly past the row
    };
    const std::vector<std::pair<int, int>> spans = {{2, 7}, {0, 9}, {8, 1}};
    for (const TMaskRow& row : damaged) {
        for (const auto& [x1, x2] : spans) {
            for (const bool originalLocked : {false, true}) {
                auto mask = TMask::CreateBlank(10, 1);
                mask->SetLocked(5, true);
                mask->SetLocked(0, originalLocked);
                mask->Rows[0] = row;
                auto expected = TMask::CreateCopy(*mask);
                ReferenceFillSpan(*expected, x1, x2, 0, 1);
                mask->FillSpan(x1, x2, 0, 1);
                EXPECT_EQ(mask->Rows[0], expected->Rows[0])
                    << "span " << x1 << ".." << x2 << (originalLocked ? ", layer 0 locked" : "");
            }
        }
    }

    auto mask = TMask::CreateBlank(10, 1);
    mask->SetLocked(0, true);
    mask->Rows[0] = {{3, 0, 4}};
    mask->FillSpan(0, 9, 0, 1);
    EXPECT_EQ(mask->Rows[0], (TMaskRow{{1, 0, 9}}));  // the missing tail is painted despite the lock
}

// An edit knows the row it left in maximal runs and skips the shape test on it next time; a row
// written anew afterwards in its own memory and length must still be painted as its meaning
// says: cut at an end it is seen by itself, changed inside once the writer tells the mask.
TEST(Mask, ARowWrittenAfterAnEditIsPaintedAsItIs)
{
    struct TCase {
        const char* name;
        TMaskRow written;  // three runs, as the row the edit leaves
        bool told;
    } cases[] = {
        {"its first run cut", {{2, 1, 3}, {3, 4, 6}, {2, 7, 9}}, false},
        {"its last run cut", {{2, 0, 3}, {3, 4, 6}, {2, 7, 8}}, false},
        {"a gap inside, the mask told", {{2, 0, 3}, {3, 5, 6}, {2, 7, 9}}, true},
        {"equal neighbours, the mask told", {{2, 0, 3}, {2, 4, 6}, {3, 7, 9}}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto mask = TMask::CreateBlank(10, 1);
        mask->FillSpan(4, 6, 0, 1);  // three runs, known maximal
        ASSERT_EQ(mask->Rows[0].size(), 3u);
        mask->Rows[0].assign(c.written.begin(), c.written.end());  // the same memory and length
        if (c.told) mask->NoteRowsChanged();
        auto expected = TMask::CreateCopy(*mask);
        ReferenceFillSpan(*expected, 8, 8, 0, 4);
        mask->FillSpan(8, 8, 0, 4);
        EXPECT_EQ(mask->Rows[0], expected->Rows[0]);
    }
}

// Random well-formed rows with neighbouring equal runs and locks, and now and then a damaged
// one, painted many times over: the mask must follow the pixel-by-pixel meaning exactly.
TEST(Mask, FillSpanMatchesExpansionOnRandomRows)
{
    std::mt19937 rng(20240611);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 2000; ++round) {
        const int width = pick(1, 40);
        const int height = pick(1, 3);
        auto mask = TMask::CreateBlank(width, height);
        for (TMaskRow& row : mask->Rows) {
            row.clear();
            if (pick(0, 9) == 0) {
                for (int n = pick(0, 5); n > 0; --n) {
                    const int s = pick(-3, width + 3);
                    row.push_back({static_cast<std::uint8_t>(pick(0, 4)), s, s + pick(-2, 8)});
                }
                continue;
            }
            for (int x = 0; x < width;) {
                const int e = std::min(width - 1, x + pick(0, 6));
                row.push_back({static_cast<std::uint8_t>(pick(0, 4)), x, e});
                x = e + 1;
            }
        }
        for (int l = 0; l <= 4; ++l) mask->SetLocked(static_cast<std::uint8_t>(l), pick(0, 4) == 0);
        auto expected = TMask::CreateCopy(*mask);
        for (int stroke = 0; stroke < 8; ++stroke) {
            const int x1 = pick(-5, width + 5);
            const int x2 = pick(-5, width + 5);
            const int y = pick(-2, height + 1);
            const auto layer = static_cast<std::uint8_t>(pick(0, 4));
            ReferenceFillSpan(*expected, x1, x2, y, layer);
            mask->FillSpan(x1, x2, y, layer);
            ASSERT_EQ(mask->Rows, expected->Rows)
                << "round " << round << " stroke " << stroke << ": " << x1 << ".." << x2 << " y " << y
                << " layer " << int(layer);
        }
    }
}

// The pencil calls FillSpan for every row of its square: once the buffers have grown, painting
// a well-formed row must not touch the heap.
TEST(Mask, FillSpanOnWellFormedRowAllocatesNothing)
{
    auto mask = TMask::CreateBlank(4000, 2);
    TMaskRow& row = mask->Rows[0];
    row.clear();
    for (int i = 0; i < 500; ++i) row.push_back({static_cast<std::uint8_t>(i % 3), i * 8, i * 8 + 7});
    mask->SetLocked(2, true);
    mask->FillSpan(1000, 1199, 0, 5);  // let both buffers reach their size
    mask->FillSpan(1000, 1199, 0, 6);

    const TAllocationProbe probe;
    for (int i = 0; i < 100; ++i) {
        mask->FillSpan(1000, 1199, 0, static_cast<std::uint8_t>(5 + i % 2));
        mask->FillSpan(1300, 1200, 0, 1);  // reversed: merges only
    }
    EXPECT_EQ(probe.Count(), 0u);
}

TEST(Mask, BlankMaskAnswersOriginalEverywhere)
{
    auto mask = TMask::CreateBlank(4, 3);
    for (int y = -1; y <= 3; ++y)
        for (int x = -1; x <= 4; ++x) EXPECT_EQ(mask->LayerAt(x, y), 0) << x << "," << y;
    EXPECT_EQ(mask->Rows, std::vector<TMaskRow>(3, TMaskRow{{0, 0, 3}}));
    EXPECT_EQ(mask->LayerLocked, (std::array<bool, 256>{}));
}

TEST(Mask, LayerAtOutsideThePictureIsOriginal)
{
    auto mask = TMask::CreateBlank(5, 2);
    mask->FillSpan(0, 4, 0, 7);
    mask->FillSpan(0, 4, 1, 7);
    const std::vector<std::pair<int, int>> outside = {{-1, 0}, {5, 0}, {0, -1}, {0, 2}, {-1, -1}};
    for (const auto& [x, y] : outside) EXPECT_EQ(mask->LayerAt(x, y), 0) << x << "," << y;
    EXPECT_EQ(mask->LayerAt(0, 0), 7);
    EXPECT_EQ(mask->LayerAt(4, 1), 7);
    EXPECT_EQ(TMask::CreateBlank(0, 0)->LayerAt(0, 0), 0);
}

TEST(Mask, CopySharesNothingWithSource)
{
    auto src = TMask::CreateBlank(10, 2);
    src->FillSpan(2, 4, 0, 1);
    src->SetLocked(3, true);
    const std::vector<TMaskRow> rows = src->Rows;
    const auto locks = src->LayerLocked;

    auto copy = TMask::CreateCopy(*src);
    EXPECT_EQ(copy->Rows, rows);
    EXPECT_EQ(copy->LayerLocked, locks);
    copy->FillSpan(0, 9, 0, 2);
    copy->SetLocked(3, false);
    copy->SetLocked(9, true);

    EXPECT_EQ(src->Rows, rows);
    EXPECT_EQ(src->LayerLocked, locks);
}

}  // namespace
