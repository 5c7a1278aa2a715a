#include "editor/flood_fill.h"

#include <algorithm>
#include <vector>

int ColorDistance(TColor A, TColor B)
{
    auto diff = [](int a, int b) { return a > b ? a - b : b - a; };
    return (diff(RedOf(A), RedOf(B)) + diff(GreenOf(A), GreenOf(B)) + diff(BlueOf(A), BlueOf(B))) / 3;
}

TColor FillMarkColor(const TLayerList& Layers, int Layer)
{
    if (Layer >= 1 && static_cast<std::size_t>(Layer) < Layers.size()) return Layers[static_cast<std::size_t>(Layer)].MaskColor;
    return 0;
}

namespace {

// The pass test on the bitmap's bytes. Sums of channel differences stand for the distances:
// sum div 3 < Tolerance exactly when sum < 3 Tolerance, and sum div 3 > 5 exactly when sum >= 18.
class TPassTest {
public:
    TPassTest(TColor seed, TColor mark, std::int32_t tolerance)
        : seedB_(BlueOf(seed)), seedG_(GreenOf(seed)), seedR_(RedOf(seed)),
          markB_(BlueOf(mark)), markG_(GreenOf(mark)), markR_(RedOf(mark)),
          seedLimit_(3 * std::clamp(tolerance, 0, 256))
    {
    }

    bool operator()(const std::uint8_t* p) const
    {
        const int toSeed = Abs(p[0] - seedB_) + Abs(p[1] - seedG_) + Abs(p[2] - seedR_);
        const int toMark = Abs(p[0] - markB_) + Abs(p[1] - markG_) + Abs(p[2] - markR_);
        return (toSeed < seedLimit_) & (toMark >= 18);
    }

private:
    static int Abs(int v) { return v < 0 ? -v : v; }
    int seedB_, seedG_, seedR_, markB_, markG_, markR_, seedLimit_;
};

struct TSpanFound {
    std::int32_t Y, Left, Right;
};

// One entry per filled span: its columns whose neighbours are still to be tested start at C,
// the one above first unless BelowNext.
struct TStackEntry {
    std::int32_t Left, Right, Y, C;
    bool BelowNext;
};

class TScanLineFill {
public:
    TScanLineFill(TBitmap24& working, std::int32_t w, std::int32_t h, const TPassTest& passes, TColor mark)
        : working_(working), w_(w), h_(h), passes_(passes)
    {
        mark_[0] = static_cast<std::uint8_t>(BlueOf(mark));
        mark_[1] = static_cast<std::uint8_t>(GreenOf(mark));
        mark_[2] = static_cast<std::uint8_t>(RedOf(mark));
    }

    bool Passes(std::int32_t x, std::int32_t y) const { return passes_(Pixel(x, y)); }

    // Fills the span of (x, y): grown left and right over passing pixels, (x, y) itself taken
    // untested; marked at once so that later tests see it.
    TSpanFound FillSpanOf(std::int32_t x, std::int32_t y)
    {
        const std::uint8_t* row = working_.ScanLine(y);
        std::int32_t left = x;
        while (left > 0 && passes_(row + 3 * static_cast<std::size_t>(left - 1))) --left;
        std::int32_t right = x;
        while (right < w_ - 1 && passes_(row + 3 * static_cast<std::size_t>(right + 1))) ++right;
        std::uint8_t* p = working_.ScanLine(y) + 3 * static_cast<std::size_t>(left);
        for (std::int32_t c = left; c <= right; ++c, p += 3) {
            p[0] = mark_[0];
            p[1] = mark_[1];
            p[2] = mark_[2];
        }
        found_.push_back({y, left, right});
        return {y, left, right};
    }

