/*
 * Converts between list indexes and grid cells, and turns shades and colours into what is shown,
 * each function working from its arguments alone. PaletteShadeIndex and PaletteCellOf undo each
 * other only when both are given the same column count.
 */
#include "catalogue/palette_grid.h"

#include <algorithm>

int PaletteColumns(int GridWidth, int CellWidth)
{
    if (CellWidth <= 0) return 1;
    return std::max(GridWidth / CellWidth, 1);
}

int PaletteRows(int Count, int Columns)
{
    if (Count <= 0) return 0;
    const int columns = std::max(Columns, 1);
    // 10 shades in 4 columns fill 2 rows and leave 2 over, so 3 rows; 8 shades give exactly 2.
    return Count / columns + (Count % columns > 0 ? 1 : 0);
}

int PaletteShadeIndex(int Col, int Row, int Columns) { return Row * Columns + Col; }

TGridCoord PaletteCellOf(int Index, int Columns)
{
    const int columns = std::max(Columns, 1);
    // With 4 columns, index 9 is column 1, row 2, and 2 * 4 + 1 leads back to 9.
    return {Index % columns, Index / columns};
}

namespace {

TColor LowBytes(std::int32_t R, std::int32_t G, std::int32_t B)
{
    // The masks keep a channel from spilling into its neighbour: red 300 becomes 44, and (255,
    // 128, 0) becomes 0x0080FF.
    return (R & 0xFF) | ((G & 0xFF) << 8) | ((B & 0xFF) << 16);
}

}  // namespace

TCellLook PaletteCellLook(const std::vector<TOdstin>& Shades, int Index)
{
    if (Index < 0 || static_cast<std::size_t>(Index) >= Shades.size()) return {TCellKind::Empty, 0};
    const TOdstin& shade = Shades[static_cast<std::size_t>(Index)];
    if (!shade.HasColour()) return {TCellKind::NoColour, 0};
    return {TCellKind::Colour, LowBytes(shade.R, shade.G, shade.B)};
}

TShownValues ShadeValues(const TOdstin& Shade)
{
    // The fill 0x0000FF is pure red, the colour of the cross.
    if (!Shade.HasColour()) return {{}, {}, {}, 0x0000FF, true};
    return {std::to_string(Shade.R), std::to_string(Shade.G), std::to_string(Shade.B),
            LowBytes(Shade.R, Shade.G, Shade.B), false};
}

TShownValues ColourValues(TColor Colour)
{
    return {std::to_string(RedOf(Colour)), std::to_string(GreenOf(Colour)), std::to_string(BlueOf(Colour)),
            Colour & 0xFFFFFF, false};
}

std::optional<TLayerShade> FreeColourShade(const TLayerList& Layers, int Index, TColor Colour)
{
    if (Index < 0 || static_cast<std::size_t>(Index) >= Layers.size()) return std::nullopt;
    TLayerShade shade;
    shade.Color = Colour;
    shade.OdstinId = 0;
    shade.VejirId = 0;
    shade.FirmaId = 0;
    shade.Quantity = Layers[static_cast<std::size_t>(Index)].Quantity;
    return shade;
}
