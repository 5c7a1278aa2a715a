#pragma once
// The program's colour: 0x00BBGGRR, red in the low byte, as the stored projects and the
// catalogue hold it. The byte functions are shared by the bitmap, the model and the editor.
#include <cstdint>

using TColor = std::int32_t;  // -1 as a paint colour means the photograph's own

constexpr int RedOf(TColor C) { return C & 0xFF; }
constexpr int GreenOf(TColor C) { return (C >> 8) & 0xFF; }
constexpr int BlueOf(TColor C) { return (C >> 16) & 0xFF; }

// Channels already in 0..255, packed as R + 256 G + 65536 B.
constexpr TColor Rgb(int R, int G, int B) { return R + 256 * G + 65536 * B; }

// Each channel clamped to 0..255, packed as R + 256 G + 65536 B.
constexpr TColor ClampedRGB(std::int32_t R, std::int32_t G, std::int32_t B)
{
    auto clamp = [](std::int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    return clamp(R) + 256 * clamp(G) + 65536 * clamp(B);
}
