/*
 * Scales a layer's paint by the ratio of a pixel's brightness to the bare wall's, either directly
 * or through a table indexed by brightness key. Building a table puts one representative colour
 * per key through the same steps as the direct path, so both agree. Tables are kept per layer
 * index and refilled when that layer's colours change.
 */
#include "editor/recolor.h"

#include <cmath>

#include "editor/pixel_loops.h"
#include "platform/plain/color.h"

float Brightness(TColor Color)
{
    const long double sum = RedOf(Color) * 0.2L + GreenOf(Color) * 0.6L + BlueOf(Color) * 0.1L;
    return static_cast<float>(sum);
}

namespace {

// The factor by which the shade is scaled; 2.0 for a black wall.
float Factor(float Lp, float Lw)
{
    // The dimmest wall that is not black, blue 1, has brightness 0.1, so only black lands here,
    // where the division would be by zero.
    if (Lw < 0.01f) return 2.0f;
    return static_cast<float>(static_cast<long double>(Lp) / static_cast<long double>(Lw));
}

// Round half to even in extended precision (the default rounding mode).
std::int32_t RoundChannel(int channel, float f)
{
    return static_cast<std::int32_t>(std::lrintl(static_cast<long double>(channel) * f));
}

TColor Scale(TColor paint, float f)
{
    return ClampedRGB(RoundChannel(RedOf(paint), f), RoundChannel(GreenOf(paint), f),
                      RoundChannel(BlueOf(paint), f));
}

}  // namespace

TColor RecolorPixel(TColor Color, const TLayer& Layer)
{
    if (Layer.PaintColor == -1) return Color;
    return Scale(Layer.PaintColor, Factor(Brightness(Color), Brightness(Layer.RealColor)));
}

TColor RecolorPixel(TColor Color, std::uint8_t Index, const TLayerList& Layers)
{
    return RecolorPixel(Color, Layers[Index]);
}

void TRecolorTable::Build(const TLayer& Layer)
{
    const float Lw = Brightness(Layer.RealColor);
    for (int k = 0; k < Size; ++k) {
        // Any colour with the key k stands for all of them; blue carries the remainder below 6.
        const int g = k / 6 > 255 ? 255 : k / 6;
        // Key 2295 caps g at 255, leaving 765; r then caps at 255 and blue gets the last 255.
        int rest = k - 6 * g;
        const int r = rest / 2 > 255 ? 255 : rest / 2;
        rest -= 2 * r;
        const TColor pixel = ClampedRGB(r, g, rest);
        const TColor c = Layer.PaintColor == -1 ? pixel
                                                : Scale(Layer.PaintColor, Factor(Brightness(pixel), Lw));
        std::uint8_t* entry = bytes_.data() + 3 * k;
        entry[0] = static_cast<std::uint8_t>(BlueOf(c));
        entry[1] = static_cast<std::uint8_t>(GreenOf(c));
        entry[2] = static_cast<std::uint8_t>(RedOf(c));
    }
}

const TRecolorTable& TRecolorTables::For(std::uint8_t Index, const TLayer& Layer)
{
    TSlot& slot = slots_[Index];
    // A fresh slot's zero colours could match a black layer, so a missing table forces a build by
    // itself.
    if (!slot.Table || slot.PaintColor != Layer.PaintColor || slot.RealColor != Layer.RealColor) {
        // Rebuilding reuses the allocation, so a reference returned earlier for this index then
        // reads the new colours.
        if (!slot.Table) slot.Table = std::make_unique<TRecolorTable>();
        slot.Table->Build(Layer);
        slot.PaintColor = Layer.PaintColor;
        slot.RealColor = Layer.RealColor;
    }
    return *slot.Table;
}
