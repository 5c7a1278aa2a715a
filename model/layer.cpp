#include "model/layer.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

void InitDefaultLayer(TLayer& Layer)
{
    Layer = TLayer{};
    Layer.Name = OriginalLayerName;
}

TColor DefaultMaskColor(int n)
{
    // The modulus is 255, not 256: n = 85 and its multiples wrap back to 0 in red.
    const int r = (93 * n) % 255;
    const int g = (170 * n) % 255;
    const int b = (70 * n) % 255;
    return r + 256 * g + 65536 * b;
}

std::array<std::uint8_t, 256> EffectiveLayerTable(const TLayerList& Layers)
{
    std::array<std::uint8_t, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>(i);
    // A run names its layer in one byte, so only the first 256 records can be drawn, and only
    // they can be a parent that the table can name (a longer list is damaged anyway).
    const std::size_t count = std::min(Layers.size(), table.size());
    std::unordered_map<std::string_view, std::size_t> lastByName;
    for (std::size_t i = 0; i < count; ++i) lastByName[Layers[i].Name] = i;  // the later one wins
    for (std::size_t i = 0; i < count; ++i) {
        if (!Layers[i].Subordinate) continue;
        const auto parent = lastByName.find(Layers[i].ParentName);
        if (parent != lastByName.end()) table[i] = static_cast<std::uint8_t>(parent->second);
    }
    return table;
}
