// The palette grid's rules without a window: geometry, the look of a cell, the values shown,
// and the free colour as it goes into a layer.
#include <gtest/gtest.h>

#include "catalogue/palette_grid.h"

namespace {

TOdstin Shade(std::int32_t R, std::int32_t G, std::int32_t B)
{
    TOdstin shade;
    shade.R = R;
    shade.G = G;
    shade.B = B;
    return shade;
}

}  // namespace

TEST(PaletteGrid, ColumnsAndRowsForTheWindowAndTheShades)
{
    const struct {
        int width, count, columns, rows;
    } cases[] = {
        {780, 27, 26, 2},  // the window as created
        {780, 26, 26, 1},  {780, 52, 26, 2}, {780, 53, 26, 3},
        {779, 27, 25, 2},  {29, 3, 1, 3},    // narrower than one cell: still one column
        {0, 1, 1, 1},      {780, 0, 26, 0},  // no shade: no row of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px, " << c.count << " shades");
        const int columns = PaletteColumns(c.width, 30);
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(PaletteRows(c.count, columns), c.rows);
    }
}

TEST(PaletteGrid, CellsStandForShadesRowByRow)
{
    EXPECT_EQ(PaletteCellOf(26, 26), (TGridCoord{0, 1}));
    EXPECT_EQ(PaletteCellOf(25, 26), (TGridCoord{25, 0}));
    EXPECT_EQ(PaletteShadeIndex(0, 1, 26), 26);
    EXPECT_EQ(PaletteShadeIndex(3, 2, 4), 11);
    for (int i : {0, 7, 26, 51, 100})
        EXPECT_EQ(PaletteShadeIndex(PaletteCellOf(i, 7).Col, PaletteCellOf(i, 7).Row, 7), i);
}

TEST(PaletteGrid, CellLookAndShownValues)
{
    const std::vector<TOdstin> shades = {Shade(10, 20, 30), Shade(300, 300, 300), Shade(100, 300, 140),
                                         Shade(255, 0, 300)};
    const struct {
        int index;
        TCellKind kind;
        TColor colour;
        const char *r, *g, *b;
        bool hatched;
    } cases[] = {
        {0, TCellKind::Colour, 0x1E140A, "10", "20", "30", false},
        {1, TCellKind::NoColour, 0, "", "", "", true},
        // Only red tells whether a shade has colour values; the other 300s keep their low byte.
        {2, TCellKind::Colour, 0x8C2C64, "100", "300", "140", false},
        {3, TCellKind::Colour, 0x2C00FF, "255", "0", "300", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const TCellLook look = PaletteCellLook(shades, c.index);
        EXPECT_EQ(look.Kind, c.kind);
        if (c.kind == TCellKind::Colour) {
            EXPECT_EQ(look.Colour, c.colour);
        }
        const TShownValues shown = ShadeValues(shades[static_cast<std::size_t>(c.index)]);
        EXPECT_EQ(shown.R, c.r);
        EXPECT_EQ(shown.G, c.g);
        EXPECT_EQ(shown.B, c.b);
        EXPECT_EQ(shown.Hatched, c.hatched);
        EXPECT_EQ(shown.Fill, c.hatched ? 0x0000FF : c.colour);
    }
    EXPECT_EQ(PaletteCellLook(shades, 4).Kind, TCellKind::Empty);
    EXPECT_EQ(PaletteCellLook(shades, -1).Kind, TCellKind::Empty);

    const TShownValues picked = ColourValues(0x804020);
    EXPECT_EQ(picked.R, "32");
    EXPECT_EQ(picked.G, "64");
    EXPECT_EQ(picked.B, "128");
    EXPECT_FALSE(picked.Hatched);
}

// The free colour that the main window's selected layer takes.
TEST(PaletteGrid, TheFreeColourGoesIntoTheSelectedLayerWithKeysZero)
{
    TLayerList layers(3);
    TLayer& wall = layers[1];
    wall.Name = "Fasáda";
    wall.Quantity = 12;
    wall.OdstinId = 41;
    wall.VejirId = 4;
    wall.FirmaId = 1;
    wall.Locked = true;
    wall.Selected = false;
    TLayer expected = wall;
    expected.PaintColor = 0x336699;
    expected.OdstinId = expected.VejirId = expected.FirmaId = 0;
    const TLayerList before = layers;

    // No row selected in the main window's layer list, or a selection past the end of the
    // list: no layer takes it.
    for (int selected : {-1, 3}) EXPECT_FALSE(FreeColourShade(layers, selected, 0x336699)) << selected;

    const std::optional<TLayerShade> shade = FreeColourShade(layers, 1, 0x336699);
    ASSERT_TRUE(shade);
    ASSERT_TRUE(StoreLayerShade(layers, 1, *shade));
    EXPECT_EQ(layers[1], expected);  // name, quantity and flags stay
    EXPECT_EQ(layers[2], before[2]);

    // "Originál" takes it like any other layer.
    const std::optional<TLayerShade> original = FreeColourShade(layers, 0, 0x010203);
    ASSERT_TRUE(original);
    EXPECT_EQ(original->Color, 0x010203);
    EXPECT_EQ(original->OdstinId, 0);
    EXPECT_EQ(original->Quantity, before[0].Quantity);
}
