#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "mask_printers.h"
#include "model/mask.h"

// Many spans written at once give the row that FillSpan of each span in turn gives: on random
// well-formed rows with equal neighbours, damaged rows, locks, and spans that overlap, touch,
// come in any order, lie outside the row or are empty. The columns it reports hold every pixel
// whose owner changed.
TEST(Mask, FillSpansEqualsFillSpanOfEachSpan)
{
    std::mt19937 rng(77);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 3000; ++round) {
        const int width = pick(1, 40);
        auto mask = TMask::CreateBlank(width, 2);
        TMaskRow& row = mask->Rows[1];
        row.clear();
        if (pick(0, 7) == 0) {
            for (int n = pick(0, 5); n > 0; --n) {
                const int s = pick(-3, width + 3);
                row.push_back({static_cast<std::uint8_t>(pick(0, 4)), s, s + pick(-2, 8)});
            }
        } else {
            for (int x = 0; x < width;) {
                const int e = std::min(width - 1, x + pick(0, 6));
                row.push_back({static_cast<std::uint8_t>(pick(0, 4)), x, e});
                x = e + 1;
            }
        }
        for (int l = 0; l <= 4; ++l) mask->SetLocked(static_cast<std::uint8_t>(l), pick(0, 4) == 0);
        std::vector<TMask::TColumnSpan> spans(static_cast<std::size_t>(pick(0, 6)));
        for (auto& span : spans) {
            span.X1 = pick(-4, width + 3);
            span.X2 = pick(0, 5) == 0 ? span.X1 - pick(1, 3) : span.X1 + pick(0, 10);
        }
        const auto layer = static_cast<std::uint8_t>(pick(0, 4));
        const int y = pick(0, 4) == 0 ? 5 : 1;  // now and then below the picture: the last row

        auto expected = TMask::CreateCopy(*mask);
        for (const auto& span : spans) expected->FillSpan(span.X1, span.X2, y, layer);
        const auto before = TMask::CreateCopy(*mask);
        const TMask::TColumnSpan changed = mask->FillSpans(y, spans, layer);
        std::string text;
        for (const auto& s : spans) text += " " + std::to_string(s.X1) + ".." + std::to_string(s.X2);
        ASSERT_EQ(mask->Rows, expected->Rows) << "round " << round << " layer " << int(layer) << " spans" << text;
        // Outside the columns it names no pixel changed its owner (the redraw skips them), and a
        // row it names is left in maximal runs (which the redraw then need not check).
        const int painted = std::min(y, 1);
        if (changed.X1 <= changed.X2) {
            const TMaskRow& runs = mask->Rows[static_cast<std::size_t>(painted)];
            ASSERT_FALSE(runs.empty());
            ASSERT_EQ(runs.front().StartX, 0);
            ASSERT_EQ(runs.back().EndX, width - 1);
            for (std::size_t i = 1; i < runs.size(); ++i) {
                ASSERT_EQ(runs[i].StartX, runs[i - 1].EndX + 1) << "round " << round;
                ASSERT_NE(runs[i].Layer, runs[i - 1].Layer) << "round " << round;
            }
        }
        for (int x = 0; x < width; ++x)
            if (x < changed.X1 || x > changed.X2)
                ASSERT_EQ(mask->LayerAt(x, painted), before->LayerAt(x, painted)) << "round " << round << " column " << x;
    }
}
