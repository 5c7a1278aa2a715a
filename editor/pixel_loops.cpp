#include "editor/pixel_loops.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace PixelLoops {

namespace {

// ---- Keys of a block of 16 pixels at once, where the processor allows it: the key's
// arithmetic, not the memory traffic, is what bounds a scalar recolouring loop.

constexpr int BlockPixels = 16;
// The pixels of the range a block needs. Read side by side it reads 52 bytes from its first
// pixel, so 18 pixels; read every second or fourth pixel its last load ends one byte past its
// last pixel, so 17.
template <int From>
constexpr Index BlockReach = From == 1 ? 18 : BlockPixels + 1;

// Writes pixel j of a block S times. The block's very last write keeps to its three bytes, so
// nothing after the block is touched.
template <int S>
inline void PutBlockPixel(std::uint8_t* to, int j, std::uint32_t v)
{
    to += 3 * S * j;
    for (int k = 0; k < S; ++k, to += 3) {
        if (j == BlockPixels - 1 && k == S - 1)
            Store3(to, v);
        else
            Store4(to, v);
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

bool HasBlockKeys()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

// The keys of 4 pixels taken every From-th pixel from p.
template <int From>
__attribute__((target("ssse3"))) inline __m128i KeysOf4(const std::uint8_t* p)
{
    // The pixels as words of blue, green, red, 0; then blue * 1 + green * 6 and red * 2 + 0
    // as 16-bit pairs, summed into one key per word.
    auto load = [](const std::uint8_t* q) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    };
    __m128i bgr;
    if constexpr (From == 1) {
        bgr = _mm_shuffle_epi8(
            load(p), _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1));
    } else if constexpr (From == 2) {
        // Pixels 0, 2, 4 lie in the first 16 bytes, pixel 6 at byte 12 of a load 6 bytes on.
        bgr = _mm_or_si128(
            _mm_shuffle_epi8(load(p), _mm_setr_epi8(0, 1, 2, -1, 6, 7, 8, -1, 12, 13, 14, -1, -1,
                                                    -1, -1, -1)),
            _mm_shuffle_epi8(load(p + 6), _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                        -1, -1, 12, 13, 14, -1)));
    } else {
        static_assert(From == 4);
        // Pixels 0 and 4 in the first 16 bytes, 8 and 12 in the 16 from byte 24.
        const __m128i pair = _mm_setr_epi8(0, 1, 2, -1, 12, 13, 14, -1, -1, -1, -1, -1, -1, -1,
                                           -1, -1);
        bgr = _mm_unpacklo_epi64(_mm_shuffle_epi8(load(p), pair),
                                 _mm_shuffle_epi8(load(p + 24), pair));
    }
    const __m128i weights = _mm_set1_epi32(0x00020601);
    return _mm_madd_epi16(_mm_maddubs_epi16(bgr, weights), _mm_set1_epi16(1));
}

// Recolours whole blocks of 16 display pixels from the start of a range of n, pixel j showing
// source pixel j * From written S times, and returns how many it did. All keys of a block are
// read before its first write, so from may equal to (From = S = 1).
template <int From, int S>
__attribute__((target("ssse3"))) Index RecolorBlocks(const std::uint8_t* from, std::uint8_t* to,
                                                     Index n, const TRecolorTable& table)
{
    Index done = 0;
    for (; n - done >= BlockReach<From>;
         done += BlockPixels, from += 3 * From * BlockPixels, to += 3 * S * BlockPixels) {
        __m128i keys[BlockPixels / 4];
        for (int q = 0; q < BlockPixels / 4; ++q) keys[q] = KeysOf4<From>(from + 12 * From * q);
        // Keys leave the vector two at a time; a round trip through memory would stall.
        for (int q = 0; q < BlockPixels / 4; ++q) {
            const auto lo = static_cast<std::uint64_t>(_mm_cvtsi128_si64(keys[q]));
            const auto hi =
                static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(keys[q], keys[q])));
            PutBlockPixel<S>(to, 4 * q, table.Word(static_cast<std::uint32_t>(lo)));
            PutBlockPixel<S>(to, 4 * q + 1, table.Word(static_cast<std::uint32_t>(lo >> 32)));
            PutBlockPixel<S>(to, 4 * q + 2, table.Word(static_cast<std::uint32_t>(hi)));
            PutBlockPixel<S>(to, 4 * q + 3, table.Word(static_cast<std::uint32_t>(hi >> 32)));
        }
    }
    return done;
}

