#include "editor/mask_snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "editor/mask_line.h"
#include "model/mask_printers.h"

namespace {

// A Take that knows what the last one saw (and so reads only the columns the mask says were
// edited) must store every row as a Take comparing the whole rows does: the same runs, the same
// row shared with Basis or not, the same patch over the same whole row.
void ExpectStoredAsByFullComparison(const TMask& mask, const TMaskSnapshot& basis, const TMaskSnapshot& taken)
{
    const TMaskSnapshot full = TMaskSnapshot::Take(mask, &basis);
    const bool comparable = basis.Height() == mask.Height;
    for (std::int32_t y = 0; y < mask.Height; ++y) {
        SCOPED_TRACE(y);
        ASSERT_EQ(taken.Row(y), mask.Rows[static_cast<std::size_t>(y)]);
        if (!comparable) continue;
        ASSERT_EQ(taken.SharesRow(basis, y), full.SharesRow(basis, y));
        const TMaskSnapshot::TStoredRow& a = taken.StoredRow(y);
        const TMaskSnapshot::TStoredRow& b = full.StoredRow(y);
        const auto& basisWhole = basis.StoredRow(y).Whole;
        ASSERT_EQ(a.Whole == basisWhole, b.Whole == basisWhole);
        ASSERT_EQ(a.Patch != nullptr, b.Patch != nullptr);
        if (a.Patch) {
            EXPECT_EQ(a.Patch->Head, b.Patch->Head);
            EXPECT_EQ(a.Patch->Tail, b.Patch->Tail);
            EXPECT_EQ(a.Patch->Runs, b.Patch->Runs);
        }
    }
}

// The pushes and undos of the history: each Take is handed what the one that stored its basis
// saw; a restored mask is a new one, seen by nobody.
struct THistory {
    TMaskSnapshot Basis;
    TMaskSnapshot::TSeen Seen;
    std::vector<TMaskSnapshot> Steps;

    void Push(const TMask& mask)
    {
        TMaskSnapshot::TSeen seen;
        TMaskSnapshot taken = TMaskSnapshot::Take(mask, &Basis, &Seen, &seen);
        ExpectStoredAsByFullComparison(mask, Basis, taken);
        Basis = taken;
        Seen = std::move(seen);
        Steps.push_back(std::move(taken));
    }
    // A push that fails after its Take (no room for the step): the basis and what was seen
    // stay as they were, though the mask was looked at.
    void FailedPush(const TMask& mask)
    {
        TMaskSnapshot::TSeen seen;
        TMaskSnapshot::Take(mask, &Basis, &Seen, &seen);
    }
    std::unique_ptr<TMask> Restore(std::size_t step)
    {
        Basis = Steps[step];
        Seen = {};
        return Basis.Restore();
    }
};

enum class TRowKind { Maximal, EqualNeighbours, Damaged };

TMaskRow RandomRow(std::mt19937& random, std::int32_t width, TRowKind kind)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    TMaskRow row;
    if (kind == TRowKind::Damaged) {
        for (int n = pick(1, 6); n > 0; --n) {
            const int s = pick(-3, width + 2);
            row.push_back({static_cast<std::uint8_t>(pick(0, 3)), s, s + pick(-1, 12)});
        }
        return row;
    }
    for (std::int32_t x = 0; x < width;) {
        const std::int32_t e = std::min(width - 1, x + pick(0, 4));
        std::uint8_t layer = static_cast<std::uint8_t>(pick(0, 3));
        if (kind == TRowKind::Maximal && !row.empty() && row.back().Layer == layer) layer = (layer + 1) % 4;
        row.push_back({layer, x, e});
        x = e + 1;
    }
    return row;
}

