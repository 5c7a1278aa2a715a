#pragma once
// Colour schemes at work: bringing a saved layer assignment back.
#include "model/layer.h"

// Every layer takes, whole, the saved record of its exact name, saved records taken in order
// (a later one of the same name wins). Layers without a record of their name keep theirs;
// records without a layer of their name are skipped, so a removed layer does not come back.
// The mask, its lock flags included, is not touched.
void ApplyScheme(TLayerList& Layers, const TScheme& Scheme);
