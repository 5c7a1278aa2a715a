#include <gtest/gtest.h>

#include "editor/layer_pick.h"
#include "editor/wall_color.h"
#include "mask_picture.h"
#include "platform/plain/color.h"

TEST(WallColorTest, AveragesThePixelsOfTheSquareInsideThePhotograph)
{
    // 30 x 25 photograph: red = x, green = y, blue = 200 except one bright column.
    TBitmap24 photo(30, 25);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 30; ++x) photo.SetPixel(x, y, Rgb(x, y, x == 29 ? 255 : 200));
    struct Case {
        const char* name;
        int x, y;
        float zoom;
        std::optional<TColor> expected;
    } cases[] = {
        // 11 x 11 pixels (0..10): the mean of 0..10 is 5 in both directions.
        {"corner at zoom 1", 0, 0, 1.0f, Rgb(5, 5, 200)},
        // 21 x 21 pixels from (5, 2): 15 and 12 exactly.
        {"inside at zoom 1", 15, 12, 1.0f, Rgb(15, 12, 200)},
        // Rows 5..24 of the 25: the mean 14.5 drops to 14.
        {"bottom edge at zoom 1", 15, 15, 1.0f, Rgb(15, 14, 200)},
        // h 5: columns 24..29, the remainder dropped: red (24+...+29)/6 = 26.5 -> 26; blue
        // (5 * 200 + 255) / 6 = 209.1 -> 209.
        {"right edge at zoom 2", 29, 12, 2.0f, Rgb(26, 12, 209)},
        {"h 2 at zoom 4", 10, 10, 4.0f, Rgb(10, 10, 200)},
        // h 40 covers the whole photograph: (0+..+29)/30 = 14.5 -> 14, (29*200+255)/30 = 201.8.
        {"h 40 at zoom 0.25", 3, 3, 0.25f, Rgb(14, 12, 201)},
        {"wholly outside: nothing", -20, 5, 1.0f, std::nullopt},
        {"just outside the reach below", 5, 35, 1.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MeasureWallColor(photo, c.x, c.y, c.zoom), c.expected);
    }
    EXPECT_EQ(MeasureWallColor(TBitmap24{}, 0, 0, 1.0f), std::nullopt);
}

TEST(WallColorTest, HalfSideByZoom)
{
    const std::pair<float, int> cases[] = {{0.25f, 40}, {0.5f, 20}, {1.0f, 10}, {2.0f, 5}, {4.0f, 2}};
    for (auto [zoom, h] : cases) EXPECT_EQ(WallColorHalfSide(zoom), h) << zoom;
}

TEST(LayerPickTest, ChoosesTheLayerUnderThePixelAndFollowsParentNames)
{
    auto layer = [](const char* name, const char* parent = "", bool sub = false) {
        TLayer l;
        l.Name = name;
        l.ParentName = parent;
        l.Subordinate = sub;
        return l;
    };
    struct Case {
        const char* name;
        TLayerList layers;
        int x;  // the mask's row 0 is ".12345"
        int expected;
    } cases[] = {
        {"Originál: nothing", {layer("O"), layer("A")}, 0, -1},
        {"outside the picture: nothing", {layer("O"), layer("A")}, 9, -1},
        {"a layer the list does not hold: nothing", {layer("O"), layer("A")}, 3, -1},
        {"a plain layer", {layer("O"), layer("A"), layer("B")}, 2, 2},
        {"a sub-layer picks its parent", {layer("O"), layer("A"), layer("B", "A", true)}, 2, 1},
        {"no layer of that name: the sub-layer itself", {layer("O"), layer("A"), layer("B", "X", true)}, 2, 2},
        {"a parent name kept without the flag is not followed", {layer("O"), layer("A"), layer("B", "A")}, 2, 2},
        // B's parent A lies above it; A's own parent C lies further down, so the one scan hands on.
        {"chained further down the list", {layer("O"), layer("A", "C", true), layer("B", "A", true), layer("C")}, 2, 3},
        // A's parent C lies above A: the scan has passed it when A becomes the choice.
        {"a parent above the choice is not reached", {layer("O"), layer("C"), layer("A", "C", true), layer("B", "A", true)}, 3, 2},
        {"a parent named like Originál picks it", {layer("O"), layer("B", "O", true)}, 1, 0},
    };
    const auto mask = MaskFromPicture({".12345"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PickedLayer(*mask, c.layers, c.x, 0), c.expected);
    }
}
