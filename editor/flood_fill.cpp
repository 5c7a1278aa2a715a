#include "editor/flood_fill.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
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
struct TPassTest {
    int SeedB, SeedG, SeedR, MarkB, MarkG, MarkR;
    int SeedLimit;  // 3 x Tolerance

    TPassTest(TColor seed, TColor mark, std::int32_t tolerance)
        : SeedB(BlueOf(seed)), SeedG(GreenOf(seed)), SeedR(RedOf(seed)), MarkB(BlueOf(mark)), MarkG(GreenOf(mark)),
          MarkR(RedOf(mark)), SeedLimit(3 * std::clamp(tolerance, 0, 256))
    {
    }
};

// The pass bytes (1 passes, 0 fails) of the W pixels of one picture row, in two forms that give
// the same bytes: differences looked up packed in one word per channel (the seed's in the high
// half, so that one sum gives both distances), and plain arithmetic, which the compiler turns
// into wide vector code where the processor has it.
void MapRowByTables(const std::uint8_t* p, std::uint8_t* map, std::int32_t w, const TPassTest& t)
{
    std::uint32_t table[3][256];
    const int seed[3] = {t.SeedB, t.SeedG, t.SeedR}, mark[3] = {t.MarkB, t.MarkG, t.MarkR};
    for (int channel = 0; channel < 3; ++channel)
        for (int v = 0; v < 256; ++v)
            table[channel][v] = static_cast<std::uint32_t>(std::abs(v - seed[channel]) << 16 | std::abs(v - mark[channel]));
    for (std::int32_t x = 0; x < w; ++x, p += 3) {
        const std::uint32_t sum = table[0][p[0]] + table[1][p[1]] + table[2][p[2]];
        map[x] = (static_cast<int>(sum >> 16) < t.SeedLimit) & ((sum & 0xFFFF) >= 18);
    }
}

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define ZANTEVA_WIDE_ROW_MAP 1
// Vectorised at every build level, not only where the whole build asks for it.
__attribute__((target("avx2"), optimize("O3"))) void MapRowWide(const std::uint8_t* p, std::uint8_t* map, std::int32_t w, const TPassTest& t)
{
    const int sb = t.SeedB, sg = t.SeedG, sr = t.SeedR, mb = t.MarkB, mg = t.MarkG, mr = t.MarkR, limit = t.SeedLimit;
    for (std::int32_t x = 0; x < w; ++x) {
        const int b = p[3 * x], g = p[3 * x + 1], r = p[3 * x + 2];
        const int toSeed = std::abs(b - sb) + std::abs(g - sg) + std::abs(r - sr);
        const int toMark = std::abs(b - mb) + std::abs(g - mg) + std::abs(r - mr);
        map[x] = (toSeed < limit) & (toMark >= 18);
    }
}
#endif

using TRowMapper = void (*)(const std::uint8_t*, std::uint8_t*, std::int32_t, const TPassTest&);

TRowMapper ChooseRowMapper()
{
#ifdef ZANTEVA_WIDE_ROW_MAP
    if (__builtin_cpu_supports("avx2")) return MapRowWide;
#endif
    return MapRowByTables;
}

struct TSpanFound {
    std::int32_t Y, Left, Right;
};

// One entry per filled span: its columns whose neighbours are still to be tested start at C,
// the one above first unless BelowNext. AboveFrom and BelowFrom: the columns before them in the
// row above and below are known to fail (a pixel that fails never passes later).
struct TStackEntry {
    std::int32_t Left, Right, Y, C;
    bool BelowNext;
    std::int32_t AboveFrom, BelowFrom;
};

constexpr std::uint64_t AllOnes = 0x0101010101010101ull;

