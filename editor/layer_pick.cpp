/*
 * Maps a pixel to the layer to select.
 */
#include "editor/layer_pick.h"

int PickedLayer(const TMask& Mask, const TLayerList& Layers, std::int32_t X, std::int32_t Y)
{
    std::size_t k = Mask.LayerAt(X, Y);
    if (k == 0 || k >= Layers.size()) return -1;
    // If layer 3 names 1 and 1 names 2, pressing 3 gives 2.
    if (Layers[k].Subordinate)
        for (std::size_t j = 0; j < Layers.size(); ++j)
            if (Layers[j].Name == Layers[k].ParentName) k = j;
    return static_cast<int>(k);
}
