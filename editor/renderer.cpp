#include "editor/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

#include "editor/pixel_loops.h"
#include "editor/recolor.h"
#include "editor/zoom.h"
#include "platform/plain/color.h"

namespace {

using namespace PixelLoops;

// Zooms far outside the five the window offers draw nothing rather than walk absurd ranges.
constexpr float MinZoom = 1.0f / 64;
constexpr float MaxZoom = 64.0f;

struct TRegion {
    Index X1, Y1, X2, Y2;
};

enum class TRunDraw { None, Fill, Recolor };

// Where the redraw writes: a display picture Width x Height pixels whose row r lies at
// Rows + (r - First) * Stride. A redraw of the whole picture holds every row; a redraw of one
// row into a buffer of its own holds only that one, First.
struct TDisplayRows {
    std::uint8_t* Rows;
    std::size_t Stride;
    Index First;
    Index Width, Height;

    static TDisplayRows Of(TBitmap24& display)
    {
        return {display.Bits(), display.Stride(), 0, display.Width(), display.Height()};
    }
    std::uint8_t* Line(Index r) const { return Rows + static_cast<std::size_t>(r - First) * Stride; }
};

// Everything one call draws with. Every write is clipped to the display picture and every read
// to the photograph and the mask rows that exist, so damaged runs or a display picture of the
// wrong size cannot reach outside them.
class TRenderer {
public:
    TRenderer(const TRenderSource& source, const TDisplayRows& display)
        : src_(source),
          photo_(source.Photo),
          display_(display),
          zoom_(source.ZoomFactor),
          effective_(EffectiveLayerTable(source.Layers)),
          maskW_(source.Mask.Width),
          maskH_(source.Mask.Height),
          dispW_(display.Width),
          dispH_(display.Height),
          tables_(source.Tables != nullptr ? *source.Tables : ownTables_)
    {
    }

    // Another buffer for the same display picture's rows (a redraw row by row).
    void Retarget(std::uint8_t* rows, Index first)
    {
        display_.Rows = rows;
        display_.First = first;
    }

