#pragma once
// Recolouring by brightness ratio: the shade is scaled by the pixel's brightness relative to the
// brightness of the bare wall, so the photograph's light and shadow stay.
#include <array>
#include <cstdint>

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
// recolouring is a table of 2296 colours, built once a redraw, that gives exactly the pixels of
// RecolorPixel. Entries are stored as the three display bytes blue, green, red.
class TRecolorTable {
public:
    static constexpr int Size = 2 * 255 + 6 * 255 + 255 + 1;

    void Build(const TLayer& Layer);

    static int KeyOf(int R, int G, int B) { return 2 * R + 6 * G + B; }

    // The recoloured pixel as 0x00BBGGRR.
    TColor Lookup(int R, int G, int B) const { return ByKey(KeyOf(R, G, B)); }
    TColor ByKey(int key) const;

    // Recolours count pixels of a scan line in place.
    void Apply(std::uint8_t* bgr, int count) const;

private:
    struct Bgr { std::uint8_t b, g, r, pad; };
    std::array<Bgr, Size> entries_{};
};
