#include "model/layer.h"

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