#else

bool HasBlockKeys() { return false; }

template <int From, int S>
Index RecolorBlocks(const std::uint8_t*, std::uint8_t*, Index, const TRecolorTable&)
{
    return 0;
}

#endif

// A run of random colours touches most of a table's 144 cache lines, and the tables of several
// layers used in turn do not all fit in the first-level cache: a long range asks for its whole
// table at once instead of stalling on one line after another.
constexpr Index TablePrefetchPixels = 128;

void PrefetchTable(const TRecolorTable& table, Index n)
{
    if (n >= TablePrefetchPixels) table.Prefetch();
}

}  // namespace

namespace {

// n pixels read at every From-th photograph pixel, each written S times side by side,
// recoloured or as they are; from and to are different bitmaps. Either From or S is 1.
template <int From, int S, bool Recolor>
void Resample(const std::uint8_t* from, std::uint8_t* to, Index n, const TRecolorTable* table)
{
    if (n <= 0) return;
    if constexpr (Recolor) {
        PrefetchTable(*table, n);
        if (HasBlockKeys()) {
            const Index done = RecolorBlocks<From, S>(from, to, n, *table);
            from += 3 * From * done;
            to += 3 * S * done;
            n -= done;
        }
    }
    auto shade = [table](std::uint32_t v) {
        if constexpr (Recolor) return table->Word(KeyOf(v));
        return v;
    };
    for (; n > 1; --n, from += 3 * From) {
        const std::uint32_t v = shade(Load4(from));
        for (int k = 0; k < S; ++k, to += 3) Store4(to, v);
    }
    const std::uint32_t v = shade(Load3(from));
    for (int k = 0; k + 1 < S; ++k, to += 3) Store4(to, v);
    Store3(to, v);
}

}  // namespace

template <int S, bool Recolor>
void SpreadInto(const std::uint8_t* from, std::uint8_t* to, Index n, const TRecolorTable* table)
{
    Resample<1, S, Recolor>(from, to, n, table);
}

template <int S, bool Recolor>
void DecimateInto(const std::uint8_t* from, std::uint8_t* to, Index n, const TRecolorTable* table)
{
    Resample<S, 1, Recolor>(from, to, n, table);
}

// Recolours n display pixels where they are. A pixel is read whole before it is written and
// its write keeps to its three bytes, so no load waits on the previous store.
void RecolorInPlace(std::uint8_t* p, Index n, const TRecolorTable& table)
{
    if (n <= 0) return;
    PrefetchTable(table, n);
    if (HasBlockKeys()) {
        const Index done = RecolorBlocks<1, 1>(p, p, n, table);
        p += 3 * done;
        n -= done;
    }
    for (; n > 1; --n, p += 3) Store3(p, table.Word(KeyOf(Load4(p))));
    Store3(p, table.Word(KeyOf(Load3(p))));
}

void FillPixels(std::uint8_t* p, Index n, TColor color)
{
    const auto bgr =
        static_cast<std::uint32_t>(BlueOf(color) | (GreenOf(color) << 8) | (RedOf(color) << 16));
    for (; n > 0; --n, p += 3) Store3(p, bgr);
}

template void SpreadInto<1, true>(const std::uint8_t*, std::uint8_t*, Index, const TRecolorTable*);
template void SpreadInto<2, true>(const std::uint8_t*, std::uint8_t*, Index, const TRecolorTable*);
template void SpreadInto<4, true>(const std::uint8_t*, std::uint8_t*, Index, const TRecolorTable*);
template void SpreadInto<1, false>(const std::uint8_t*, std::uint8_t*, Index, const TRecolorTable*);
template void SpreadInto<2, false>(const std::uint8_t*, std::uint8_t*, Index, const TRecolorTable*);
template void SpreadInto<4, false>(const std::uint8_t*, std::uint8_t*, Index, const TRecolorTable*);
template void DecimateInto<2, true>(const std::uint8_t*, std::uint8_t*, Index, const TRecolorTable*);
template void DecimateInto<4, true>(const std::uint8_t*, std::uint8_t*, Index, const TRecolorTable*);
template void DecimateInto<2, false>(const std::uint8_t*, std::uint8_t*, Index, const TRecolorTable*);
template void DecimateInto<4, false>(const std::uint8_t*, std::uint8_t*, Index, const TRecolorTable*);

}  // namespace PixelLoops
