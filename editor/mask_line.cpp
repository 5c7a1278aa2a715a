#include "editor/mask_line.h"

#include <algorithm>
#include <vector>

#include "editor/zoom.h"

namespace {

struct TLinePoint {
    std::int64_t X, Y;
};

// The points of one pass, in stepping order; none for a line of one point.
template <class F>
void ForEachLinePoint(std::int64_t X1, std::int64_t Y1, std::int64_t X2, std::int64_t Y2, F&& point)
{
    if (X1 == X2 && Y1 == Y2) return;
    const std::int64_t dx = X2 > X1 ? X2 - X1 : X1 - X2;
    const std::int64_t dy = Y2 > Y1 ? Y2 - Y1 : Y1 - Y2;
    if (dx > dy) {
        if (X1 > X2) std::swap(X1, X2), std::swap(Y1, Y2);
        for (std::int64_t x = X1; x <= X2; ++x) {
            const long double t = static_cast<long double>(x - X1) / static_cast<long double>(X2 - X1);
            point(TLinePoint{x, Y1 + Round(t * static_cast<long double>(Y2 - Y1))});
        }
    } else {
        if (Y1 > Y2) std::swap(X1, X2), std::swap(Y1, Y2);
        for (std::int64_t y = Y1; y <= Y2; ++y) {
            const long double t = static_cast<long double>(y - Y1) / static_cast<long double>(Y2 - Y1);
            point(TLinePoint{X1 + Round(t * static_cast<long double>(X2 - X1)), y});
        }
    }
}

}  // namespace

void DrawMaskLine(TMask& Mask, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                  std::int32_t SpanWidth, std::uint8_t Layer)
{
    ForEachLinePoint(X1, Y1, X2, Y2, [&](TLinePoint p) {
        Mask.FillSpan(Saturated(p.X), Saturated(p.X + SpanWidth - 1), Saturated(p.Y), Layer);
    });
}

TPhotoRect DrawLineSegment(TMask& Mask, std::int32_t FromX, std::int32_t FromY, std::int32_t ToX,
                           std::int32_t ToY, std::int32_t W, std::uint8_t Layer, std::vector<TPhotoRect>* Rows)
{
    if (Rows != nullptr) Rows->clear();
    const std::int64_t w = W;
    const TPhotoRect redraw{Saturated(std::min<std::int64_t>(FromX, ToX) - w), Saturated(std::min<std::int64_t>(FromY, ToY) - w),
                            Saturated(std::max<std::int64_t>(FromX, ToX) + w), Saturated(std::max<std::int64_t>(FromY, ToY) + w)};
    // A locked layer or an empty mask: every pass would leave every row as it is.
    if (w < 1 || Mask.LayerLocked[Layer] || Mask.Width <= 0 || Mask.Height <= 0) return redraw;

    // For each row the passes reach (rows beyond the picture folded into its first or last),
    // the leftmost and rightmost point whose brush covers it. Along a stepped line the points
    // covering a row are consecutive and at most one column apart, so their spans join into
    // the single span from the leftmost point's to the rightmost point's. On a whole row that
    // span gives what all the passes give; a damaged row (only from a damaged file) is made
    // whole by the first span that reaches it, which reads columns no run covers as unlocked,
    // so that span, the first in the passes' order, is written first.
    const std::int64_t lastRow = std::int64_t{Mask.Height} - 1;
    const std::int64_t top = std::clamp<std::int64_t>(std::min<std::int64_t>(FromY, ToY) - w + 1, 0, lastRow);
    const std::int64_t bottom = std::clamp<std::int64_t>(std::max<std::int64_t>(FromY, ToY) + w - 1, 0, lastRow);
    struct TReach {
        std::int64_t Left = INT64_MAX, Right = INT64_MIN;
        std::int64_t FirstPass = INT64_MAX, FirstPoint = 0, FirstX = 0;
    };
    std::vector<TReach> rows(static_cast<std::size_t>(bottom - top + 1));
    std::int64_t index = 0;
    ForEachLinePoint(std::int64_t{FromX} - w, FromY, std::int64_t{ToX} - w, ToY, [&](TLinePoint p) {
        for (std::int64_t r = std::clamp(p.Y - w + 1, top, bottom), last = std::clamp(p.Y + w - 1, top, bottom);
             r <= last; ++r) {
            TReach& reach = rows[static_cast<std::size_t>(r - top)];
            reach.Left = std::min(reach.Left, p.X);
            reach.Right = std::max(reach.Right, p.X);
            // The first pass that lands on row r from this point: the first one of all when
            // rows beyond the picture fold into it from above, or when all of them do from below.
            const bool fromFirstPass = (r == top && p.Y - w + 1 <= top) || (r == bottom && p.Y - w + 1 >= bottom);
            const std::int64_t pass = fromFirstPass ? 1 - w : r - p.Y;
            if (pass < reach.FirstPass || (pass == reach.FirstPass && index < reach.FirstPoint)) {
                reach.FirstPass = pass;
                reach.FirstPoint = index;
                reach.FirstX = p.X;
            }
        }
        ++index;
    });
    // Both spans in one call: the row's shape is checked once, and on a whole row the first span,
    // which lies inside the second, changes nothing the second does not.
    std::vector<TMask::TColumnSpan> spans(2);
    for (std::int64_t r = top; r <= bottom; ++r) {
        const TReach& reach = rows[static_cast<std::size_t>(r - top)];
        if (reach.Left > reach.Right) continue;
        const auto y = static_cast<std::int32_t>(r);
        spans[0] = {Saturated(reach.FirstX), Saturated(reach.FirstX + 2 * w - 1)};
        spans[1] = {Saturated(reach.Left), Saturated(reach.Right + 2 * w - 1)};
        const TMask::TColumnSpan changed = Mask.FillSpans(y, spans, Layer);
        if (Rows != nullptr && changed.X1 <= changed.X2) Rows->push_back({changed.X1, y, changed.X2, y});
    }
    return redraw;
}
