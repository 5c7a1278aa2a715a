/*
 * Checks the outline drawn around the cursor, a square and a rubber-band line made by inverting
 * pixels of the display picture. The tests build on one another: the square's half size, the exact
 * pixels one figure inverts, the figure's place for a given zoom, and finally long runs of drawing
 * and erasing. Inverting twice restores a pixel, so the last test can demand a byte-identical
 * picture. Noise serves as the background, so that a pixel restored from the wrong place would
 * hardly go unnoticed.
 */
#include "editor/cursor_outline.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TBitmap24 NoisyPicture(int w, int h, unsigned seed)
{
    // The standard fixes this generator's output for a given seed, so a failing picture can be
    // reproduced.
    std::mt19937 random(seed);
    TBitmap24 picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 3 * w; ++x) picture.ScanLine(y)[x] = static_cast<std::uint8_t>(random());
    return picture;
}

// The pixels whose bytes differ between two pictures of the same size.
std::vector<std::pair<int, int>> Changed(const TBitmap24& a, const TBitmap24& b)
{
    // Collected row by row and left to right; expected lists have to be written in that order,
    // since whole vectors are compared.
    std::vector<std::pair<int, int>> changed;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) changed.push_back({x, y});
    return changed;
}

}  // namespace

TEST(CursorOutlineTest, HalfSize)
{
    // The half size is pen times zoom, rounded with ties to even: 3 x 2.0 gives 6, while 5 x 0.5 =
    // 2.5 gives 2. Fill and pick tools have no square unless a measure is being picked, which
    // gives 10 whatever the zoom.
    struct Case {
        TTool tool;
        int pen;
        float zoom;
        bool picking;
        int half;
    } cases[] = {
        {TTool::Pencil, 1, 0.5f, false, 0},  // Round(0.5): no square
        {TTool::Pencil, 3, 0.5f, false, 2},
        {TTool::Lines, 5, 0.5f, false, 2},  // Round(2.5) = 2
        {TTool::Pencil, 3, 2.0f, false, 6},  // a 12-pixel square
        {TTool::Lines, 20, 4.0f, false, 80},
        {TTool::Pencil, 7, 0.25f, false, 2},  // Round(1.75)
        {TTool::ToleranceFill, 5, 1.0f, false, 0},
        {TTool::FullFill, 5, 1.0f, false, 0},
        {TTool::LayerPick, 5, 1.0f, false, 0},
        {TTool::LayerPick, 5, 4.0f, true, 10},  // the measure's square at every zoom and tool
        {TTool::Pencil, 5, 0.25f, true, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutlineHalfSize(c.tool, c.pen, c.zoom, c.picking), c.half)
            << int(c.tool) << " pen " << c.pen << " zoom " << c.zoom;
}

TEST(CursorOutlineTest, FigurePixels)
{
    struct Case {
        const char* name;
        // Centre x and y, half size, then the start of the line; a start x of -1 means no line.
        // Centre (5, 4) with half 1 covers x 4 to 5 and y 3 to 4.
        TOutlineFigure figure;
        // Pixels left changed at the end. In the crossing case the line runs over x 0 to 2 of row
        // 1 and meets the square at (2, 1), which is inverted back and so is missing from the
        // list.
        std::vector<std::pair<int, int>> inverted;
    } cases[] = {
        {"square: 2 half pixels each way, right and bottom excluded", {5, 4, 1, -1, 0}, {{4, 3}, {5, 3}, {4, 4}, {5, 4}}},
        {"no square at half 0", {5, 4, 0, -1, 0}, {}},
        {"line up to but not including the cursor point", {5, 2, 0, 1, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"line where it crosses the square is inverted twice", {3, 1, 1, 0, 1},
         {{2, 0}, {3, 0}, {0, 1}, {1, 1}, {3, 1}}},
        {"clipped at the picture's edge", {0, 0, 2, -1, 0}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"wholly outside", {40, 40, 3, 30, 40}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TBitmap24 before = NoisyPicture(8, 6, 1);
        TBitmap24 picture = before;
        InvertOutline(picture, c.figure);
        EXPECT_EQ(Changed(before, picture), c.inverted);
        // The mask drops the high byte that ~ sets, since a pixel has only 24 bits of colour.
        for (auto [x, y] : c.inverted) EXPECT_EQ(picture.Pixel(x, y), ~before.Pixel(x, y) & 0xFFFFFF);
    }
}

TEST(CursorOutlineTest, PlacedAtTheDisplayPositionOfThePhotographPixel)
{
    // A display position is divided by the zoom, rounded to a photograph pixel and multiplied
    // back, so the outline moves in whole photograph pixels. At zoom 2, x 301 gives 150.5, then
    // 150, then 300.
    struct Case {
        float zoom;
        TTool tool;
        // In photograph pixels, unlike x and y; at zoom 2 a start of (100, 50) becomes the
        // rubber-band point (200, 100).
        int lineStartX, lineStartY;
        int x, y;
        int cursorX, cursorY, rubberX, rubberY;
    } cases[] = {
        {2.0f, TTool::Lines, 100, 50, 301, 203, 300, 204, 200, 100},  // Round(150.5) = 150, Round(101.5) = 102
        {2.0f, TTool::Lines, -1, -1, 300, 200, 300, 200, -1, 0},   // the polyline closed
        {2.0f, TTool::Pencil, 100, 50, 300, 200, 300, 200, -1, 0},  // another tool
        {0.5f, TTool::Lines, 7, 3, 3, 5, 3, 5, 4, 2},              // Round(3.5) = 4, Round(1.5) = 2
        {0.25f, TTool::Pencil, -1, -1, 1, 2, 1, 2, -1, 0},
        {4.0f, TTool::Pencil, -1, -1, 10, 13, 8, 12, -1, 0},        // Round(2.5) = 2, Round(3.25) = 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zoom << " " << c.x << "," << c.y);
        TEditState edit;
        edit.ZoomFactor = c.zoom;
        edit.CurrentTool = c.tool;
        edit.LineStartX = c.lineStartX;
        edit.LineStartY = c.lineStartY;
        PlaceCursorOutline(edit, c.x, c.y);
        EXPECT_EQ(edit.CursorX, c.cursorX);
        EXPECT_EQ(edit.CursorY, c.cursorY);
        EXPECT_EQ(edit.RubberX, c.rubberX);
        // With no rubber-band line only the -1 in RubberX counts; the 0 given for rubberY in those
        // rows is a filler.
        if (c.rubberX != -1) {
            EXPECT_EQ(edit.RubberY, c.rubberY);
        }
    }
}

// At every zoom, under every tool, with and without the measure and a rubber-band line that
// crosses the square, at the picture's edges and beyond them: drawing at several positions
// (each draw erases the one before) and erasing at the end leaves every byte as it was.
TEST(CursorOutlineTest, DrawThenEraseLeavesThePictureByteIdentical)
{
    std::mt19937 random(102);
    for (float zoom : {0.25f, 0.5f, 1.0f, 2.0f, 4.0f}) {
        SCOPED_TRACE(zoom);
        // The odd 3 and 2 pixels keep the picture from being an exact multiple of the zoom; at
        // 0.25 it is 18 x 12.
        const int w = static_cast<int>(60 * zoom) + 3, h = static_cast<int>(40 * zoom) + 2;
        const TBitmap24 before = NoisyPicture(w, h, 7);
        TBitmap24 picture = before;
        TEditState edit;
        edit.ZoomFactor = zoom;
        for (int move = 0; move < 60; ++move) {
            edit.CurrentTool = static_cast<TTool>(1 + random() % 5);
            edit.PenWidth = 1 + static_cast<int>(random() % 20);
            // About a third of the moves have no line. The others start between -5 and 64, so also
            // outside the photograph; the cast comes before the subtraction to allow negative
            // values.
            edit.LineStartX = random() % 3 == 0 ? -1 : static_cast<int>(random() % 70) - 5;
            edit.LineStartY = static_cast<int>(random() % 50) - 5;
            PlaceCursorOutline(edit, static_cast<int>(random() % (w + 40)) - 20, static_cast<int>(random() % (h + 40)) - 20);
            // Tool, pen and line have changed since the previous draw, so erasing that one must
            // rely on what was drawn then, not on the current settings.
            DrawCursorOutline(picture, edit, random() % 4 == 0);
        }
        // Last a line tool square inside with its rubber-band line through it.
        edit.CurrentTool = TTool::Lines;
        // Keeps the next check from depending on chance: a random move may end outside the picture
        // or on a tool without an outline. Pen 3 still gives half size 1 at zoom 0.25, from
        // Round(0.75).
        edit.PenWidth = 3;
        edit.LineStartX = edit.LineStartY = 1;
        PlaceCursorOutline(edit, w / 2, h / 2);
        DrawCursorOutline(picture, edit, false);
        EXPECT_FALSE(picture == before);
        // A single erase has to suffice after 61 draws, which holds only if each draw removed its
        // predecessor completely.
        EraseCursorOutline(picture, edit);
        EXPECT_TRUE(picture == before);
        EXPECT_FALSE(edit.CursorShown);
        EraseCursorOutline(picture, edit);  // nothing shown: nothing happens
        EXPECT_TRUE(picture == before);
    }
}
