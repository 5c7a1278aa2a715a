#include "editor/renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/color.h"
#include "editor/recolor.h"
#include "editor/zoom.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// The pixel loops move a pixel as the low three bytes of a 32-bit word.
static_assert(std::endian::native == std::endian::little);

namespace {

using Index = std::int64_t;

// Zooms far outside the five the window offers draw nothing rather than walk absurd ranges.
constexpr float MinZoom = 1.0f / 64;
constexpr float MaxZoom = 64.0f;

struct TRegion {
    Index X1, Y1, X2, Y2;
};

// ---- Pixel moves. A pixel travels as the low 24 bits of a word; a 4-byte access is used only
// where the fourth byte still lies inside the range (it is rewritten by the next pixel), so the
// last pixel of every range goes byte by byte.

std::uint32_t Load4(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

std::uint32_t Load3(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }

void Store4(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

void Store3(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
}

// 2R + 6G + B of a pixel held as blue, green, red from the low byte up.
std::uint32_t KeyOf(std::uint32_t bgr)
{
    return 2 * ((bgr >> 16) & 0xFF) + 6 * ((bgr >> 8) & 0xFF) + (bgr & 0xFF);
}

// ---- Keys of a block of 16 pixels at once, where the processor allows it: the key's
// arithmetic, not the memory traffic, is what bounds a scalar recolouring loop.

constexpr int BlockPixels = 16;
// A block reads 52 bytes from its first pixel, so it needs 18 pixels of the range.
constexpr Index BlockReach = 18;

// Writes pixel j of a block S times. The block's very last write keeps to its three bytes, so
// nothing after the block is touched.
template <int S>
inline void PutBlockPixel(std::uint8_t* to, int j, std::uint32_t v)
{
    to += 3 * S * j;
    for (int k = 0; k < S; ++k, to += 3) {
        if (j == BlockPixels - 1 && k == S - 1)
            Store3(to, v);
        else
            Store4(to, v);
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

bool HasBlockKeys()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

__attribute__((target("ssse3"))) inline __m128i KeysOf4(const std::uint8_t* p)
{
    // Pixels 0..3 as words of blue, green, red, 0; then blue * 1 + green * 6 and red * 2 + 0
    // as 16-bit pairs, summed into one key per word.
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i weights = _mm_set1_epi32(0x00020601);
    const __m128i bgr =
        _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), spread);
    return _mm_madd_epi16(_mm_maddubs_epi16(bgr, weights), _mm_set1_epi16(1));
}

// Recolours whole blocks of 16 pixels from the start of a range of n, each written S times, and
// returns how many pixels it did. All keys of a block are read before its first write, so from
// may equal to (S = 1).
template <int S>
__attribute__((target("ssse3"))) Index RecolorBlocks(const std::uint8_t* from, std::uint8_t* to,
                                                     Index n, const TRecolorTable& table)
{
    Index done = 0;
    for (; n - done >= BlockReach;
         done += BlockPixels, from += 3 * BlockPixels, to += 3 * S * BlockPixels) {
        __m128i keys[BlockPixels / 4];
        for (int q = 0; q < BlockPixels / 4; ++q) keys[q] = KeysOf4(from + 12 * q);
        // Keys leave the vector two at a time; a round trip through memory would stall.
        for (int q = 0; q < BlockPixels / 4; ++q) {
            const auto lo = static_cast<std::uint64_t>(_mm_cvtsi128_si64(keys[q]));
            const auto hi =
                static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(keys[q], keys[q])));
            PutBlockPixel<S>(to, 4 * q, table.Word(static_cast<std::uint32_t>(lo)));
            PutBlockPixel<S>(to, 4 * q + 1, table.Word(static_cast<std::uint32_t>(lo >> 32)));
            PutBlockPixel<S>(to, 4 * q + 2, table.Word(static_cast<std::uint32_t>(hi)));
            PutBlockPixel<S>(to, 4 * q + 3, table.Word(static_cast<std::uint32_t>(hi >> 32)));
        }
    }
    return done;
}

#else

bool HasBlockKeys() { return false; }

template <int S>
Index RecolorBlocks(const std::uint8_t*, std::uint8_t*, Index, const TRecolorTable&)
{
    return 0;
}

#endif

// A run of random colours touches most of a table's 144 cache lines, and the tables of several
// layers used in turn do not all fit in the first-level cache: a long range asks for its whole
// table at once instead of stalling on one line after another.
constexpr Index TablePrefetchPixels = 128;

void PrefetchTable(const TRecolorTable& table, Index n)
{
    if (n >= TablePrefetchPixels) table.Prefetch();
}

// n photograph pixels, each written S times side by side, recoloured or as they are; from and
// to are different bitmaps.
template <int S, bool Recolor>
void SpreadInto(const std::uint8_t* from, std::uint8_t* to, Index n, const TRecolorTable* table)
{
    if (n <= 0) return;
    if constexpr (Recolor) {
        PrefetchTable(*table, n);
        if (HasBlockKeys()) {
            const Index done = RecolorBlocks<S>(from, to, n, *table);
            from += 3 * done;
            to += 3 * S * done;
            n -= done;
        }
    }
    auto shade = [table](std::uint32_t v) {
        if constexpr (Recolor) return table->Word(KeyOf(v));
        return v;
    };
    for (; n > 1; --n, from += 3) {
        const std::uint32_t v = shade(Load4(from));
        for (int k = 0; k < S; ++k, to += 3) Store4(to, v);
    }
    const std::uint32_t v = shade(Load3(from));
    for (int k = 0; k + 1 < S; ++k, to += 3) Store4(to, v);
    Store3(to, v);
}

// Recolours n display pixels where they are. A pixel is read whole before it is written and
// its write keeps to its three bytes, so no load waits on the previous store.
void RecolorInPlace(std::uint8_t* p, Index n, const TRecolorTable& table)
{
    if (n <= 0) return;
    PrefetchTable(table, n);
    if (HasBlockKeys()) {
        const Index done = RecolorBlocks<1>(p, p, n, table);
        p += 3 * done;
        n -= done;
    }
    for (; n > 1; --n, p += 3) Store3(p, table.Word(KeyOf(Load4(p))));
    Store3(p, table.Word(KeyOf(Load3(p))));
}

void FillPixels(std::uint8_t* p, Index n, TColor color)
{
    const auto bgr =
        static_cast<std::uint32_t>(BlueOf(color) | (GreenOf(color) << 8) | (RedOf(color) << 16));
    for (; n > 0; --n, p += 3) Store3(p, bgr);
}

// One recolouring table per effective layer that the call actually paints, built on
// first use.
class TLayerTables {
public:
    const TRecolorTable& For(std::uint8_t e, const TLayer& layer)
    {
        std::unique_ptr<TRecolorTable>& table = tables_[e];
        if (!table) {
            table = std::make_unique<TRecolorTable>();
            table->Build(layer);
        }
        return *table;
    }

private:
    std::array<std::unique_ptr<TRecolorTable>, 256> tables_;
};

enum class TRunDraw { None, Fill, Recolor };

// Everything one call draws with. Every write is clipped to the display picture and every read
// to the photograph and the mask rows that exist, so damaged runs or a display picture of the
// wrong size cannot reach outside them.
class TRenderer {
public:
    TRenderer(const TRenderSource& source, TBitmap24& display, const TRegion& region)
        : src_(source),
          photo_(source.Photo),
          display_(display),
          zoom_(source.ZoomFactor),
          region_(region),
          effective_(EffectiveLayerTable(source.Layers)),
          maskW_(source.Mask.Width),
          maskH_(source.Mask.Height),
          dispW_(display.Width()),
          dispH_(display.Height())
    {
    }

