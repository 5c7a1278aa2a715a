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

}  // namespace

struct TFillWorkspace::TBuffers {
    struct TSpanFound {
        std::int32_t Y, Left, Right;
    };

    // One entry per filled span: its columns whose neighbours are still to be tested start at
    // C, the one above first unless BelowNext. AboveFrom and BelowFrom: the columns before them
    // in the row above and below are known to fail (a pixel that fails never passes later).
    struct TStackEntry {
        std::int32_t Left, Right, Y, C;
        bool BelowNext;
        std::int32_t AboveFrom, BelowFrom;
    };

    std::vector<std::uint64_t> Bits;     // the pass bits, row after row, worked out on first use
    std::vector<std::uint8_t> Mapped;    // per row: its bits are worked out
    std::vector<std::uint8_t> PassRow;   // one row's pass bytes, before they are packed
    std::vector<TStackEntry> Stack;
    std::vector<TSpanFound> Found;
    std::vector<std::uint32_t> RowStart, RowNext;  // the spans sorted by row
    std::vector<TMask::TColumnSpan> ByRow, Row;
};

TFillWorkspace::TFillWorkspace() = default;
TFillWorkspace::~TFillWorkspace() = default;
TFillWorkspace::TFillWorkspace(const TFillWorkspace&) {}
TFillWorkspace& TFillWorkspace::operator=(const TFillWorkspace& other)
{
    if (this != &other) Release();
    return *this;
}
TFillWorkspace::TFillWorkspace(TFillWorkspace&&) noexcept = default;
TFillWorkspace& TFillWorkspace::operator=(TFillWorkspace&&) noexcept = default;

void TFillWorkspace::Release() { buffers_.reset(); }

std::size_t TFillWorkspace::HeldBytes() const
{
    if (!buffers_) return 0;
    const TBuffers& b = *buffers_;
    return b.Bits.capacity() * sizeof(std::uint64_t) + b.Mapped.capacity() + b.PassRow.capacity() +
           b.Stack.capacity() * sizeof(TBuffers::TStackEntry) + b.Found.capacity() * sizeof(TBuffers::TSpanFound) +
           (b.RowStart.capacity() + b.RowNext.capacity()) * sizeof(std::uint32_t) +
           (b.ByRow.capacity() + b.Row.capacity()) * sizeof(TMask::TColumnSpan);
}

TFillWorkspace::TBuffers& TFillWorkspace::Buffers()
{
    if (!buffers_) buffers_ = std::make_unique<TBuffers>();
    return *buffers_;
}

