#pragma once
// The layer pick of the colour view and of tool 5: the layer that owns a photograph pixel, a
// sub-layer standing for its parent.
#include <cstdint>

#include "model/layer.h"
#include "model/mask.h"

// The layer to select for photograph pixel (X, Y), or -1 when there is none to pick: the pixel
// belongs to "Originál", lies outside the picture, or names no layer of the list (a damaged
// file). For a sub-layer the list is scanned once from the top, and every layer whose name
// equals the parent name of the choice so far becomes the choice, so a parent that is itself
// a sub-layer can hand on to a layer further down; with no match the pressed layer stays. A
// parent name that names "Originál" picks it (0).
int PickedLayer(const TMask& Mask, const TLayerList& Layers, std::int32_t X, std::int32_t Y);
