#pragma once
// The noisy plaster of the editing benchmarks, from a fixed seed: three pixels in four close to
// its grey and the rest dark grains (without Grains, all close to the grey). Its middle pixel is
// the grey the fills start from.
#include <cstdint>
#include <random>

#include "platform/plain/bitmap24.h"
#include "platform/plain/color.h"

inline TBitmap24 Plaster(int W, int H, bool Grains)
{
    TBitmap24 photo(W, H);
    std::mt19937 random(3);
    for (int y = 0; y < H; ++y) {
        std::uint8_t* p = photo.ScanLine(y);
        for (int x = 0; x < W; ++x, p += 3) {
            const bool grain = Grains && random() % 4 == 0;
            const int v = grain ? 40 + static_cast<int>(random() % 20) : 180 + static_cast<int>(random() % 9);
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(v);
        }
    }
    photo.SetPixel(W / 2, H / 2, Rgb(184, 184, 184));
    return photo;
}
