// The palette grid's rules without a window: geometry, the look of a cell, the values shown,
// and the free colour as it goes into a layer.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "catalogue/main_window_host.h"
#include "catalogue/palette_drawing.h"
#include "catalogue/palette_grid.h"
#include "platform/qt_color.h"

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

namespace {

// The main window as the palette sees it: a project, the selected row of its layer list, and the
// stores and redraws asked of it.
class TFakeHost : public TMainWindowHost {
public:
    TProject& Project() override { return project; }
    int SelectedLayer() const override { return selected; }
    void SetLayerShade(int Index, const TLayerShade& Shade) override
    {
        if (StoreLayerShade(project.Layers, Index, Shade)) ++redraws;
    }
    void UpdateRegion(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { ++redraws; }
    void SetLayerQuantity(int, std::int32_t) override {}
    int ShowMessageDialog(const QString&, const QString&, TMsgDlgType, unsigned, int, int, QWidget*) override { return 0; }

    TProject project;
    int selected = -1;
    int redraws = 0;
};

}  // namespace

TEST(PaletteGrid, TheFreeColourGoesIntoTheSelectedLayerWithKeysZero)
{
    TFakeHost host;
    host.project.Layers.resize(3);
    TLayer& wall = host.project.Layers[1];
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
    const TLayerList before = host.project.Layers;

    // No row selected in the main window's layer list: nothing changes.
    EXPECT_FALSE(GiveFreeColour(host, 0x336699));
    EXPECT_EQ(host.project.Layers, before);
    EXPECT_EQ(host.redraws, 0);

    host.selected = 1;
    EXPECT_TRUE(GiveFreeColour(host, 0x336699));
    EXPECT_EQ(host.project.Layers[1], expected);  // name, quantity and flags stay
    EXPECT_EQ(host.project.Layers[2], before[2]);
    EXPECT_EQ(host.redraws, 1);
    EXPECT_FALSE(host.project.Modified);

    // "Originál" takes it like any other layer.
    host.selected = 0;
    EXPECT_TRUE(GiveFreeColour(host, 0x010203));
    EXPECT_EQ(host.project.Layers[0].PaintColor, 0x010203);
    EXPECT_EQ(host.project.Layers[0].OdstinId, 0);

    // A selection past the end of the list stores nothing.
    host.selected = 3;
    EXPECT_FALSE(GiveFreeColour(host, 0x336699));
}

namespace {

constexpr TColor Grid = 0xF0E7DD;

// One cell drawn at (30, 15) on a canvas of another colour, so every pixel it touches shows.
QImage DrawnCell(int col, int row, const TCellLook& look, bool focused)
{
    QImage canvas(90, 45, QImage::Format_RGB32);
    canvas.fill(Qt::magenta);
    QPainter painter(&canvas);
    DrawPaletteCell(painter, QRect(30, 15, 30, 15), col, row, look, focused, Grid);
    return canvas;
}

QColor At(const QImage& image, int x, int y) { return image.pixelColor(30 + x, 15 + y); }

}  // namespace

TEST(PaletteCellDrawing, AColourCellWithItsRightAndBottomEdge)
{
    const QColor grid = ToQColor(Grid), shade = ToQColor(0x204080);
    const QImage inner = DrawnCell(3, 2, {TCellKind::Colour, 0x204080}, false);
    EXPECT_EQ(At(inner, 0, 0), shade);
    EXPECT_EQ(At(inner, 28, 13), shade);
    EXPECT_EQ(At(inner, 29, 0), grid);   // right edge
    EXPECT_EQ(At(inner, 0, 14), grid);   // bottom edge
    EXPECT_EQ(At(inner, 29, 14), grid);
    EXPECT_EQ(At(inner, -1, 5), QColor(Qt::magenta));  // nothing outside the cell
    EXPECT_EQ(At(inner, 30, 5), QColor(Qt::magenta));

    // The first column and row close the grid's outer edges.
    const QImage corner = DrawnCell(0, 0, {TCellKind::Colour, 0x204080}, false);
    EXPECT_EQ(At(corner, 0, 5), grid);
    EXPECT_EQ(At(corner, 5, 0), grid);
    EXPECT_EQ(At(corner, 1, 1), shade);
    EXPECT_EQ(At(corner, -1, 5), QColor(Qt::magenta));
}

TEST(PaletteCellDrawing, AShadeWithoutColourShowsAFlatRedCross)
{
    const QImage cell = DrawnCell(2, 1, {TCellKind::NoColour, 0}, false);
    const QColor red(255, 0, 0), grid = ToQColor(Grid);
    // Two lines, 10 pixels wide each, from row 10 up towards row 5, their end points left out.
    EXPECT_EQ(At(cell, 10, 10), red);
    EXPECT_EQ(At(cell, 20, 10), red);
    EXPECT_EQ(At(cell, 15, 7), red);
    EXPECT_EQ(At(cell, 10, 5), grid);
    EXPECT_EQ(At(cell, 20, 5), grid);
    int reds = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 30; ++x) reds += At(cell, x, y) == red;
    EXPECT_LE(reds, 20);
    EXPECT_GE(reds, 18);  // the two lines may share their middle pixels
    EXPECT_EQ(At(cell, 2, 2), grid);
}

TEST(PaletteCellDrawing, TheFocusedCellHasAThreePixelFrameAndItsColourInside)
{
    const QColor frame = ToQColor(0xE1CFBB), shade = ToQColor(0x204080);
    const QImage cell = DrawnCell(3, 2, {TCellKind::Colour, 0x204080}, true);
    for (const QPoint p : {QPoint(0, 0), QPoint(2, 7), QPoint(29, 14), QPoint(27, 7), QPoint(15, 12), QPoint(15, 2)})
        EXPECT_EQ(At(cell, p.x(), p.y()), frame) << p.x() << "," << p.y();
    EXPECT_EQ(At(cell, 3, 3), shade);
    EXPECT_EQ(At(cell, 26, 11), shade);
    EXPECT_EQ(At(cell, 30, 7), QColor(Qt::magenta));
    // An empty cell past the last shade is the grid's colour and frame only.
    const QImage empty = DrawnCell(3, 2, {}, false);
    EXPECT_EQ(At(empty, 5, 5), ToQColor(Grid));
}
