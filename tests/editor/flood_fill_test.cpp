#include "editor/flood_fill.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>

#include "mask_picture.h"
#include "model/mask_printers.h"
#include "platform/plain/color.h"

namespace {

// A working picture drawn with letters, each letter a colour of the legend.
TBitmap24 Picture(const std::vector<std::string>& rows, const std::map<char, TColor>& legend)
{
    TBitmap24 picture(static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, legend.at(rows[size_t(y)][size_t(x)]));
    return picture;
}

TLayerList LayersWithMark(TColor mark)
{
    TLayerList layers(3);
    layers[1].MaskColor = mark;
    layers[2].MaskColor = Rgb(1, 2, 3);
    return layers;
}

constexpr TColor Grey = Rgb(100, 100, 100);
constexpr TColor Red = Rgb(200, 30, 30);
constexpr TColor MarkBlue = Rgb(20, 40, 220);

}  // namespace

TEST(ColorDistanceTest, MeanOfTheChannelDifferencesTruncated)
{
    struct Case {
        TColor a, b;
        int expected;
    } cases[] = {
        {Rgb(100, 100, 100), Rgb(110, 100, 90), 6},
        {Rgb(100, 100, 100), Rgb(160, 100, 100), 20},
        {Rgb(0, 0, 0), Rgb(255, 255, 255), 255},
        {Rgb(1, 1, 0), Rgb(0, 0, 0), 0},
        {Rgb(6, 6, 5), Rgb(0, 0, 0), 5},
        {Rgb(6, 6, 6), Rgb(0, 0, 0), 6},
        {Rgb(10, 20, 30) | 0x7F000000, Rgb(10, 20, 30), 0},  // only bytes 0 to 2 count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorDistance(c.a, c.b), c.expected) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(ColorDistance(c.b, c.a), c.expected);
    }
}