// Random edits through every way the mask is painted (spans, many spans at once, line segments;
// on maximal rows, rows with equal neighbours and damaged rows; locked layers), rows written by
// hand and told to the mask, pushes (some failing after their look), and undos and redos to any
// stored step: every push stores what the full comparison stores.
void ReplayEditsAndPushes(std::int32_t width, unsigned seed)
{
    std::mt19937 random(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    constexpr std::int32_t height = 5;
    auto mask = TMask::CreateBlank(width, height);
    for (TMaskRow& row : mask->Rows) row = RandomRow(random, width, static_cast<TRowKind>(pick(0, 2)));
    mask->NoteRowsChanged();
    THistory history;
    history.Push(*mask);
    for (int action = 0; action < 2500; ++action) {
        SCOPED_TRACE(action);
        const auto layer = static_cast<std::uint8_t>(pick(0, 3));
        const int y = pick(0, height - 1);
        switch (pick(0, 12)) {
        case 0:
        case 1:
        case 2: {
            const int x = pick(-3, width + 2);
            mask->FillSpan(x, x + pick(-2, std::min(width / 4, 12)), y, layer);
            break;
        }
        case 3:
        case 4: {
            std::vector<TMask::TColumnSpan> spans;
            for (int n = pick(0, 4); n > 0; --n) {
                const int x = pick(-3, width + 2);
                spans.push_back({x, x + pick(-1, 6)});
            }
            mask->FillSpans(y, spans, layer);
            break;
        }
        case 5:
            DrawLineSegment(*mask, pick(0, width - 1), pick(0, height - 1), pick(0, width - 1), pick(0, height - 1),
                            pick(1, 3), layer);
            break;
        case 6:
            if (pick(0, 1) == 0) {
                mask->Rows[static_cast<std::size_t>(y)] = RandomRow(random, width, static_cast<TRowKind>(pick(0, 2)));
            } else {
                for (TMaskRun& run : mask->Rows[static_cast<std::size_t>(y)]) run.Layer = static_cast<std::uint8_t>((run.Layer + 1) % 4);
            }
            mask->NoteRowsChanged();
            break;
        case 7: mask->SetLocked(layer, !mask->LayerLocked[layer]); break;
        case 8:
            mask = history.Restore(static_cast<std::size_t>(pick(0, static_cast<int>(history.Steps.size()) - 1)));
            break;
        case 9: history.FailedPush(*mask); break;
        default: history.Push(*mask); break;
        }
        if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) return;
    }
}

}  // namespace

TEST(MaskSnapshotTest, APushAfterEditsStoresWhatTheFullComparisonStores)
{
    struct Case {
        std::int32_t Width;
        unsigned Seed;
    };
    for (const Case c : {Case{1, 1}, Case{7, 2}, Case{40, 3}, Case{300, 4}}) {
        SCOPED_TRACE(c.Width);
        ReplayEditsAndPushes(c.Width, c.Seed);
    }
}

// The edges of an edit on a maximal row of 25 runs 4 pixels wide (layers 1, 2, 1, 2, ...), stored
// by the push after it: at either end of the row, merging with a neighbour, putting back what
// was there (the row is then the one stored before), and two edits far apart, also with the
// mask looked at between them by a push that failed.
TEST(MaskSnapshotTest, EditsAtTheEdgesOfARowAreStoredExactly)
{
    struct TSpan {
        std::int32_t X1, X2;
        std::uint8_t Layer;
    };
    struct Case {
        const char* Name;
        std::vector<TSpan> Edits;
        bool SharedWithTheStepBefore;
        bool FailedPushAfterTheFirst = false;  // the mask looked at by a push that then fails
    };
    const std::vector<Case> cases = {
        {"first column", {{0, 0, 3}}, false},
        {"last column", {{99, 99, 3}}, false},
        {"joins the run on its left", {{4, 5, 1}}, false},
        {"joins the run on its right", {{6, 7, 1}}, false},
        {"joins both neighbours", {{4, 7, 1}}, false},
        {"puts back what was there", {{5, 9, 3}, {5, 7, 2}, {8, 9, 1}}, true},
        {"two edits far apart", {{1, 2, 3}, {97, 98, 3}}, false},
        {"two edits far apart, a failed push between", {{1, 2, 3}, {97, 98, 3}}, false, true},
        {"an edit put back after a failed push", {{5, 9, 3}, {5, 7, 2}, {8, 9, 1}}, true, true},
        {"paints what is there already", {{4, 7, 2}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        constexpr std::int32_t width = 100;
        auto mask = TMask::CreateBlank(width, 2);
        for (TMaskRow& row : mask->Rows) {
            row.clear();
            for (std::int32_t x = 0; x < width; x += 4) row.push_back({static_cast<std::uint8_t>(1 + x / 4 % 2), x, x + 3});
        }
        mask->NoteRowsChanged();
        THistory history;
        history.Push(*mask);
        mask->FillSpan(20, 23, 1, 3);  // a first edit, so that row 1 of the step before is patched
        history.Push(*mask);
        for (const TSpan& edit : c.Edits) {
            mask->FillSpan(edit.X1, edit.X2, 0, edit.Layer);
            mask->FillSpan(edit.X1, edit.X2, 1, edit.Layer);
            if (c.FailedPushAfterTheFirst && &edit == &c.Edits.front()) history.FailedPush(*mask);
        }
        history.Push(*mask);
        const TMaskSnapshot& last = history.Steps.back();
        const TMaskSnapshot& before = history.Steps[history.Steps.size() - 2];
        EXPECT_EQ(last.SharesRow(before, 0), c.SharedWithTheStepBefore);
        EXPECT_EQ(last.SharesRow(before, 1), c.SharedWithTheStepBefore);
    }
}