namespace {

using TSpanFound = TFillWorkspace::TBuffers::TSpanFound;
using TStackEntry = TFillWorkspace::TBuffers::TStackEntry;

// A row's pass bits: bit x is bit x % 64 of word x / 64; the bits past the row's last pixel are
// clear. Sixty-four pixels are tested, skipped or cleared at once.
constexpr std::int32_t WordBits = 64;

// The first column from..to (inclusive) whose bit is set, or to + 1.
std::int32_t FirstSet(const std::uint64_t* row, std::int32_t from, std::int32_t to)
{
    if (from > to) return to + 1;
    std::int32_t i = from / WordBits;
    std::uint64_t v = row[i] & (~std::uint64_t{0} << (from % WordBits));
    for (;;) {
        if (v) {
            const std::int32_t x = i * WordBits + std::countr_zero(v);
            return x <= to ? x : to + 1;
        }
        if (++i * WordBits > to) return to + 1;
        v = row[i];
    }
}

// Grows x left and right over set bits within 0..last; x itself is taken as it is.
std::int32_t GrowLeft(const std::uint64_t* row, std::int32_t x)
{
    std::int32_t i = x / WordBits;
    const int b = x % WordBits;
    std::uint64_t clear = b == 0 ? 0 : ~row[i] & ((std::uint64_t{1} << b) - 1);  // below x
    for (;;) {
        if (clear) return i * WordBits + (WordBits - std::countl_zero(clear));
        if (i == 0) return 0;
        clear = ~row[--i];
    }
}

std::int32_t GrowRight(const std::uint64_t* row, std::int32_t x, std::int32_t last)
{
    std::int32_t i = x / WordBits;
    const int b = x % WordBits;
    std::uint64_t clear = b == WordBits - 1 ? 0 : ~row[i] & (~std::uint64_t{0} << (b + 1));  // above x
    for (;;) {
        if (clear) return std::min(i * WordBits + std::countr_zero(clear) - 1, last);
        if (++i * WordBits > last) return last;
        clear = ~row[i];
    }
}

// Clears bits left..right of a row.
void ClearBits(std::uint64_t* row, std::int32_t left, std::int32_t right)
{
    const std::int32_t first = left / WordBits, last = right / WordBits;
    const std::uint64_t head = ~std::uint64_t{0} << (left % WordBits);
    const std::uint64_t tail = ~std::uint64_t{0} >> (WordBits - 1 - right % WordBits);
    if (first == last) {
        row[first] &= ~(head & tail);
        return;
    }
    row[first] &= ~head;
    for (std::int32_t i = first + 1; i < last; ++i) row[i] = 0;
    row[last] &= ~tail;
}

// Packs W pass bytes (0 or 1) into bits, eight bytes at a time; the bits past W stay clear.
void PackPassBytes(const std::uint8_t* bytes, std::uint64_t* bits, std::int32_t w)
{
    const std::int32_t words = (w + WordBits - 1) / WordBits;
    for (std::int32_t i = 0; i < words; ++i) {
        std::uint64_t word = 0;
        const std::int32_t n = std::min(WordBits, w - i * WordBits);
        const std::uint8_t* p = bytes + static_cast<std::size_t>(i) * WordBits;
        std::int32_t k = 0;
        for (; k + 8 <= n; k += 8) {
            std::uint64_t v;
            std::memcpy(&v, p + k, 8);
            // Each byte 0 or 1: the product gathers byte j's low bit into bit 56 + j.
            word |= ((v * 0x0102040810204080ull) >> 56) << k;
        }
        for (; k < n; ++k) word |= std::uint64_t{p[k]} << k;
        bits[i] = word;
    }
}

// The fill works on a map of which pixels pass, one bit each, worked out row by row when a row
// is first reached: a pixel's colour changes only when it is marked, and a marked pixel fails,
// so the map cleared at every mark answers each test exactly as the picture read at that moment
// would. The picture itself need not be marked at all: a fill that marks it does so for the
// caller.
class TScanLineFill {
public:
    TScanLineFill(TFillWorkspace::TBuffers& buffers, const TFillRows& rows, TBitmap24* marked, std::int32_t w,
                  std::int32_t h, const TPassTest& passes, TColor mark)
        : b_(buffers), rows_(rows), marked_(marked), w_(w), h_(h), words_((w + WordBits - 1) / WordBits),
          passes_(passes), mapRow_(ChooseRowMapper())
    {
        b_.Bits.resize(static_cast<std::size_t>(words_) * static_cast<std::size_t>(h));
        b_.Mapped.assign(static_cast<std::size_t>(h), 0);
        b_.PassRow.resize(static_cast<std::size_t>(w));
        b_.Stack.clear();
        b_.Found.clear();
        for (int i = 0; i < MarkRunPixels; ++i) {
            markRun_[3 * i] = static_cast<std::uint8_t>(BlueOf(mark));
            markRun_[3 * i + 1] = static_cast<std::uint8_t>(GreenOf(mark));
            markRun_[3 * i + 2] = static_cast<std::uint8_t>(RedOf(mark));
        }
    }

    // From (x, y), whose row the caller has already read: Pixels is that row.
    void Run(std::int32_t x, std::int32_t y, const std::uint8_t* pixels)
    {
        MapRow(y, pixels);
        Push(FillSpanOf(x, y));
        auto& stack = b_.Stack;
        while (!stack.empty()) {
            // The top entry's steps (above, below, next column) run until a neighbour passes:
            // the first set bit above, and below only before it, since at one column the pixel
            // above comes first. That span is filled and worked on first; this entry resumes
            // where it stopped.
            TStackEntry& e = stack.back();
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
                const std::int32_t y1 = e.Y + 1;
                Push(FillSpanOf(below, y1));  // e is not used after this
            } else if (above <= e.Right) {
                e.C = above;
                e.BelowNext = true;
                const std::int32_t y1 = e.Y - 1;
                Push(FillSpanOf(above, y1));
            } else {
                stack.pop_back();
            }
        }
    }

private:
    std::uint64_t* Bits(std::int32_t y)
    {
        return b_.Bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(words_);
    }

    void MapRow(std::int32_t y, const std::uint8_t* pixels)
    {
        b_.Mapped[static_cast<std::size_t>(y)] = 1;
        mapRow_(pixels, b_.PassRow.data(), w_, passes_);
        PackPassBytes(b_.PassRow.data(), Bits(y), w_);
    }

    std::uint64_t* Row(std::int32_t y)
    {
        if (!b_.Mapped[static_cast<std::size_t>(y)]) MapRow(y, rows_(y));
        return Bits(y);
    }

    // Fills the span of (x, y): grown left and right over passing pixels, (x, y) itself taken
    // untested, and marked at once.
    TSpanFound FillSpanOf(std::int32_t x, std::int32_t y)
    {
        std::uint64_t* row = Row(y);
        const std::int32_t left = GrowLeft(row, x);
        const std::int32_t right = GrowRight(row, x, w_ - 1);
        ClearBits(row, left, right);
        if (marked_ != nullptr) {
            // The mark in blocks of whole pixels, the last block shorter.
            std::uint8_t* p = marked_->ScanLine(y) + 3 * static_cast<std::size_t>(left);
            for (std::int32_t n = right - left + 1; n > 0; n -= MarkRunPixels, p += sizeof markRun_)
                std::memcpy(p, markRun_, 3 * static_cast<std::size_t>(std::min(n, MarkRunPixels)));
        }
        b_.Found.push_back({y, left, right});
        return {y, left, right};
    }

