#pragma once
// Recolouring by brightness ratio: the shade is scaled by the pixel's brightness relative to the
// brightness of the bare wall, so the photograph's light and shadow stay.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "model/layer.h"

// Brightness R*0.2 + G*0.6 + B*0.1, formed in extended precision in that order and rounded to
// single precision. The weights sum to 0.9, not 1, as the stored projects were painted with.
float Brightness(TColor Color);

// The repainted colour of one photograph pixel for a layer record (a sub-layer passes its
// parent's record).
TColor RecolorPixel(TColor Color, const TLayer& Layer);

// The same for layer Index of Layers.
TColor RecolorPixel(TColor Color, std::uint8_t Index, const TLayerList& Layers);

// The rounded brightness depends only on the integer 2R + 6G + B (0 to 2295), so one layer's
// recolouring is a table of 2296 colours that gives exactly the pixels of RecolorPixel. Entries
// are the three display bytes blue, green, red, packed three bytes an entry rather than four so
// that more of the tables of a row's layers stay in the first-level cache.
class TRecolorTable {
public:
    static constexpr int Size = 2 * 255 + 6 * 255 + 255 + 1;

    void Build(const TLayer& Layer);

    // Entry Key as the low 24 bits of a word, blue lowest. The fourth byte is the next entry's:
    // callers write only three, or let the next pixel overwrite the fourth.
    std::uint32_t Word(std::uint32_t Key) const
    {
        std::uint32_t v;
        std::memcpy(&v, bytes_.data() + 3 * Key, 4);
        return v;
    }

    void Prefetch() const
    {
        for (std::size_t b = 0; b < bytes_.size(); b += 64) __builtin_prefetch(bytes_.data() + b);
    }

private:
    std::array<std::uint8_t, 3 * Size + 1> bytes_{};  // one spare for the word read
};

// Recolouring tables kept between redraws, one per layer index. A table depends only on the
// paint and the wall colour, so it is rebuilt only when the record at that index has colours
// other than the ones it was built for (a new shade, another wall, or another layer there).
class TRecolorTables {
public:
    const TRecolorTable& For(std::uint8_t Index, const TLayer& Layer);

private:
    struct TSlot {
        TColor PaintColor = 0, RealColor = 0;
        std::unique_ptr<TRecolorTable> Table;
    };
    std::array<TSlot, 256> slots_;
};
