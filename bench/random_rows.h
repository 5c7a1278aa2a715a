#pragma once
// Mask rows of random runs from a seeded generator, the same rows on every run of a benchmark.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "model/mask.h"

// A well-formed row of exactly Runs runs with random bounds and layers below Layers; neighbours
// differ in layer.
inline TMaskRow RandomRow(std::mt19937& Rng, int Width, int Runs, int Layers)
{
    std::vector<int> cuts(static_cast<std::size_t>(Width - 1));
    for (int i = 0; i < Width - 1; ++i) cuts[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(cuts.begin(), cuts.end(), Rng);
    cuts.resize(static_cast<std::size_t>(Runs - 1));
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(Width);
    std::uniform_int_distribution<int> layer(0, Layers - 1);
    TMaskRow row;
    int start = 0;
    int last = -1;
    for (int end : cuts) {
        int l = layer(Rng);
        if (l == last) l = (l + 1) % Layers;
        row.push_back({static_cast<std::uint8_t>(l), start, end - 1});
        start = end;
        last = l;
    }
    return row;
}
