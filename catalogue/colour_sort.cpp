#include "catalogue/colour_sort.h"

#include <cstdint>
#include <limits>

namespace {

// A shade of the pool: its colour and where it stood in the list. The pool keeps list order, so
// the first of equal candidates is the one that came first in the list.
struct TPoolEntry {
    std::int64_t r, g, b;
    std::size_t index;
};

// 64-bit: a catalogue that breaks the 0..255 rule cannot overflow a sum or a distance.
std::int64_t SquaredDistance(const TPoolEntry& a, const TPoolEntry& b)
{
    const std::int64_t dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

std::size_t Nearest(const std::vector<TPoolEntry>& pool, const TPoolEntry& placed)
{
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    std::size_t result = 0;
    for (std::size_t j = 0; j < pool.size(); ++j) {
        const std::int64_t d = SquaredDistance(placed, pool[j]);
        if (d < best) {
            best = d;
            result = j;
        }
    }
    return result;
}

}  // namespace

std::vector<TOdstin> ColourSorted(const std::vector<TOdstin>& Odstiny)
{
    std::vector<TPoolEntry> pool;
    pool.reserve(Odstiny.size());
    std::int64_t bestSum = std::numeric_limits<std::int64_t>::max();
    std::size_t start = 0;
    for (std::size_t i = 0; i < Odstiny.size(); ++i) {
        const TOdstin& o = Odstiny[i];
        pool.push_back({o.R, o.G, o.B, i});
        const std::int64_t sum = pool.back().r * pool.back().r + pool.back().g * pool.back().g + pool.back().b * pool.back().b;
        if (sum < bestSum) {
            bestSum = sum;
            start = i;
        }
    }
    std::vector<TOdstin> sorted;
    sorted.reserve(Odstiny.size());
    if (Odstiny.empty()) return sorted;
    TPoolEntry placed = pool[start];
    sorted.push_back(Odstiny[placed.index]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(start));
    while (!pool.empty()) {
        const std::size_t e = Nearest(pool, placed);
        placed = pool[e];
        sorted.push_back(Odstiny[placed.index]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(e));
    }
    return sorted;
}
