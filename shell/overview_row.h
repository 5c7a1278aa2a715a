#pragma once
// What one row of the overview shows, and where, for a layer and what the catalogue gave for
// it: plain values that the window paints and tests read.
#include <string>
#include <vector>

#include "catalogue/overview_lookups.h"
#include "model/layer.h"
#include "platform/plain/color.h"

inline constexpr int OverviewRowHeight = 90;

// A text whose top-left corner is (X, Y) from the row's top-left corner; the layer's name is
// bold at 9 points, every other text regular at 8.
struct TOverviewText {
    int X = 0;
    int Y = 0;
    std::string Text;  // UTF-8
    bool Bold = false;
};

// Swatches are 60 x 50 pixels at (20, 20) from the row's corner, framed by a black pixel.
inline constexpr int SwatchLeft = 20, SwatchTop = 20, SwatchRight = 80, SwatchBottom = OverviewRowHeight - 20;

struct TOverviewRowLayout {
    std::vector<TOverviewText> Texts;  // in the order they are written
    std::vector<TColor> Swatches;      // drawn one over the other, in this order
};

// The row of Layer: its name and quantity always; the shade, fan-deck and paint-kind lines of
// every row the look-ups found, none of them when Found is null (the look-ups failed).
TOverviewRowLayout LayOutOverviewRow(const TLayer& Layer, const TOverviewLookups* Found);

// The layers that the overview lists: every one after "Originál" that is no sub-layer.
std::vector<int> OverviewLayers(const TLayerList& Layers);