    void Draw(bool redraw)
    {
        if (redraw && zoom_.One())
            DrawRowsOnce<1>();
        else if (redraw && zoom_.Z() == 2.0f)
            DrawRowsOnce<2>();
        else if (redraw && zoom_.Z() == 4.0f)
            DrawRowsOnce<4>();
        else
            DrawCopyThenOverlay(redraw);
    }

private:
    // ---- The plain order: copy a display row, then draw the layers over what it holds.

    void DrawCopyThenOverlay(bool redraw)
    {
        const Index r0 = zoom_.TruncMul(region_.Y1);
        const Index r1 = zoom_.TruncMul(region_.Y2 + 1) - 1;
        if (redraw) CopyExtraRows(r1);
        // Row by row rather than copy-all-then-overlay: a row's overlay touches only that row
        // (or the last one, which is copied before), and the row is still in the cache.
        for (Index r = r0; r <= r1; ++r) {
            if (redraw) CopyRow(r, zoom_.SourceOf(r));
            OverlayRow(r);
        }
    }

    // At zoom below 1 the display picture is Round(side * Z) long but the copy reaches only
    // Trunc(side * Z): the display column or row left over shows the nearest photograph pixel
    // when the region reaches that side, so no display pixel stays undefined.
    bool ReachesLastColumn() const { return !zoom_.Up() && region_.X2 == maskW_ - 1; }

    void CopyExtraRows(Index lastCopied)
    {
        if (zoom_.Up() || region_.Y2 != maskH_ - 1) return;
        const Index end = zoom_.RoundMul(maskH_);
        for (Index r = lastCopied + 1; r < end; ++r)
            CopyRow(r, std::min(zoom_.SourceOf(r), maskH_ - 1));
    }

