/*
 * Restores saved layers by comparing every record with every layer's name.
 */
#include "model/scheme_commands.h"

void ApplyScheme(TLayerList& Layers, const TScheme& Scheme)
{
    for (const TLayer& saved : Scheme.SavedLayers)
        for (TLayer& layer : Layers)
            if (layer.Name == saved.Name) layer = saved;
}
