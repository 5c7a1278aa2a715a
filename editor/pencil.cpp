/*
 * Paints the pencil's square into the mask one row span at a time, in 64 bits so extreme
 * coordinates cannot wrap.
 */
#include "editor/pencil.h"

TPhotoRect StampPencil(TMask& Mask, std::int32_t X, std::int32_t Y, std::int32_t W, std::uint8_t Layer)
{
    const std::int64_t x = X, y = Y, w = W;
    // Unclipped, outside rows would be clamped onto the edge rows.
    const std::int64_t first = std::max<std::int64_t>(y - w, 0);
    const std::int64_t last = std::min<std::int64_t>(y + w - 1, std::int64_t{Mask.Height} - 1);
    for (std::int64_t i = first; i <= last; ++i)
        Mask.FillSpan(Saturated(x - w), Saturated(x + w - 1), static_cast<std::int32_t>(i), Layer);
    return TPhotoRect{Saturated(x - w), Saturated(y - w), Saturated(x + w), Saturated(y + w)};
}
