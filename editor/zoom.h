#pragma once
// The one zoom rule shared by everything that maps between the photograph and the display
// picture: the redraw, the mouse, the flood fill and the cursor outline. Products and quotients
// are formed in extended precision, as the stored projects were drawn with, and rounded half to
// even (the default rounding mode) or truncated toward zero.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "editor/photo_rect.h"

// Far beyond any bitmap side, so that converting a product to an integer stays defined.
inline constexpr long double ZoomFar = 1e15L;

inline std::int64_t Trunc(long double V)
{
    return static_cast<std::int64_t>(std::clamp(V, -ZoomFar, ZoomFar));
}

inline std::int64_t Round(long double V) { return std::llrintl(std::clamp(V, -ZoomFar, ZoomFar)); }

// The photograph pixel under display coordinate X: Round(X / ZoomFactor).
inline std::int64_t PhotoCoord(std::int64_t X, float ZoomFactor)
{
    return Round(static_cast<long double>(X) / static_cast<long double>(ZoomFactor));
}

// The display position of photograph coordinate P: Round(P * ZoomFactor).
inline std::int64_t DisplayCoord(std::int64_t P, float ZoomFactor)
{
    return Round(static_cast<long double>(P) * static_cast<long double>(ZoomFactor));
}

// The display picture's size for a photograph side: Round(side * ZoomFactor).
inline int ZoomedSize(int PhotoSide, float ZoomFactor)
{
    return static_cast<int>(DisplayCoord(PhotoSide, ZoomFactor));
}

// The zoom buttons double and halve the zoom between 0.25 and 4. Zooming in is refused at 4,
// when the display picture would be wider than 6000 pixels, and when it would hold more than
// 100 megapixels (a tall photograph, which the width alone would let grow without bound).
inline constexpr long double MaxZoomedWidth = 6000.0L;
inline constexpr std::int64_t MaxZoomedPixels = 100'000'000;

inline bool ZoomInAllowed(float ZoomFactor, int MaskWidth, int PhotoWidth, int PhotoHeight)
{
    if (ZoomFactor > 2.0f) return false;
    if (2.0L * ZoomFactor * MaskWidth > MaxZoomedWidth) return false;
    const float next = ZoomFactor * 2.0f;
    return std::int64_t{ZoomedSize(PhotoWidth, next)} * ZoomedSize(PhotoHeight, next) <= MaxZoomedPixels;
}

inline bool ZoomOutAllowed(float ZoomFactor) { return ZoomFactor >= 0.5f; }

// The scroll position after zooming in keeps the point at the middle of the box there; after
// zooming out the old position (maybe already clamped by the smaller picture) is not halved.
inline int ScrollAfterZoomIn(int Position, int BoxSide) { return 2 * Position + BoxSide / 2; }
inline int ScrollAfterZoomOut(int Position, int BoxSide) { return Position - BoxSide / 2; }

// The redraw's view of a zoom: at zoom 1 the coordinates are the coordinates themselves; at a
// whole zoom a photograph pixel is Step() display pixels wide, below zoom 1 display pixel c
// shows photograph pixel c * Step(). For a power of two from 1/64 to 64 (the five zooms the
// window offers among them) every product and quotient is exact, so integer arithmetic gives
// the very values of the extended-precision rule, without the processor's slow conversions of
// extended-precision numbers, which would otherwise cost the redraw more than its pixels.
class TZoomMap {
public:
    explicit TZoomMap(float Z) : z_(Z)
    {
        step_ = Trunc(Z);
        if (step_ == 0) step_ = Trunc(1.0L / Z);
        for (int k = 0; k <= 6; ++k) {
            const float power = static_cast<float>(1 << k);
            if (Z == power) exact_ = TExact::Up;
            if (Z == 1.0f / power && k > 0) exact_ = TExact::Down;
        }
    }

    float Z() const { return z_; }
    bool One() const { return z_ == 1.0f; }
    bool Up() const { return z_ > 1.0f; }
    std::int64_t Step() const { return step_; }

    std::int64_t TruncMul(std::int64_t V) const
    {
        if (One()) return V;
        if (Exact(V)) return exact_ == TExact::Up ? V * step_ : V / step_;
        return Trunc(static_cast<long double>(V) * z_);
    }

    std::int64_t RoundMul(std::int64_t V) const
    {
        if (One()) return V;
        if (Exact(V)) return exact_ == TExact::Up ? V * step_ : RoundDiv(V, step_);
        return DisplayCoord(V, z_);
    }

    // The photograph row shown by display row R: Trunc(R / Z).
    std::int64_t SourceOf(std::int64_t R) const
    {
        if (One()) return R;
        if (Exact(R)) return exact_ == TExact::Up ? R / step_ : R * step_;
        return Trunc(static_cast<long double>(R) / z_);
    }

private:
    enum class TExact { No, Up, Down };

