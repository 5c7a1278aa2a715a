#pragma once
// The colour byte functions shared by the renderer, the wall-colour measure and the flood fill.
// A TColor holds red in its low byte, green in the second and blue in the third.
#include <cstdint>

#include "model/layer.h"

constexpr int RedOf(TColor C) { return C & 0xFF; }
constexpr int GreenOf(TColor C) { return (C >> 8) & 0xFF; }
constexpr int BlueOf(TColor C) { return (C >> 16) & 0xFF; }

constexpr TColor ClampedRGB(std::int32_t R, std::int32_t G, std::int32_t B)
{
    auto clamp = [](std::int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    return clamp(R) + 256 * clamp(G) + 65536 * clamp(B);
}
