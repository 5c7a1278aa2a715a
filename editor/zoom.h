#pragma once
// The one zoom rule shared by everything that maps between the photograph and the display
// picture: the redraw, the mouse, the flood fill and the cursor outline. Products and quotients
// are formed in extended precision, as the stored projects were drawn with, and rounded half to
// even (the default rounding mode) or truncated toward zero.
#include <algorithm>
#include <cmath>
#include <cstdint>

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

// The redraw's view of a zoom: at zoom 1 the coordinates are the coordinates themselves; at a
// whole zoom a photograph pixel is Step() display pixels wide, below zoom 1 display pixel c
// shows photograph pixel c * Step().
class TZoomMap {
public:
    explicit TZoomMap(float Z) : z_(Z)
    {
        step_ = Trunc(Z);
        if (step_ == 0) step_ = Trunc(1.0L / Z);
    }

    float Z() const { return z_; }
    bool One() const { return z_ == 1.0f; }
    bool Up() const { return z_ > 1.0f; }
    std::int64_t Step() const { return step_; }
    std::int64_t TruncMul(std::int64_t V) const
    {
        return One() ? V : Trunc(static_cast<long double>(V) * z_);
    }
    std::int64_t RoundMul(std::int64_t V) const { return One() ? V : DisplayCoord(V, z_); }
    std::int64_t SourceOf(std::int64_t R) const
    {
        return One() ? R : Trunc(static_cast<long double>(R) / z_);
    }

private:
    float z_;
    std::int64_t step_;
};