    void CopyRow(Index r, Index sy)
    {
        if (r < 0 || r >= dispH_ || sy < 0 || sy >= photo_.Height()) return;
        const std::uint8_t* from = photo_.ScanLine(static_cast<int>(sy));
        std::uint8_t* to = display_.ScanLine(static_cast<int>(r));
        if (zoom_.One())
            CopyPlain(from, to);
        else if (zoom_.Up())
            CopyReplicated(from, to);
        else
            CopyDecimated(from, to);
    }

    void CopyPlain(const std::uint8_t* from, std::uint8_t* to) const
    {
        const Index x2 = std::min({region_.X2, Index{photo_.Width()} - 1, dispW_ - 1});
        if (x2 < region_.X1) return;
        std::memcpy(to + 3 * region_.X1, from + 3 * region_.X1,
                    static_cast<std::size_t>(3 * (x2 - region_.X1 + 1)));
    }

    // Each photograph pixel becomes s display pixels.
    void CopyReplicated(const std::uint8_t* from, std::uint8_t* to) const
    {
        const Index s = zoom_.Step();
        const Index x2 = std::min({region_.X2, Index{photo_.Width()} - 1, (dispW_ - 1) / s});
        for (Index x = region_.X1; x <= x2; ++x) {
            const std::uint32_t v = Load3(from + 3 * x);
            const Index n = std::min(s, dispW_ - x * s);
            for (Index k = 0; k < n; ++k) Store3(to + 3 * (x * s + k), v);
        }
    }

    // Display pixel c shows photograph pixel c * s.
    void CopyDecimated(const std::uint8_t* from, std::uint8_t* to) const
    {
        const Index s = zoom_.Step();
        const Index c0 = std::max(zoom_.TruncMul(region_.X1), Index{0});
        Index c1 = ReachesLastColumn() ? zoom_.RoundMul(maskW_) : zoom_.TruncMul(region_.X2 + 1);
        c1 = std::min(c1, dispW_);
        const Index lastX = maskW_ - 1;
        const Index photoW = photo_.Width();
        for (Index c = c0; c < c1; ++c) {
            const Index x = std::min(c * s, lastX);
            if (x >= photoW) break;
            Store3(to + 3 * c, Load3(from + 3 * x));
        }
    }

    TRunDraw DrawOf(const TMaskRun& run, std::uint8_t& e) const
    {
        // "Originál" is never drawn over; a run naming no record comes from a damaged file.
        if (run.Layer == 0 || run.Layer >= src_.Layers.size()) return TRunDraw::None;
        e = effective_[run.Layer];
        const TLayer& layer = src_.Layers[e];
        if (layer.Selected && src_.MaskView) return TRunDraw::Fill;
        if (layer.PaintColor != -1 && !layer.Hidden) return TRunDraw::Recolor;
        return TRunDraw::None;
    }

    const TMaskRow* MaskRowOf(Index r) const
    {
        const Index m = std::min(zoom_.SourceOf(r), maskH_ - 1);
        const auto& rows = src_.Mask.Rows;
        if (m < 0 || m >= static_cast<Index>(rows.size())) return nullptr;
        return &rows[static_cast<std::size_t>(m)];
    }

    void OverlayRow(Index r)
    {
        const TMaskRow* runs = MaskRowOf(r);
        if (runs == nullptr) return;
        std::uint8_t* line = display_.ScanLine(static_cast<int>(std::min(r, dispH_ - 1)));
        for (const TMaskRun& run : *runs) {
            std::uint8_t e = 0;
            const TRunDraw draw = DrawOf(run, e);
            if (draw == TRunDraw::None) continue;
            const Index xs = std::max(Index{run.StartX}, region_.X1);
            const Index xe = std::min(Index{run.EndX}, region_.X2);
            // The fill rounds its bounds, the recolouring truncates them: below zoom 1 they
            // can differ by a column where two runs meet.
            if (draw == TRunDraw::Fill) {
                Index c0 = zoom_.RoundMul(xs), c1 = zoom_.RoundMul(xe + 1);
                if (Clip(c0, c1)) FillPixels(line + 3 * c0, c1 - c0, src_.Layers[e].MaskColor);
            } else {
                Index c0 = zoom_.TruncMul(xs), c1 = zoom_.TruncMul(xe + 1);
                if (Clip(c0, c1))
                    RecolorInPlace(line + 3 * c0, c1 - c0, tables_.For(e, src_.Layers[e]));
            }
        }
    }

    // Clips display pixels c0 .. c1 - 1 of a row to the display picture; false when none is
    // left.
    bool Clip(Index& c0, Index& c1) const
    {
        c0 = std::max(c0, Index{0});
        c1 = std::min(c1, dispW_);
        return c0 < c1;
    }