    void Push(const TSpanFound& span)
    {
        b_.Stack.push_back({span.Left, span.Right, span.Y, span.Left, false, span.Left, span.Left});
    }

    TFillWorkspace::TBuffers& b_;
    const TFillRows& rows_;
    TBitmap24* const marked_;
    const std::int32_t w_, h_, words_;
    const TPassTest passes_;
    const TRowMapper mapRow_;
    static constexpr int MarkRunPixels = 32;
    std::uint8_t markRun_[3 * MarkRunPixels];
};

// Gives Layer every span found, each row rebuilt once with the spans in the order found: the
// same mask as one FillSpan per span in that order.
void WriteSpans(TMask& Mask, TFillWorkspace::TBuffers& b, std::int32_t h, std::uint8_t Layer)
{
    if (Mask.LayerLocked[Layer]) return;
    const std::vector<TSpanFound>& found = b.Found;
    // A stable counting sort by row keeps each row's spans in the order they were found.
    std::vector<std::uint32_t>& start = b.RowStart;
    start.assign(static_cast<std::size_t>(h) + 1, 0);
    for (const TSpanFound& s : found) ++start[static_cast<std::size_t>(s.Y) + 1];
    for (std::size_t y = 1; y < start.size(); ++y) start[y] += start[y - 1];
    b.ByRow.resize(found.size());
    b.RowNext.assign(start.begin(), start.end() - 1);
    for (const TSpanFound& s : found) b.ByRow[b.RowNext[static_cast<std::size_t>(s.Y)]++] = {s.Left, s.Right};
    for (std::int32_t y = 0; y < h; ++y) {
        const auto first = start[static_cast<std::size_t>(y)], last = start[static_cast<std::size_t>(y) + 1];
        if (first == last) continue;
        b.Row.assign(b.ByRow.begin() + first, b.ByRow.begin() + last);
        Mask.FillSpans(y, b.Row, Layer);
    }
}

TFillResult Fill(TFillWorkspace::TBuffers& b, const TFillRows& rows, TBitmap24* marked, std::int32_t w,
                 std::int32_t h, TMask& Mask, std::int32_t X, std::int32_t Y, const std::uint8_t* seedRow,
                 std::uint8_t Layer, std::int32_t Tolerance, TColor Seed, TColor Mark)
{
    TScanLineFill fill(b, rows, marked, w, h, TPassTest(Seed, Mark, Tolerance), Mark);
    fill.Run(X, Y, seedRow);
    WriteSpans(Mask, b, h, Layer);
    TFillResult result;
    result.Spans = b.Found.size();
    result.Reached = {X, Y, X, Y};
    for (const TSpanFound& s : b.Found) {
        result.Pixels += static_cast<std::size_t>(s.Right - s.Left + 1);
        result.Reached.X1 = std::min(result.Reached.X1, s.Left);
        result.Reached.X2 = std::max(result.Reached.X2, s.Right);
        result.Reached.Y1 = std::min(result.Reached.Y1, s.Y);
        result.Reached.Y2 = std::max(result.Reached.Y2, s.Y);
    }
    return result;
}

TColor PixelOf(const std::uint8_t* row, std::int32_t x)
{
    const std::uint8_t* p = row + 3 * static_cast<std::size_t>(x);
    return p[2] | (p[1] << 8) | (p[0] << 16);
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
    TFillWorkspace workspace;
    const TFillRows rows = [&](std::int32_t y) -> const std::uint8_t* { return Working.ScanLine(y); };
    return Fill(workspace.Buffers(), rows, &Working, w, h, Mask, X, Y, Working.ScanLine(Y), Layer, Tolerance, Seed, Mark);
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

TFillResult FillFromRows(const TFillRows& Rows, std::int32_t W, std::int32_t H, TMask& Mask, const TLayerList& Layers,
                         std::uint8_t Layer, std::int32_t Tolerance, std::int32_t X, std::int32_t Y,
                         TFillWorkspace& Workspace)
{
    const std::int32_t w = std::min(W, Mask.Width);
    const std::int32_t h = std::min(H, Mask.Height);
    if (w <= 0 || h <= 0) return {};
    X = std::clamp(X, 0, w - 1);
    Y = std::clamp(Y, 0, h - 1);
    const std::uint8_t* seedRow = Rows(Y);
    return Fill(Workspace.Buffers(), Rows, nullptr, w, h, Mask, X, Y, seedRow, Layer, Tolerance, PixelOf(seedRow, X),
                FillMarkColor(Layers, Layer));
}