    void Run(std::int32_t x, std::int32_t y)
    {
        Push(FillSpanOf(x, y));
        while (!stack_.empty()) {
            TStackEntry& e = stack_.back();
            bool pushed = false;
            // The entry's steps one after the other until a neighbour passes; then the span
            // found is worked on first, and this entry resumes where it stopped.
            while (e.C <= e.Right) {
                if (!e.BelowNext) {
                    e.BelowNext = true;
                    if (e.Y > 0 && Passes(e.C, e.Y - 1)) {
                        const TSpanFound span = FillSpanOf(e.C, e.Y - 1);
                        Push(span);  // e is not used after this
                        pushed = true;
                        break;
                    }
                } else {
                    const std::int32_t c = e.C++;
                    e.BelowNext = false;
                    if (e.Y < h_ - 1 && Passes(c, e.Y + 1)) {
                        const TSpanFound span = FillSpanOf(c, e.Y + 1);
                        Push(span);
                        pushed = true;
                        break;
                    }
                }
            }
            if (!pushed) stack_.pop_back();
        }
    }

    const std::vector<TSpanFound>& Found() const { return found_; }

private:
    const std::uint8_t* Pixel(std::int32_t x, std::int32_t y) const
    {
        return working_.ScanLine(y) + 3 * static_cast<std::size_t>(x);
    }
    void Push(const TSpanFound& span) { stack_.push_back({span.Left, span.Right, span.Y, span.Left, false}); }

    TBitmap24& working_;
    const std::int32_t w_, h_;
    const TPassTest passes_;
    std::uint8_t mark_[3];
    std::vector<TStackEntry> stack_;
    std::vector<TSpanFound> found_;
};

// Gives Layer every span found, each row rebuilt once with the spans in the order found: the
// same mask as one FillSpan per span in that order.
void WriteSpans(TMask& Mask, const std::vector<TSpanFound>& found, std::int32_t h, std::uint8_t Layer)
{
    if (Mask.LayerLocked[Layer]) return;
    // A stable counting sort by row keeps each row's spans in the order they were found.
    std::vector<std::uint32_t> start(static_cast<std::size_t>(h) + 1, 0);
    for (const TSpanFound& s : found) ++start[static_cast<std::size_t>(s.Y) + 1];
    for (std::size_t y = 1; y < start.size(); ++y) start[y] += start[y - 1];
    std::vector<TMask::TColumnSpan> byRow(found.size());
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (const TSpanFound& s : found) byRow[next[static_cast<std::size_t>(s.Y)]++] = {s.Left, s.Right};
    std::vector<TMask::TColumnSpan> row;
    for (std::int32_t y = 0; y < h; ++y) {
        const auto first = start[static_cast<std::size_t>(y)], last = start[static_cast<std::size_t>(y) + 1];
        if (first == last) continue;
        row.assign(byRow.begin() + first, byRow.begin() + last);
        Mask.FillSpans(y, row, Layer);
    }
}

}  // namespace

TFillResult FloodFillSpan(TBitmap24& Working, TMask& Mask, std::int32_t X, std::int32_t Y,
                          std::uint8_t Layer, std::int32_t Tolerance, TColor Seed, TColor Mark)
{
    const std::int32_t w = std::min(Working.Width(), Mask.Width);
    const std::int32_t h = std::min(Working.Height(), Mask.Height);
    if (X < 0 || Y < 0 || X >= w || Y >= h) return {};
    TScanLineFill fill(Working, w, h, TPassTest(Seed, Mark, Tolerance), Mark);
    fill.Run(X, Y);
    WriteSpans(Mask, fill.Found(), h, Layer);
    TFillResult result;
    result.Spans = fill.Found().size();
    for (const TSpanFound& s : fill.Found()) result.Pixels += static_cast<std::size_t>(s.Right - s.Left + 1);
    return result;
}

TFillResult FillFromPixel(TBitmap24& Working, TMask& Mask, const TLayerList& Layers, std::uint8_t Layer,
                          std::int32_t Tolerance, std::int32_t X, std::int32_t Y)
{
    const std::int32_t w = std::min(Working.Width(), Mask.Width);
    const std::int32_t h = std::min(Working.Height(), Mask.Height);
    if (w <= 0 || h <= 0) return {};
    X = std::clamp(X, 0, w - 1);
    Y = std::clamp(Y, 0, h - 1);
    return FloodFillSpan(Working, Mask, X, Y, Layer, Tolerance, Working.Pixel(X, Y), FillMarkColor(Layers, Layer));
}