    // ---- The fast order for a full redraw at zoom 1, 2 and 4: each display pixel is written
    // once, straight from the photograph, recoloured or filled on the way, and a photograph
    // row's S display rows are one row drawn and copied. The result is the plain order's: with
    // ascending runs no display pixel is drawn by two runs, and at a whole zoom the fill and the
    // recolouring have the same bounds. Rows whose runs do not ascend (a damaged file) and
    // bitmaps smaller than the picture take the plain order.

    template <int S>
    void DrawRowsOnce()
    {
        if (photo_.Width() < maskW_ || photo_.Height() < maskH_ || dispW_ < S * maskW_ ||
            dispH_ < S * maskH_) {
            DrawCopyThenOverlay(true);
            return;
        }
        for (Index y = region_.Y1; y <= region_.Y2; ++y) {
            const Index r = S * y;
            const TMaskRow* runs = MaskRowOf(r);
            if (runs != nullptr && RunsAscend(*runs))
                DrawRowOnce<S>(y, *runs);
            else {
                CopyRow(r, y);
                OverlayRow(r);
            }
            RepeatRow<S>(r);
        }
    }

    static bool RunsAscend(const TMaskRow& runs)
    {
        Index last = -1;
        for (const TMaskRun& run : runs) {
            if (run.StartX <= last || run.EndX < run.StartX) return false;
            last = run.EndX;
        }
        return true;
    }

    template <int S>
    void DrawRowOnce(Index y, const TMaskRow& runs)
    {
        const std::uint8_t* from = photo_.ScanLine(static_cast<int>(y));
        std::uint8_t* to = display_.ScanLine(static_cast<int>(S * y));
        Index next = region_.X1;  // the first photograph column not yet drawn
        for (const TMaskRun& run : runs) {
            std::uint8_t e = 0;
            const TRunDraw draw = DrawOf(run, e);
            if (draw == TRunDraw::None) continue;
            const Index xs = std::max(Index{run.StartX}, region_.X1);
            const Index xe = std::min(Index{run.EndX}, region_.X2);
            if (xs > xe) continue;
            CopySpan<S>(from, to, next, xs - 1);
            const TLayer& layer = src_.Layers[e];
            if (draw == TRunDraw::Fill)
                FillPixels(to + 3 * S * xs, S * (xe - xs + 1), layer.MaskColor);
            else
                SpreadInto<S, true>(from + 3 * xs, to + 3 * S * xs, xe - xs + 1,
                                    &tables_.For(e, layer));
            next = xe + 1;
        }
        CopySpan<S>(from, to, next, region_.X2);
    }

    // Copies the drawn part of display row r into the S - 1 rows below it.
    template <int S>
    void RepeatRow(Index r)
    {
        const std::size_t first = static_cast<std::size_t>(3 * S * region_.X1);
        const std::size_t bytes = static_cast<std::size_t>(3 * S * (region_.X2 - region_.X1 + 1));
        const std::uint8_t* drawn = display_.ScanLine(static_cast<int>(r)) + first;
        for (Index k = 1; k < S; ++k)
            std::memcpy(display_.ScanLine(static_cast<int>(r + k)) + first, drawn, bytes);
    }

    template <int S>
    static void CopySpan(const std::uint8_t* from, std::uint8_t* to, Index x1, Index x2)
    {
        if (x1 > x2) return;
        if constexpr (S == 1)
            std::memcpy(to + 3 * x1, from + 3 * x1, static_cast<std::size_t>(3 * (x2 - x1 + 1)));
        else
            SpreadInto<S, false>(from + 3 * x1, to + 3 * S * x1, x2 - x1 + 1, nullptr);
    }

    const TRenderSource& src_;
    const TBitmap24& photo_;
    TBitmap24& display_;
    const TZoomMap zoom_;
    const TRegion region_;
    const std::array<std::uint8_t, 256> effective_;
    const Index maskW_, maskH_, dispW_, dispH_;
    TLayerTables tables_;
};

}  // namespace

void RenderRegion(const TRenderSource& Source, TBitmap24& Display, std::int32_t X1, std::int32_t Y1,
                  std::int32_t X2, std::int32_t Y2, bool Redraw)
{
    const TMask& mask = Source.Mask;
    if (mask.Width <= 0 || mask.Height <= 0 || Source.Photo.Empty() || Display.Empty()) return;
    const float z = Source.ZoomFactor;
    if (!(z >= MinZoom && z <= MaxZoom)) return;

    // Each bound by itself; the corners are never exchanged, so X1 > X2 draws nothing.
    auto clamp = [](std::int32_t v, std::int32_t size) {
        return std::min(std::max(v, 0), size - 1);
    };
    const TRegion region{clamp(X1, mask.Width), clamp(Y1, mask.Height), clamp(X2, mask.Width),
                         clamp(Y2, mask.Height)};
    if (region.X1 > region.X2 || region.Y1 > region.Y2) return;

    TRenderer(Source, Display, region).Draw(Redraw);
}
