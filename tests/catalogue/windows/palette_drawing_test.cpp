// One cell of the palette grid as the palette window draws it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "catalogue/windows/palette_drawing.h"
#include "platform/qt_color.h"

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
