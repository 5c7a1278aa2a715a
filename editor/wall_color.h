#pragma once
// The wall-colour measure of the layer dialog: the average of the photograph around a pressed
// pixel, over a square about 21 display pixels across at every zoom.
#include <cstdint>
#include <optional>

#include "platform/plain/bitmap24.h"
#include "platform/plain/color.h"

// Half the square's side: Trunc(10 / ZoomFactor), 40, 20, 10, 5 and 2 at the five zooms.
std::int32_t WallColorHalfSide(float ZoomFactor);

// The channel-by-channel average, remainders dropped, of the photograph's pixels in the square
// of 2h + 1 pixels around (X, Y) that lie inside it; none when no pixel of the square does.
std::optional<TColor> MeasureWallColor(const TBitmap24& Photo, std::int32_t X, std::int32_t Y,
                                        float ZoomFactor);