    // Far inside the clamp, so the integer forms never meet it.
    bool Exact(std::int64_t V) const
    {
        constexpr std::int64_t Limit = std::int64_t{1} << 40;
        return exact_ != TExact::No && V <= Limit && V >= -Limit;
    }

    // V / D rounded half to even, D > 0.
    static std::int64_t RoundDiv(std::int64_t V, std::int64_t D)
    {
        const std::int64_t q = V / D, r = V % D;
        const std::int64_t twice = 2 * (r < 0 ? -r : r);
        if (twice > D || (twice == D && q % 2 != 0)) return V < 0 ? q - 1 : q + 1;
        return q;
    }

    float z_;
    std::int64_t step_;
    TExact exact_ = TExact::No;
};

// Below zoom 1 a display pixel shows one photograph pixel of a block Step() pixels wide and
// high, and a redraw of a region draws only the display pixels whose whole block lies inside it
// (rows Trunc(Y1 * Z) to Trunc((Y2 + 1) * Z) - 1, and so the columns). A small edit, a pencil
// stamp or a line near a block's edge, would not show until the next redraw of the whole
// picture. Widened to whole blocks, a region's redraw leaves every display pixel as a redraw of
// the whole picture draws it. At zoom 1 and above the region is returned as it is.
inline TPhotoRect WholeDisplayBlocks(TPhotoRect Region, float ZoomFactor)
{
    const TZoomMap zoom(ZoomFactor);
    if (zoom.One() || zoom.Up()) return Region;
    const std::int64_t s = zoom.Step();
    const auto first = [s](std::int32_t v) { return v <= 0 ? v : Saturated(v / s * s); };
    const auto last = [s](std::int32_t v) { return v < 0 ? v : Saturated((std::int64_t{v} / s + 1) * s - 1); };
    return {first(Region.X1), first(Region.Y1), last(Region.X2), last(Region.Y2)};
}

// WholeDisplayBlocks of each region of an edit that touched many rows a little (a line, row by
// row), with neighbours that then cover the same rows joined into one rectangle spanning both,
// so that a band of display rows is drawn once rather than once for each photograph row in it.
inline std::vector<TPhotoRect> WholeDisplayBlocks(const std::vector<TPhotoRect>& Regions, float ZoomFactor)
{
    std::vector<TPhotoRect> widened;
    widened.reserve(Regions.size());
    for (const TPhotoRect& region : Regions) {
        const TPhotoRect r = WholeDisplayBlocks(region, ZoomFactor);
        if (!widened.empty() && widened.back().Y1 == r.Y1 && widened.back().Y2 == r.Y2) {
            widened.back().X1 = std::min(widened.back().X1, r.X1);
            widened.back().X2 = std::max(widened.back().X2, r.X2);
        } else {
            widened.push_back(r);
        }
    }
    return widened;
}

// The display pixels that a redraw of photograph regions of whole blocks (WholeDisplayBlocks)
// may change, as rectangles of display pixels, first and last inclusive, within a display
// picture Width x Height: each region's display rectangle, those of regions that follow one
// another down the picture joined into bands of up to 32 rows, so that a line's thousands of
// rows are repainted as a few dozen rectangles. (Below zoom 1 a region of whole blocks that
// reaches the picture's last column or row reaches the one that rounding adds as well.)
inline std::vector<TPhotoRect> DisplayBands(const std::vector<TPhotoRect>& Regions, float ZoomFactor, int Width,
                                            int Height)
{
    constexpr std::int64_t BandRows = 32;
    const TZoomMap zoom(ZoomFactor);
    std::vector<TPhotoRect> bands;
    for (const TPhotoRect& r : Regions) {
        const std::int64_t x1 = std::max<std::int64_t>(zoom.TruncMul(r.X1), 0);
        const std::int64_t y1 = std::max<std::int64_t>(zoom.TruncMul(r.Y1), 0);
        const std::int64_t x2 = std::min<std::int64_t>(zoom.TruncMul(std::int64_t{r.X2} + 1), Width) - 1;
        const std::int64_t y2 = std::min<std::int64_t>(zoom.TruncMul(std::int64_t{r.Y2} + 1), Height) - 1;
        if (x1 > x2 || y1 > y2) continue;
        const TPhotoRect rect{Saturated(x1), Saturated(y1), Saturated(x2), Saturated(y2)};
        if (!bands.empty()) {
            TPhotoRect& band = bands.back();
            if (rect.Y1 >= band.Y1 && rect.Y1 <= band.Y2 + 1 && std::int64_t{rect.Y2} < band.Y1 + BandRows) {
                band = {std::min(band.X1, rect.X1), band.Y1, std::max(band.X2, rect.X2), std::max(band.Y2, rect.Y2)};
                continue;
            }
        }
        bands.push_back(rect);
    }
    return bands;
}
