/*
 * Averages the photograph's colour over a square around a point, sized to cover roughly the same
 * screen area at each zoom.
 */
#include "editor/wall_color.h"

#include <algorithm>

#include "editor/zoom.h"

std::int32_t WallColorHalfSide(float ZoomFactor)
{
    // At zoom 4, 2.5 truncates to 2, giving a 5 x 5 square.
    return static_cast<std::int32_t>(Trunc(10.0L / static_cast<long double>(ZoomFactor)));
}

std::optional<TColor> MeasureWallColor(const TBitmap24& Photo, std::int32_t X, std::int32_t Y,
                                        float ZoomFactor)
{
    const std::int64_t h = WallColorHalfSide(ZoomFactor);
    // The sums are 64-bit, so a point near the int32 limits cannot overflow.
    const std::int64_t x1 = std::max<std::int64_t>(std::int64_t{X} - h, 0);
    const std::int64_t x2 = std::min<std::int64_t>(std::int64_t{X} + h, Photo.Width() - 1);
    const std::int64_t y1 = std::max<std::int64_t>(std::int64_t{Y} - h, 0);
    const std::int64_t y2 = std::min<std::int64_t>(std::int64_t{Y} + h, Photo.Height() - 1);
    // No pixel of the square lies in the photograph; returning here also keeps the divisor n above
    // zero.
    if (x1 > x2 || y1 > y2) return std::nullopt;
    std::int64_t red = 0, green = 0, blue = 0;
    for (std::int64_t y = y1; y <= y2; ++y) {
        const std::uint8_t* p = Photo.ScanLine(static_cast<int>(y)) + 3 * x1;
        for (std::int64_t x = x1; x <= x2; ++x, p += 3) {
            blue += p[0];
            green += p[1];
            red += p[2];
        }
    }
    // Counts only the clipped square: at corner 0, 0 and zoom 1, 11 x 11 = 121.
    const std::int64_t n = (x2 - x1 + 1) * (y2 - y1 + 1);
    return ClampedRGB(static_cast<std::int32_t>(red / n), static_cast<std::int32_t>(green / n),
                      static_cast<std::int32_t>(blue / n));
}
