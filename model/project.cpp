#include "model/project.h"

TLayerList OriginalLayerOnly()
{
    TLayerList layers(1);
    InitDefaultLayer(layers[0]);
    return layers;
}
