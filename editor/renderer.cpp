#include "editor/renderer.h"

std::array<std::uint8_t, 256> EffectiveLayerTable(const TLayerList&) { return {}; }
int ZoomedSize(int, float) { return 0; }
void RenderRegion(const TRenderSource&, TBitmap24&, std::int32_t, std::int32_t, std::int32_t,
                  std::int32_t, bool)
{
}
