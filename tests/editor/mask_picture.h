#pragma once
// Small masks as pictures in test expectations: one string per row, one character per pixel,
// '.' for "Originál" and the layer's digit (or letter from 10 on) for the others.
#include <string>
#include <vector>

#include "model/mask.h"

inline std::vector<std::string> MaskPicture(const TMask& mask)
{
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < mask.Height; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < mask.Width; ++x) {
            const int layer = mask.LayerAt(x, y);
            row += layer == 0 ? '.' : layer < 10 ? char('0' + layer) : char('a' + layer - 10);
        }
        rows.push_back(row);
    }
    return rows;
}

// Builds a mask from such a picture (every row as long as the first).
inline std::unique_ptr<TMask> MaskFromPicture(const std::vector<std::string>& picture)
{
    auto mask = TMask::CreateBlank(static_cast<std::int32_t>(picture.at(0).size()),
                                   static_cast<std::int32_t>(picture.size()));
    for (std::size_t y = 0; y < picture.size(); ++y)
        for (std::size_t x = 0; x < picture[y].size(); ++x) {
            const char c = picture[y][x];
            if (c == '.') continue;
            const int layer = c <= '9' ? c - '0' : c - 'a' + 10;
            mask->FillSpan(static_cast<std::int32_t>(x), static_cast<std::int32_t>(x),
                           static_cast<std::int32_t>(y), static_cast<std::uint8_t>(layer));
        }
    return mask;
}