std::uint64_t Load8(const std::uint8_t* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The first column from..to (inclusive) whose byte is set, or to + 1.
std::int32_t FirstSet(const std::uint8_t* row, std::int32_t from, std::int32_t to)
{
    std::int32_t x = from;
    for (; x + 8 <= to + 1; x += 8)
        if (const std::uint64_t v = Load8(row + x)) return x + std::countr_zero(v) / 8;
    for (; x <= to; ++x)
        if (row[x]) return x;
    return to + 1;
}

// Grows x left and right over set bytes within 0..last; x itself is taken as it is.
std::int32_t GrowLeft(const std::uint8_t* row, std::int32_t x)
{
    while (x >= 8) {
        const std::uint64_t v = Load8(row + x - 8) ^ AllOnes;
        if (v) return x - std::countl_zero(v) / 8;
        x -= 8;
    }
    while (x > 0 && row[x - 1]) --x;
    return x;
}

std::int32_t GrowRight(const std::uint8_t* row, std::int32_t x, std::int32_t last)
{
    while (x + 8 <= last) {
        const std::uint64_t v = Load8(row + x + 1) ^ AllOnes;
        if (v) return x + std::countr_zero(v) / 8;
        x += 8;
    }
    while (x < last && row[x + 1]) ++x;
    return x;
}

// The fill works on a map of which pixels pass, one byte each, worked out row by row when a row
// is first reached: a pixel's colour changes only when it is marked, and a marked pixel fails,
// so the map cleared at every mark answers each test exactly as the picture read at that moment
// would. The picture is marked all the same.
class TScanLineFill {
public:
    TScanLineFill(TBitmap24& working, std::int32_t w, std::int32_t h, const TPassTest& passes, TColor mark)
        : working_(working), w_(w), h_(h), passes_(passes), mapRow_(ChooseRowMapper()),
          map_(new std::uint8_t[static_cast<std::size_t>(w) * static_cast<std::size_t>(h) + 8]),
          mapped_(static_cast<std::size_t>(h), false)
    {
        for (int i = 0; i < MarkRunPixels; ++i) {
            markRun_[3 * i] = static_cast<std::uint8_t>(BlueOf(mark));
            markRun_[3 * i + 1] = static_cast<std::uint8_t>(GreenOf(mark));
            markRun_[3 * i + 2] = static_cast<std::uint8_t>(RedOf(mark));
        }
    }

    void Run(std::int32_t x, std::int32_t y)
    {
        Push(FillSpanOf(x, y));
        while (!stack_.empty()) {
            // The top entry's steps (above, below, next column) run until a neighbour passes:
            // the first set byte above, and below only before it, since at one column the pixel
            // above comes first. That span is filled and worked on first; this entry resumes
            // where it stopped.
            TStackEntry& e = stack_.back();
            const std::int32_t aboveFrom = std::max(e.BelowNext ? e.C + 1 : e.C, e.AboveFrom);
            const std::int32_t above = e.Y > 0 ? FirstSet(Row(e.Y - 1), aboveFrom, e.Right) : e.Right + 1;
            const std::int32_t belowFrom = std::max(e.C, e.BelowFrom);
            const std::int32_t belowTo = std::min(above - 1, e.Right);
            const std::int32_t below = e.Y < h_ - 1 && belowFrom <= belowTo ? FirstSet(Row(e.Y + 1), belowFrom, belowTo) : belowTo + 1;
            e.AboveFrom = above;
            e.BelowFrom = below;
            if (below <= belowTo) {
                e.C = below + 1;
                e.BelowNext = false;
                const std::int32_t y = e.Y + 1;
                Push(FillSpanOf(below, y));  // e is not used after this
            } else if (above <= e.Right) {
                e.C = above;
                e.BelowNext = true;
                const std::int32_t y = e.Y - 1;
                Push(FillSpanOf(above, y));
            } else {
                stack_.pop_back();
            }
        }
    }

    const std::vector<TSpanFound>& Found() const { return found_; }

private:
    std::uint8_t* Row(std::int32_t y)
    {
        std::uint8_t* row = map_.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w_);
        if (!mapped_[static_cast<std::size_t>(y)]) {
            mapped_[static_cast<std::size_t>(y)] = true;
            mapRow_(working_.ScanLine(y), row, w_, passes_);
        }
        return row;
    }

    // Fills the span of (x, y): grown left and right over passing pixels, (x, y) itself taken
    // untested, and marked at once.
    TSpanFound FillSpanOf(std::int32_t x, std::int32_t y)
    {
        std::uint8_t* row = Row(y);
        const std::int32_t left = GrowLeft(row, x);
        const std::int32_t right = GrowRight(row, x, w_ - 1);
        std::memset(row + left, 0, static_cast<std::size_t>(right - left + 1));
        // The mark in blocks of whole pixels, the last block shorter.
        std::uint8_t* p = working_.ScanLine(y) + 3 * static_cast<std::size_t>(left);
        for (std::int32_t n = right - left + 1; n > 0; n -= MarkRunPixels, p += sizeof markRun_)
            std::memcpy(p, markRun_, 3 * static_cast<std::size_t>(std::min(n, MarkRunPixels)));
        found_.push_back({y, left, right});
        return {y, left, right};
    }

    void Push(const TSpanFound& span)
    {
        stack_.push_back({span.Left, span.Right, span.Y, span.Left, false, span.Left, span.Left});
    }

    TBitmap24& working_;
    const std::int32_t w_, h_;
    const TPassTest passes_;
    const TRowMapper mapRow_;
    static constexpr int MarkRunPixels = 32;
    std::uint8_t markRun_[3 * MarkRunPixels];
    std::unique_ptr<std::uint8_t[]> map_;  // rows worked out on first use; 8 bytes to spare for word loads
    std::vector<bool> mapped_;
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

bool WidePassBytesAvailable() { return ChooseRowMapper() != MapRowByTables; }

void PassBytesOfRow(const std::uint8_t* Row, std::uint8_t* Pass, std::int32_t W, TColor Seed, TColor Mark,
                    std::int32_t Tolerance, bool Wide)
{
    const TPassTest test(Seed, Mark, Tolerance);
    (Wide ? ChooseRowMapper() : MapRowByTables)(Row, Pass, W, test);
}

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
