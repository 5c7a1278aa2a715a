#pragma once
// The redraw's pixel loops, internal to the editor library: pixel moves, the recolouring of a
// range through a layer's table (16 pixels at a time where the processor allows it) and the
// fill. The draw orders that decide which range gets what stay in the renderer.
#include <bit>
#include <cstdint>
#include <cstring>

#include "editor/recolor.h"
#include "platform/plain/color.h"

// The pixel loops move a pixel as the low three bytes of a 32-bit word.
static_assert(std::endian::native == std::endian::little);

namespace PixelLoops {

using Index = std::int64_t;

// ---- Pixel moves. A pixel travels as the low 24 bits of a word; a 4-byte access is used only
// where the fourth byte still lies inside the range (it is rewritten by the next pixel), so the
// last pixel of every range goes byte by byte.

inline std::uint32_t Load4(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline std::uint32_t Load3(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }

inline void Store4(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

inline void Store3(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
}

// 2R + 6G + B of a pixel held as blue, green, red from the low byte up.
inline std::uint32_t KeyOf(std::uint32_t bgr)
{
    return 2 * ((bgr >> 16) & 0xFF) + 6 * ((bgr >> 8) & 0xFF) + (bgr & 0xFF);
}

// n photograph pixels, each written S times side by side, recoloured (table not null) or as
// they are; from and to are different bitmaps. Made for S = 1, 2 and 4.
template <int S, bool Recolor>
void SpreadInto(const std::uint8_t* from, std::uint8_t* to, Index n, const TRecolorTable* table);

// n display pixels, pixel j showing photograph pixel j * S of from, recoloured (table not null)
// or as they are; from and to are different bitmaps. Made for S = 2 and 4.
template <int S, bool Recolor>
void DecimateInto(const std::uint8_t* from, std::uint8_t* to, Index n, const TRecolorTable* table);

// Recolours n display pixels where they are.
void RecolorInPlace(std::uint8_t* p, Index n, const TRecolorTable& table);

void FillPixels(std::uint8_t* p, Index n, TColor color);

}  // namespace PixelLoops
