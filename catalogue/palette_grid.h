#pragma once
// The palette grid's plain rules: how many columns and rows the shades of the catalogue's list
// take, which shade a cell stands for and how it looks, what the value labels and the preview
// show, and the free colour as it goes into a layer.
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_records.h"
#include "model/project.h"
#include "platform/grid_navigation.h"

// The columns of a grid GridWidth pixels wide with cells CellWidth wide: at least one.
int PaletteColumns(int GridWidth, int CellWidth);
// The rows that Count shades fill in Columns columns, a part-filled last row included; no
// shade gives no row (the grid itself keeps one).
int PaletteRows(int Count, int Columns);

// Cell (Col, Row) stands for the shade Row x Columns + Col, in list order, row by row.
int PaletteShadeIndex(int Col, int Row, int Columns);
TGridCoord PaletteCellOf(int Index, int Columns);

// How a cell is filled: with the grid's colour past the last shade, with the grid's colour and a
// red cross for a shade without colour values, else with the shade's colour, each channel
// taken as its low eight bits.
enum class TCellKind { Empty, NoColour, Colour };
struct TCellLook {
    TCellKind Kind = TCellKind::Empty;
    TColor Colour = 0;
};
TCellLook PaletteCellLook(const std::vector<TOdstin>& Shades, int Index);

// What the value labels (texts in UTF-8) and the preview show.
struct TShownValues {
    std::string R, G, B;
    TColor Fill = 0;
    bool Hatched = false;  // a red diagonal cross on the panel instead of a solid fill
};
// For a shade: its three values, or empty texts and the red cross for one without colour
// values. A channel outside 0..255 fills with its low eight bits, as the cell does.
TShownValues ShadeValues(const TOdstin& Shade);
// For a colour picked in the colour dialog: its red, green and blue bytes.
TShownValues ColourValues(TColor Colour);

// The record that a free colour gives layer Index: the colour with the three catalogue keys 0,
// the layer's own quantity kept. Nothing when Index names no layer.
std::optional<TLayerShade> FreeColourShade(const TLayerList& Layers, int Index, TColor Colour);
