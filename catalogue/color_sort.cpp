#include "catalogue/color_sort.h"

#include <cstdint>
#include <limits>

namespace {

// A shade of the pool: its colour and where it stood in the list.
struct TPoolEntry {
    std::int32_t r, g, b;
    std::uint32_t index;
};

// 64-bit: a catalogue that breaks the 0..255 rule cannot overflow a sum or a distance.
std::int64_t SquaredDistance(const TPoolEntry& a, const TPoolEntry& b)
{
    const std::int64_t dr = std::int64_t{a.r} - b.r, dg = std::int64_t{a.g} - b.g, db = std::int64_t{a.b} - b.b;
    return dr * dr + dg * dg + db * db;
}

std::int64_t SquaredSum(const TPoolEntry& a)
{
    return std::int64_t{a.r} * a.r + std::int64_t{a.g} * a.g + std::int64_t{a.b} * a.b;
}

// The pool entry nearest to the shade placed last; among equal distances the one that stood
// first in the list. The pool's own order does not matter, so an entry is taken out by moving
// the last one into its place.
std::size_t Nearest(const std::vector<TPoolEntry>& pool, const TPoolEntry& placed)
{
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    std::uint32_t bestIndex = std::numeric_limits<std::uint32_t>::max();
    std::size_t result = 0;
    for (std::size_t j = 0; j < pool.size(); ++j) {
        const std::int64_t d = SquaredDistance(placed, pool[j]);
        if (d < best || (d == best && pool[j].index < bestIndex)) {
            best = d;
            bestIndex = pool[j].index;
            result = j;
        }
    }
    return result;
}

void Take(std::vector<TPoolEntry>& pool, std::size_t e)
{
    pool[e] = pool.back();
    pool.pop_back();
}

}  // namespace

std::vector<TOdstin> ColorSorted(const std::vector<TOdstin>& Odstiny)
{
    std::vector<TOdstin> sorted;
    if (Odstiny.empty()) return sorted;
    std::vector<TPoolEntry> pool;
    pool.reserve(Odstiny.size());
    std::int64_t bestSum = std::numeric_limits<std::int64_t>::max();
    std::size_t start = 0;
    for (std::size_t i = 0; i < Odstiny.size(); ++i) {
        const TOdstin& o = Odstiny[i];
        pool.push_back({o.R, o.G, o.B, static_cast<std::uint32_t>(i)});
        const std::int64_t sum = SquaredSum(pool.back());
        if (sum < bestSum) {  // strict: among equal sums the first in the list starts
            bestSum = sum;
            start = i;
        }
    }
    sorted.reserve(Odstiny.size());
    TPoolEntry placed = pool[start];
    sorted.push_back(Odstiny[placed.index]);
    Take(pool, start);
    while (!pool.empty()) {
        const std::size_t e = Nearest(pool, placed);
        placed = pool[e];
        sorted.push_back(Odstiny[placed.index]);
        Take(pool, e);
    }
    return sorted;
}
