#include "editor/recolor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/pixel_loops.h"
#include "platform/plain/color.h"

namespace {

TLayer Shade(TColor paint, TColor wall)
{
    TLayer layer;
    layer.PaintColor = paint;
    layer.RealColor = wall;
    return layer;
}

struct TRecolorCase {
    const char* name;
    TColor pixel, wall, paint, expected;
};

void PrintTo(const TRecolorCase& c, std::ostream* os) { *os << c.name; }

// Expected values worked out by hand from Lp = 0.2R + 0.6G + 0.1B (single precision), the
// wall's Lw likewise, f = Lp / Lw rounded to single precision, each channel Round(p * f) half to
// even, then clamped.
const TRecolorCase RecolorCases[] = {
    // Lw = 229.5 and Lp = 229.5: f = 1, the shade itself.
    {"white_pixel_on_white_wall_keeps_shade", Rgb(255, 255, 255), Rgb(255, 255, 255),
     Rgb(0x56, 0x34, 0x12), Rgb(0x56, 0x34, 0x12)},
    // Lp = 115.2, f = 0.50196075: 100.39, 50.196, 5.0196.
    {"mid_grey_on_white_wall_about_half", Rgb(128, 128, 128), Rgb(255, 255, 255), Rgb(200, 100, 10),
     Rgb(100, 50, 5)},
    // A black wall doubles the shade whatever the pixel; blue 400 stops at 255.
    {"black_wall_doubles", Rgb(10, 20, 30), 0, Rgb(100, 20, 200), Rgb(200, 40, 255)},
    {"black_wall_black_pixel_doubles", 0, 0, Rgb(100, 20, 200), Rgb(200, 40, 255)},
    // Lw = 0.1 is the smallest brightness above zero and is not a black wall: f = 1.
    {"dimmest_wall_is_not_black", Rgb(0, 0, 1), Rgb(0, 0, 1), Rgb(7, 8, 9), Rgb(7, 8, 9)},
    // Lp = 45 on Lw = 90: f = 0.5 exactly, so 50.5, 1.5 and 127.5 go to the even neighbour.
    {"halves_round_to_even", Rgb(0, 75, 0), Rgb(100, 100, 100), Rgb(101, 3, 255), Rgb(50, 2, 128)},
    // f = 2.55 held in single precision is 2.5499999523: 90 * f = 229.49999 gives 229, not 230.
    {"bright_pixel_on_darker_wall_scales_up_and_clamps", Rgb(255, 255, 255), Rgb(100, 100, 100),
     Rgb(90, 40, 200), Rgb(229, 102, 255)},
    // The weights sum to 0.9: pure blue 255 is Lp 25.5, f = 1/9 of white.
    {"weights_are_point_two_point_six_point_one", Rgb(0, 0, 255), Rgb(255, 255, 255),
     Rgb(255, 255, 255), Rgb(28, 28, 28)},
    {"no_shade_keeps_the_pixel", Rgb(12, 34, 56), Rgb(255, 255, 255), -1, Rgb(12, 34, 56)},
};

class RecolorPixelTest : public testing::TestWithParam<TRecolorCase> {};

TEST_P(RecolorPixelTest, GivesHandComputedColor)
{
    const TRecolorCase& c = GetParam();
    EXPECT_EQ(RecolorPixel(c.pixel, Shade(c.paint, c.wall)), c.expected);

    // The index form reads the record of that layer.
    TLayerList layers(3);
    layers[2] = Shade(c.paint, c.wall);
    EXPECT_EQ(RecolorPixel(c.pixel, 2, layers), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecolorPixelTest, testing::ValuesIn(RecolorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Brightness, WhiteIsTwoHundredTwentyNinePointFive)
{
    EXPECT_EQ(Brightness(Rgb(255, 255, 255)), 229.5f);
    EXPECT_EQ(Brightness(Rgb(128, 128, 128)), 115.2f);
    EXPECT_EQ(Brightness(Rgb(0, 0, 1)), 0.1f);
}

// The table stands for RecolorPixel in the renderer: prove it equal over every colour for a
// spread of shades and walls. Apply runs the redraw's in-place loop, so its block and tail
// paths are proved with it. This is a correctness proof and takes a few seconds.
struct TTableCase {
    const char* name;
    TColor paint, wall;
};

void PrintTo(const TTableCase& c, std::ostream* os) { *os << c.name; }

const TTableCase TableCases[] = {
    {"white_wall", Rgb(180, 90, 40), Rgb(255, 255, 255)},
    {"black_wall", Rgb(30, 140, 220), 0},
    {"grey_wall", Rgb(200, 200, 10), Rgb(128, 128, 128)},
    {"dark_wall", Rgb(77, 5, 160), Rgb(12, 9, 20)},
    {"channels_zero_and_full", Rgb(0, 255, 0), Rgb(208, 208, 208)},
};

class RecolorTableTest : public testing::TestWithParam<TTableCase> {};

TEST_P(RecolorTableTest, EqualsRecolorPixelForEveryColor)
{
    const TLayer layer = Shade(GetParam().paint, GetParam().wall);
    TRecolorTable table;
    table.Build(layer);
    std::vector<std::uint8_t> line(3 * 256);
    int mismatches = 0;
    for (int r = 0; r < 256; ++r) {
        for (int g = 0; g < 256; ++g) {
            for (int b = 0; b < 256; ++b) {
                line[3 * b] = static_cast<std::uint8_t>(b);
                line[3 * b + 1] = static_cast<std::uint8_t>(g);
                line[3 * b + 2] = static_cast<std::uint8_t>(r);
            }
            PixelLoops::RecolorInPlace(line.data(), 256, table);
            for (int b = 0; b < 256; ++b) {
                const TColor want = RecolorPixel(Rgb(r, g, b), layer);
                const TColor got = Rgb(line[3 * b + 2], line[3 * b + 1], line[3 * b]);
                const std::uint32_t entry = table.Word(static_cast<std::uint32_t>(2 * r + 6 * g + b));
                const TColor lookup = Rgb((entry >> 16) & 0xFF, (entry >> 8) & 0xFF, entry & 0xFF);
                if ((lookup != want || got != want) && ++mismatches <= 5)
                    ADD_FAILURE() << "colour " << r << "," << g << "," << b << ": want " << want
                                  << ", lookup " << lookup << ", apply " << got;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Shades, RecolorTableTest, testing::ValuesIn(TableCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