    // RowsAscend: the region's mask rows are known to hold ascending runs (rows the mask has
    // just rebuilt), so that a redraw at a whole zoom need not read each whole row to check.
    void Draw(const TRegion& region, bool redraw, bool plainOrder, bool rowsAscend = false)
    {
        region_ = region;
        rowsAscend_ = rowsAscend;
        if (plainOrder)
            DrawCopyThenOverlay(redraw);
        else if (redraw && zoom_.One())
            DrawRowsOnce<1>();
        else if (redraw && zoom_.Z() == 2.0f)
            DrawRowsOnce<2>();
        else if (redraw && zoom_.Z() == 4.0f)
            DrawRowsOnce<4>();
        else if (redraw && zoom_.Z() == 0.5f)
            DrawRowsDecimated<2>();
        else if (redraw && zoom_.Z() == 0.25f)
            DrawRowsDecimated<4>();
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
        std::uint8_t* to = display_.Line(r);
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

    // The display columns c0 .. c1 - 1 that a copy below zoom 1 draws.
    std::pair<Index, Index> DecimatedColumns() const
    {
        const Index c0 = std::max(zoom_.TruncMul(region_.X1), Index{0});
        const Index c1 = ReachesLastColumn() ? zoom_.RoundMul(maskW_) : zoom_.TruncMul(region_.X2 + 1);
        return {c0, std::min(c1, dispW_)};
    }

    // Display pixel c shows photograph pixel c * s.
    void CopyDecimated(const std::uint8_t* from, std::uint8_t* to) const
    {
        const Index s = zoom_.Step();
        const auto [c0, c1] = DecimatedColumns();
        const Index lastX = maskW_ - 1;
        const Index photoW = photo_.Width();
        for (Index c = c0; c < c1; ++c) {
            const Index x = std::min(c * s, lastX);
            if (x >= photoW) break;
            Store3(to + 3 * c, Load3(from + 3 * x));
        }
    }

    // How a run is drawn and the part of it inside the region (xs > xe when none).
    struct TRunPart {
        TRunDraw draw;
        const TLayer* layer;  // the record it is drawn with (a sub-layer's parent)
        std::uint8_t e;       // that record's index
        Index xs, xe;
    };

    TRunPart PartOf(const TMaskRun& run) const
    {
        TRunPart part{TRunDraw::None, nullptr, 0, std::max(Index{run.StartX}, region_.X1),
                      std::min(Index{run.EndX}, region_.X2)};
        // "Originál" is never drawn over; a run naming no record comes from a damaged file.
        if (run.Layer == 0 || run.Layer >= src_.Layers.size()) return part;
        part.e = effective_[run.Layer];
        part.layer = &src_.Layers[part.e];
        if (part.layer->Selected && src_.MaskView)
            part.draw = TRunDraw::Fill;
        else if (part.layer->PaintColor != -1 && !part.layer->Hidden)
            part.draw = TRunDraw::Recolor;
        return part;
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
        std::uint8_t* line = display_.Line(std::min(r, dispH_ - 1));
        for (const TMaskRun& run : *runs) {
            const TRunPart p = PartOf(run);
            if (p.draw == TRunDraw::None) continue;
            // The fill rounds its bounds, the recolouring truncates them: below zoom 1 they
            // can differ by a column where two runs meet.
            if (p.draw == TRunDraw::Fill) {
                Index c0 = zoom_.RoundMul(p.xs), c1 = zoom_.RoundMul(p.xe + 1);
                if (Clip(c0, c1)) FillPixels(line + 3 * c0, c1 - c0, p.layer->MaskColor);
            } else {
                Index c0 = zoom_.TruncMul(p.xs), c1 = zoom_.TruncMul(p.xe + 1);
                if (Clip(c0, c1)) RecolorInPlace(line + 3 * c0, c1 - c0, tables_.For(p.e, *p.layer));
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
            if (runs != nullptr && (rowsAscend_ || RunsAscend(*runs)))
                DrawRowOnce<S>(y, *runs);
            else {
                CopyRow(r, y);
                OverlayRow(r);
            }
            RepeatRow<S>(r);
        }
    }

    // Read for every row drawn, so the tests of a block of runs are gathered without a branch
    // each.
    static bool RunsAscend(const TMaskRow& runs)
    {
        const TMaskRun* const r = runs.data();
        const std::size_t n = runs.size();
        if (n == 0) return true;
        if (r[0].StartX < 0 || r[0].EndX < r[0].StartX) return false;
        for (std::size_t block = 1; block < n; block += 16) {
            bool descends = false;
            for (std::size_t i = block, end = std::min(n, block + 16); i < end; ++i)
                descends |= (r[i].StartX <= r[i - 1].EndX) | (r[i].EndX < r[i].StartX);
            if (descends) return false;
        }
        return true;
    }

    // The runs of an ascending row that reach into the region's columns: those before or after
    // it draw nothing there, so a narrow region of a long row (a line's row) costs what it shows.
    std::span<const TMaskRun> RunsInRegion(const TMaskRow& runs) const
    {
        const auto first = std::partition_point(runs.begin(), runs.end(),
                                                [&](const TMaskRun& r) { return r.EndX < region_.X1; });
        const auto end = std::partition_point(first, runs.end(), [&](const TMaskRun& r) { return r.StartX <= region_.X2; });
        return {runs.data() + (first - runs.begin()), static_cast<std::size_t>(end - first)};
    }

    template <int S>
    void DrawRowOnce(Index y, const TMaskRow& runs)
    {
        const std::uint8_t* from = photo_.ScanLine(static_cast<int>(y));
        std::uint8_t* to = display_.Line(S * y);
        Index next = region_.X1;  // the first photograph column not yet drawn
        for (const TMaskRun& run : RunsInRegion(runs)) {
            const TRunPart p = PartOf(run);
            if (p.draw == TRunDraw::None) continue;
            if (p.xs > p.xe) continue;
            CopySpan<S>(from, to, next, p.xs - 1);
            if (p.draw == TRunDraw::Fill)
                FillPixels(to + 3 * S * p.xs, S * (p.xe - p.xs + 1), p.layer->MaskColor);
            else
                SpreadInto<S, true>(from + 3 * p.xs, to + 3 * S * p.xs, p.xe - p.xs + 1,
                                    &tables_.For(p.e, *p.layer));
            next = p.xe + 1;
        }
        CopySpan<S>(from, to, next, region_.X2);
    }

    // Copies the drawn part of display row r into the S - 1 rows below it.
    template <int S>
    void RepeatRow(Index r)
    {
        const std::size_t first = static_cast<std::size_t>(3 * S * region_.X1);
        const std::size_t bytes = static_cast<std::size_t>(3 * S * (region_.X2 - region_.X1 + 1));
        const std::uint8_t* drawn = display_.Line(r) + first;
        for (Index k = 1; k < S; ++k)
            std::memcpy(display_.Line(r + k) + first, drawn, bytes);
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

    // ---- The fast order for a full redraw at zoom 0.5 and 0.25: one pass along each display
    // row writes every pixel straight from the photograph, recoloured, filled or as it is, in
    // 4-byte moves. It keeps the plain order's bytes: the recolouring covers display columns
    // Trunc(xs * Z) .. Trunc((xe + 1) * Z) - 1 and reads photograph pixel c * S whichever run
    // owns it; a fill covers Round(xs * Z) .. Round((xe + 1) * Z) - 1, so its last column may
    // be one that a later run recolours (the fill colour itself then); a fill can also reach a
    // column past the copied range. The pass keeps the first column not yet drawn: anything
    // before it that a later run covers is recoloured where it is, anything after it is still
    // the photograph's. Rows whose runs do not ascend and bitmaps smaller than the picture take
    // the plain order.

    template <int S>
    void DrawRowsDecimated()
    {
        if (photo_.Width() < maskW_ || photo_.Height() < maskH_ ||
            dispW_ < zoom_.RoundMul(maskW_) || dispH_ < zoom_.RoundMul(maskH_)) {
            DrawCopyThenOverlay(true);
            return;
        }
        const Index r0 = zoom_.TruncMul(region_.Y1);
        const Index r1 = zoom_.TruncMul(region_.Y2 + 1) - 1;
        CopyExtraRows(r1);
        for (Index r = r0; r <= r1; ++r) {
            const TMaskRow* runs = MaskRowOf(r);
            if (runs != nullptr && RunsAscend(*runs))
                DrawRowDecimated<S>(r, *runs);
            else {
                CopyRow(r, zoom_.SourceOf(r));
                OverlayRow(r);
            }
        }
    }

    template <int S>
    void DrawRowDecimated(Index r, const TMaskRow& runs)
    {
        const std::uint8_t* from = photo_.ScanLine(static_cast<int>(S * r));
        std::uint8_t* to = display_.Line(r);
        const auto [c0, c1] = DecimatedColumns();
        Index next = c0;  // the first display column not yet drawn
        for (const TMaskRun& run : RunsInRegion(runs)) {
            const TRunPart p = PartOf(run);
            if (p.draw == TRunDraw::None) continue;
            if (p.draw == TRunDraw::Fill) {
                Index a = zoom_.RoundMul(p.xs), b = zoom_.RoundMul(p.xe + 1);
                if (!Clip(a, b)) continue;
                CopyDecimatedSpan<S>(from, to, next, std::min(a, c1));
                FillPixels(to + 3 * a, b - a, p.layer->MaskColor);
                next = std::max(next, b);
            } else {
                Index a = zoom_.TruncMul(p.xs), b = zoom_.TruncMul(p.xe + 1);
                if (!Clip(a, b)) continue;
                CopyDecimatedSpan<S>(from, to, next, std::min(a, c1));
                const TRecolorTable& table = tables_.For(p.e, *p.layer);
                if (next > a) RecolorInPlace(to + 3 * a, std::min(next, b) - a, table);
                const Index fresh = std::max(a, next);
                DecimateInto<S, true>(from + 3 * S * fresh, to + 3 * fresh, b - fresh, &table);
                next = std::max(next, b);
            }
        }
        CopyDecimatedSpan<S>(from, to, next, c1);
    }

    // Display columns c1 .. c2 - 1 as the plain copy draws them, photograph pixel c * S. Even
    // the column that Round adds at the right side stays inside the mask: Round(W / S) - 1 is
    // at most (W - 1) / S.
    template <int S>
    static void CopyDecimatedSpan(const std::uint8_t* from, std::uint8_t* to, Index c1, Index c2)
    {
        DecimateInto<S, false>(from + 3 * S * c1, to + 3 * c1, c2 - c1, nullptr);
    }

    const TRenderSource& src_;
    const TBitmap24& photo_;
    TDisplayRows display_;
    const TZoomMap zoom_;
    TRegion region_{};
    bool rowsAscend_ = false;
    const std::array<std::uint8_t, 256> effective_;
    const Index maskW_, maskH_, dispW_, dispH_;
    TRecolorTables ownTables_;  // when the caller keeps none: built on first use, for this call
    TRecolorTables& tables_;
};

void Render(const TRenderSource& Source, const TDisplayRows& Display, std::span<const TPhotoRect> Regions, bool Redraw,
            bool PlainOrder, bool RowsAscend = false)
{
    const TMask& mask = Source.Mask;
    if (mask.Width <= 0 || mask.Height <= 0 || Source.Photo.Empty() || Display.Width <= 0 || Display.Height <= 0)
        return;
    const float z = Source.ZoomFactor;
    if (!(z >= MinZoom && z <= MaxZoom)) return;

    // Each bound by itself; the corners are never exchanged, so X1 > X2 draws nothing.
    auto clamp = [](std::int32_t v, std::int32_t size) {
        return std::min(std::max(v, 0), size - 1);
    };
    std::optional<TRenderer> renderer;  // made for the first region that draws anything
    for (const TPhotoRect& r : Regions) {
        const TRegion region{clamp(r.X1, mask.Width), clamp(r.Y1, mask.Height), clamp(r.X2, mask.Width),
                             clamp(r.Y2, mask.Height)};
        if (region.X1 > region.X2 || region.Y1 > region.Y2) continue;
        if (!renderer) renderer.emplace(Source, Display);
        renderer->Draw(region, Redraw, PlainOrder, RowsAscend);
    }
}

void Render(const TRenderSource& Source, const TDisplayRows& Display, std::int32_t X1, std::int32_t Y1,
            std::int32_t X2, std::int32_t Y2, bool Redraw, bool PlainOrder)
{
    const TPhotoRect region{X1, Y1, X2, Y2};
    Render(Source, Display, std::span<const TPhotoRect>(&region, 1), Redraw, PlainOrder);
}

}  // namespace

void RenderRegion(const TRenderSource& Source, TBitmap24& Display, std::int32_t X1, std::int32_t Y1,
                  std::int32_t X2, std::int32_t Y2, bool Redraw)
{
    Render(Source, TDisplayRows::Of(Display), X1, Y1, X2, Y2, Redraw, false);
}

bool WholeRedrawWritesEveryPixel(const TBitmap24& Photo, const TMask& Mask, float ZoomFactor, int DisplayW,
                                 int DisplayH)
{
    if (!(ZoomFactor >= MinZoom && ZoomFactor <= MaxZoom)) return false;
    // A power of two: other zooms copy whole photograph pixels into a display picture whose
    // side is rounded from a fraction of them.
    int exponent = 0;
    if (std::frexp(ZoomFactor, &exponent) != 0.5f) return false;
    if (Mask.Width <= 0 || Mask.Height <= 0 || Photo.Width() != Mask.Width || Photo.Height() != Mask.Height) return false;
    return DisplayW == ZoomedSize(Mask.Width, ZoomFactor) && DisplayH == ZoomedSize(Mask.Height, ZoomFactor);
}

void RenderRegions(const TRenderSource& Source, TBitmap24& Display, std::span<const TPhotoRect> Regions,
                   bool RowsAscend)
{
    Render(Source, TDisplayRows::Of(Display), Regions, true, false, RowsAscend);
}

void RenderRegionPlainOrder(const TRenderSource& Source, TBitmap24& Display, std::int32_t X1,
                            std::int32_t Y1, std::int32_t X2, std::int32_t Y2, bool Redraw)
{
    Render(Source, TDisplayRows::Of(Display), X1, Y1, X2, Y2, Redraw, true);
}

struct TRowRenderer::TImpl {
    TRenderSource Source;
    TRenderer Renderer;
    std::int32_t Width, Height;

    explicit TImpl(const TRenderSource& source)
        : Source(AtOne(source)),
          Renderer(Source, TDisplayRows{nullptr, 0, 0, source.Photo.Width(), source.Photo.Height()}),
          Width(std::min(source.Mask.Width, source.Photo.Width())),
          Height(std::min(source.Mask.Height, source.Photo.Height()))
    {
    }

    static TRenderSource AtOne(const TRenderSource& source)
    {
        TRenderSource atOne = source;
        atOne.ZoomFactor = 1.0f;
        return atOne;
    }
};

TRowRenderer::TRowRenderer(const TRenderSource& Source) : impl_(std::make_unique<TImpl>(Source)) {}

TRowRenderer::~TRowRenderer() = default;

void TRowRenderer::Draw(std::int32_t Y, std::uint8_t* Out)
{
    // The checks of Render for a one-row region.
    if (Y < 0 || Y >= impl_->Height || impl_->Width <= 0) return;
    impl_->Renderer.Retarget(Out, Y);
    impl_->Renderer.Draw(TRegion{0, Y, impl_->Source.Mask.Width - 1, Y}, true, false);
}
