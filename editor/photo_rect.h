#pragma once
// A rectangle of photograph pixels, first and last column and row inclusive, as the redraw
// takes it; the painting tools return the one they touched.
#include <algorithm>
#include <cstdint>
#include <limits>

struct TPhotoRect {
    std::int32_t X1 = 0, Y1 = 0, X2 = -1, Y2 = -1;
    bool operator==(const TPhotoRect&) const = default;
};

// A coordinate worked out in 64 bits, brought back into the mask's 32-bit range (the mask
// clamps it to the picture anyway).
inline std::int32_t Saturated(std::int64_t V)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(V, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