// Which pixel joins: a row of seed, probe, seed; the fill starts on the first pixel. The probe
// joins exactly when it passes, and the third pixel is reached only through it.
TEST(FloodFillTest, PassTable)
{
    struct Case {
        const char* name;
        int tolerance;
        int layer;  // 0: black mark
        TColor seed, probe;
        bool joins;
    } cases[] = {
        {"threshold 5 takes distance 4", 5, 1, Grey, Rgb(104, 104, 104), true},
        {"threshold 5 stops at distance 5", 5, 1, Grey, Rgb(105, 105, 105), false},
        {"threshold 20 takes (110, 100, 90), distance 6", 20, 1, Grey, Rgb(110, 100, 90), true},
        {"threshold 20 stops at (160, 100, 100), distance 20", 20, 1, Grey, Rgb(160, 100, 100), false},
        {"full fill takes black against a grey seed", 255, 1, Grey, Rgb(0, 0, 0), true},
        {"full fill stops only where every channel differs by 255", 255, 1, Rgb(255, 255, 255), Rgb(0, 0, 0), false},
        {"full fill takes a pixel one step from that", 255, 1, Rgb(255, 255, 255), Rgb(1, 0, 0), true},
        {"the mark colour stops a full fill", 255, 1, Grey, MarkBlue, false},
        {"distance 5 from the mark stops it", 255, 1, Grey, Rgb(25, 45, 225), false},
        {"distance 6 from the mark passes", 255, 1, Grey, Rgb(26, 46, 226), true},
        {"layer 0 marks black: red + green + blue 17 stops it", 255, 0, Grey, Rgb(6, 6, 5), false},
        {"layer 0: 18 passes", 255, 0, Grey, Rgb(6, 6, 6), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap24 working = Picture({"spS"}, {{'s', c.seed}, {'p', c.probe}, {'S', c.seed}});
        auto mask = TMask::CreateBlank(3, 1);
        const auto layer = static_cast<std::uint8_t>(c.layer == 0 ? 0 : 1);
        if (c.layer == 0) mask->FillSpan(0, 2, 0, 2);  // so that giving pixels to layer 0 shows
        const TFillResult result = FillFromPixel(working, *mask, LayersWithMark(MarkBlue), layer, c.tolerance, 0, 0);
        const char painted = c.layer == 0 ? '.' : '1', other = c.layer == 0 ? '2' : '.';
        const std::string expected = c.joins ? std::string(3, painted) : std::string{painted, other, other};
        EXPECT_EQ(MaskPicture(*mask), std::vector<std::string>{expected});
        EXPECT_EQ(result.Pixels, c.joins ? 3u : 1u);
    }
}

TEST(FloodFillTest, ConnectivityAndEdges)
{
    const std::map<char, TColor> legend{{'.', Grey}, {'#', Red}, {'m', MarkBlue}};
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        int x, y, tolerance;
        std::vector<std::string> expected;
    } cases[] = {
        {"reaches the first and the last row, spreads along row 0",
         {".....", "####.", ".....", ".####", "....."}, 0, 0, 20,
         {"11111", "....1", "11111", "1....", "11111"}},
        {"corners do not connect",
         {".#...", "#.#..", ".#.#.", "..#.."}, 2, 2, 20,
         {".....", ".....", "..1..", "....."}},
        {"four neighbours in the mark colour: the pixel alone", {".m.", "m.m", ".m."}, 1, 1, 255,
         {"...", ".1.", "..."}},
        {"a line in the mark colour closes a full fill", {"..m..", ".m.m.", "m...m", ".m.m.", "..m.."}, 2, 2, 255,
         {".....", "..1..", ".111.", "..1..", "....."}},
        {"pressed on the mark colour: the pixel and what passes beside it", {".m.", "mmm", ".m."}, 1, 1, 255,
         {"...", ".1.", "..."}},
        {"pressed on the mark colour of an outline, the fill spreads on both sides", {"...", "mmm", "..."}, 1, 1, 255,
         {"111", ".1.", "111"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap24 working = Picture(c.picture, legend);
        auto mask = TMask::CreateBlank(working.Width(), working.Height());
        FillFromPixel(working, *mask, LayersWithMark(MarkBlue), 1, c.tolerance, c.x, c.y);
        EXPECT_EQ(MaskPicture(*mask), c.expected);
    }
}

TEST(FloodFillTest, LocksKeepTheirPixelsAndTheAreaIsMarkedAllTheSame)
{
    const std::map<char, TColor> legend{{'.', Grey}, {'#', Red}};
    for (const bool layerLocked : {false, true}) {
        SCOPED_TRACE(layerLocked);
        TBitmap24 working = Picture({"....", "..#.", "...."}, legend);
        auto mask = MaskFromPicture({"..2.", "....", "2..."});
        mask->SetLocked(2, true);
        mask->SetLocked(1, layerLocked);
        const TFillResult result = FillFromPixel(working, *mask, LayersWithMark(MarkBlue), 1, 20, 0, 1);
        EXPECT_EQ(result.Pixels, 11u);
        if (layerLocked)
            EXPECT_EQ(MaskPicture(*mask), (std::vector<std::string>{"..2.", "....", "2..."}));
        else
            EXPECT_EQ(MaskPicture(*mask), (std::vector<std::string>{"1121", "11.1", "2111"}));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)  // read back as the very mark colour, which ended the fill
                EXPECT_EQ(working.Pixel(x, y), x == 2 && y == 1 ? Red : MarkBlue) << x << "," << y;
    }
}

TEST(FloodFillTest, APressOnePastThePictureStartsFromTheNearestPixelInside)
{
    const std::map<char, TColor> legend{{'.', Grey}, {'#', Red}};
    struct Case {
        int x, y;
        std::vector<std::string> expected;
    } cases[] = {
        {4, 1, {"...1", "...1", "...."}},   // one past the last column
        {1, 3, {"11..", "11..", "111."}},   // one past the last row
        {4, 3, {"....", "....", "...1"}},   // the corner: a red pixel of its own
        {-1, -1, {"11..", "11..", "111."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        TBitmap24 working = Picture({"..#.", "..#.", "...#"}, legend);
        auto mask = TMask::CreateBlank(4, 3);
        FillFromPixel(working, *mask, LayersWithMark(MarkBlue), 1, 20, c.x, c.y);
        EXPECT_EQ(MaskPicture(*mask), c.expected);
    }
}

TEST(FloodFillTest, AnEmptyWorkingPictureFillsNothing)
{
    // No project open: the blank 1 x 1 mask and an empty display picture.
    TBitmap24 working;
    auto mask = TMask::CreateBlank(1, 1);
    const TFillResult result = FillFromPixel(working, *mask, LayersWithMark(MarkBlue), 1, 255, 0, 0);
    EXPECT_EQ(result.Pixels, 0u);
    EXPECT_EQ(mask->LayerAt(0, 0), 0);
}

// A winding corridor one pixel wide that doubles back on every row: as many spans as rows and
// a stack as deep, far past what a recursive fill could take on the call stack.
TEST(FloodFillTest, ADeepFillRunsOnTheHeap)
{
    const int w = 8, h = 200000;
    TBitmap24 working(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows alternate open and walled; a walled row opens at one end, alternating sides.
            const bool open = y % 2 == 0 || x == ((y / 2) % 2 == 0 ? w - 1 : 0);
            working.SetPixel(x, y, open ? Grey : Red);
        }
    auto mask = TMask::CreateBlank(w, h);
    const TFillResult result = FillFromPixel(working, *mask, LayersWithMark(MarkBlue), 1, 20, 0, 0);
    EXPECT_EQ(result.Spans, static_cast<std::size_t>(h));
    EXPECT_EQ(result.Pixels, static_cast<std::size_t>(h / 2 * (w + 1)));
    EXPECT_EQ(mask->LayerAt(w / 2, h - 2), 1);
}

// Random pictures of a few close and far colours, random locks, seeds and tolerances: the mask
// and the marks are exactly the 4-connected area of passing pixels around the seed's span. The
// fill over rows given one by one, with one workspace kept over pictures of every size (rows
// across several 64-pixel words of the pass map among them), gives the same mask and marks
// nothing; both report the area's bounding rectangle.
TEST(FloodFillTest, TakesExactlyTheConnectedAreaOfPassingPixels)
{
    std::mt19937 random(105);
    auto pick = [&](int lo, int hi) { return lo + static_cast<int>(random() % static_cast<unsigned>(hi - lo + 1)); };
    const TColor palette[] = {Grey, Rgb(104, 100, 100), Rgb(110, 100, 90), Red, MarkBlue, Rgb(0, 0, 0), Rgb(255, 255, 255)};
    TFillWorkspace workspace;
    for (int round = 0; round < 800; ++round) {
        SCOPED_TRACE(round);
        const int w = round % 3 == 0 ? pick(56, 200) : pick(1, 40), h = pick(1, 18);
        TBitmap24 working(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) working.SetPixel(x, y, palette[pick(0, 6)]);
        auto mask = TMask::CreateBlank(w, h);
        for (int i = 0; i < 10; ++i) mask->FillSpan(pick(0, w - 1), pick(0, w - 1), pick(0, h - 1), static_cast<std::uint8_t>(pick(0, 3)));
        mask->SetLocked(static_cast<std::uint8_t>(pick(0, 3)), pick(0, 1) == 1);
        const int layer = pick(0, 2);
        const int tolerances[] = {5, 20, 255, pick(0, 255)};
        const int tolerance = tolerances[pick(0, 3)];
        const int sx = pick(0, w - 1), sy = pick(0, h - 1);
        const TLayerList layers = LayersWithMark(MarkBlue);
        const TColor mark = FillMarkColor(layers, layer), seed = working.Pixel(sx, sy);

        // The reference: the area by pixels, breadth first, with the pass test on the colours
        // as they were before the fill.
        auto passes = [&](int x, int y) {
            const TColor c = working.Pixel(x, y);
            return ColorDistance(c, seed) < tolerance && ColorDistance(c, mark) > 5;
        };
        std::vector<char> in(size_t(w * h), 0);
        std::deque<std::pair<int, int>> queue{{sx, sy}};
        in[size_t(sy * w + sx)] = 1;
        while (!queue.empty()) {
            const auto [x, y] = queue.front();
            queue.pop_front();
            const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& [nx, ny] : next)
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && !in[size_t(ny * w + nx)] && passes(nx, ny)) {
                    in[size_t(ny * w + nx)] = 1;
                    queue.push_back({nx, ny});
                }
        }
        auto expectedMask = TMask::CreateCopy(*mask);
        TBitmap24 expectedPicture = working;
        std::size_t area = 0;
        TPhotoRect reached{w, h, -1, -1};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (in[size_t(y * w + x)]) {
                    expectedMask->FillSpan(x, x, y, static_cast<std::uint8_t>(layer));
                    expectedPicture.SetPixel(x, y, mark);
                    ++area;
                    reached = {std::min(reached.X1, x), std::min(reached.Y1, y), std::max(reached.X2, x), std::max(reached.Y2, y)};
                }

        const TBitmap24 original = working;
        auto byRows = TMask::CreateCopy(*mask);
        const TFillResult result = FillFromPixel(working, *mask, layers, static_cast<std::uint8_t>(layer), tolerance, sx, sy);
        ASSERT_EQ(result.Pixels, area);
        ASSERT_EQ(result.Reached, reached);
        ASSERT_EQ(MaskPicture(*mask), MaskPicture(*expectedMask));
        ASSERT_TRUE(working == expectedPicture);

        int asked = 0;
        const TFillRows rows = [&](std::int32_t y) -> const std::uint8_t* {
            ++asked;
            return original.ScanLine(y);
        };
        const TFillResult fromRows =
            FillFromRows(rows, w, h, *byRows, layers, static_cast<std::uint8_t>(layer), tolerance, sx, sy, workspace);
        ASSERT_EQ(fromRows.Pixels, area);
        ASSERT_EQ(fromRows.Spans, result.Spans);
        ASSERT_EQ(fromRows.Reached, reached);
        ASSERT_EQ(MaskPicture(*byRows), MaskPicture(*expectedMask));
        ASSERT_LE(asked, reached.Y2 - reached.Y1 + 3);  // each row once, and only rows next to the area
    }
    EXPECT_GT(workspace.HeldBytes(), 0u);
    workspace.Release();
    EXPECT_EQ(workspace.HeldBytes(), 0u);
}

// Both forms of the pass test give ColorDistance's answer for every pixel, on rows of random
// colours around the seed and the mark with random tolerances, long enough for wide vectors.
TEST(FloodFillTest, PassBytesOfBothFormsFollowTheColorDistance)
{
    std::mt19937 random(106);
    auto near = [&](int v) { return std::clamp(v + static_cast<int>(random() % 41) - 20, 0, 255); };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const TColor seed = static_cast<TColor>(random() & 0xFFFFFF), mark = static_cast<TColor>(random() & 0xFFFFFF);
        const int tolerance = round % 3 == 0 ? 255 : static_cast<int>(random() % 101);
        const int w = 1 + static_cast<int>(random() % 200);
        std::vector<std::uint8_t> row(3 * static_cast<std::size_t>(w));
        for (int x = 0; x < w; ++x) {
            const TColor around = random() % 2 ? seed : mark;
            row[3 * x] = static_cast<std::uint8_t>(near(BlueOf(around)));
            row[3 * x + 1] = static_cast<std::uint8_t>(near(GreenOf(around)));
            row[3 * x + 2] = static_cast<std::uint8_t>(near(RedOf(around)));
        }
        std::vector<std::uint8_t> expected(static_cast<std::size_t>(w));
        for (int x = 0; x < w; ++x) {
            const TColor c = Rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            expected[size_t(x)] = ColorDistance(c, seed) < tolerance && ColorDistance(c, mark) > 5;
        }
        for (const bool wide : {false, true}) {
            std::vector<std::uint8_t> pass(static_cast<std::size_t>(w), 7);
            PassBytesOfRow(row.data(), pass.data(), w, seed, mark, tolerance, wide);
            ASSERT_EQ(pass, expected) << (wide ? "wide" : "tables");
        }
    }
    if (!WidePassBytesAvailable()) GTEST_SKIP() << "no wide vectors here: the tables were checked twice";
}
