/*
 * Builds the one-layer list a project starts with, and copies a catalogue shade's five values into
 * one layer, leaving its other fields alone.
 */
#include "model/project.h"

TLayerList OriginalLayerOnly()
{
    TLayerList layers(1);
    InitDefaultLayer(layers[0]);
    return layers;
}

bool StoreLayerShade(TLayerList& Layers, int Index, const TLayerShade& Shade)
{
    if (Index < 0 || static_cast<std::size_t>(Index) >= Layers.size()) return false;
    TLayer& layer = Layers[static_cast<std::size_t>(Index)];
    layer.PaintColor = Shade.Color;
    layer.OdstinId = Shade.OdstinId;
    layer.VejirId = Shade.VejirId;
    layer.FirmaId = Shade.FirmaId;
    layer.Quantity = Shade.Quantity;
    return true;
}
