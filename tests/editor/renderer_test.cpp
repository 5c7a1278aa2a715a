#include "editor/renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/plain/color.h"
#include "editor/recolor.h"

namespace {

// What an untouched display pixel holds.
constexpr TColor Untouched = Rgb(1, 2, 3);

// Every photograph pixel of the small fixtures differs from the others and from Untouched.
TColor PhotoColor(int x, int y)
{
    return Rgb((10 + 15 * x) & 0xFF, (10 + 37 * y) & 0xFF, (50 + 3 * x + 5 * y) & 0xFF);
}

TLayer Original()
{
    TLayer layer;
    InitDefaultLayer(layer);
    return layer;
}

// A layer that the colour view recolours.
TLayer Painted(const std::string& name, TColor paint, TColor wall = Rgb(200, 190, 180))
{
    TLayer layer;
    layer.Name = name;
    layer.PaintColor = paint;
    layer.RealColor = wall;
    layer.MaskColor = Rgb(250, 0, 120);
    layer.Selected = false;
    layer.Hidden = false;
    return layer;
}

// Runs of equal owner, left to right, for every row.
std::vector<TMaskRow> RowsOf(int w, int h, const std::function<int(int, int)>& owner)
{
    std::vector<TMaskRow> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto layer = static_cast<std::uint8_t>(owner(x, y));
            TMaskRow& row = rows[static_cast<std::size_t>(y)];
            if (x > 0 && row.back().Layer == layer)
                row.back().EndX = x;
            else
                row.push_back(TMaskRun{layer, x, x});
        }
    }
    return rows;
}

struct TScene {
    TBitmap24 Photo;
    std::unique_ptr<TMask> Mask;
    TLayerList Layers{Original()};
    float Zoom = 1.0f;
    bool MaskView = false;
    TRecolorTables* Tables = nullptr;  // kept between renders when set
    TBitmap24 Display;

    TScene(int w, int h) : Photo(w, h), Mask(TMask::CreateBlank(w, h))
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                Photo.SetPixel(x, y, static_cast<std::uint32_t>(PhotoColor(x, y)));
    }

    void Own(const std::function<int(int, int)>& owner)
    {
        Mask->Rows = RowsOf(Mask->Width, Mask->Height, owner);
    }

    // A display picture of the zoomed size, every pixel Untouched.
    void ClearDisplay()
    {
        Display.SetSize(ZoomedSize(Photo.Width(), Zoom), ZoomedSize(Photo.Height(), Zoom));
        for (int y = 0; y < Display.Height(); ++y)
            for (int x = 0; x < Display.Width(); ++x) Display.SetPixel(x, y, Untouched);
    }

    void Render(int x1 = 0, int y1 = 0, int x2 = 10000, int y2 = 10000, bool redraw = true)
    {
        if (Display.Empty()) ClearDisplay();
        RenderRegion(TRenderSource{Photo, *Mask, Layers, Zoom, MaskView, Tables}, Display, x1, y1,
                     x2, y2, redraw);
    }

    TColor Shown(int x, int y) const { return static_cast<TColor>(Display.Pixel(x, y)); }
    TColor Recolored(TColor c, int layer) const
    {
        return RecolorPixel(c, Layers[static_cast<std::size_t>(layer)]);
    }
};

// ---- The region

struct TRegionCase {
    const char* name;
    float zoom;
    int x1, y1, x2, y2;
    bool draws;
    int fromX, fromY, toX, toY;  // photograph pixels expected drawn, inclusive
};

void PrintTo(const TRegionCase& c, std::ostream* os) { *os << c.name; }

const TRegionCase RegionCases[] = {
    {"whole_picture", 1, 0, 0, 10000, 10000, true, 0, 0, 11, 2},
    {"left_of_and_above_the_picture_draws_pixel_0_0", 1, -50, -50, -10, -10, true, 0, 0, 0, 0},
    {"x1_beyond_x2_after_clamping_draws_nothing", 1, 10, 0, 5, 99, false, 0, 0, 0, 0},
    {"corners_are_not_exchanged", 1, 5, 2, 3, 0, false, 0, 0, 0, 0},
    {"partial_region", 1, 2, 1, 4, 1, true, 2, 1, 4, 1},
    {"each_bound_clamped_by_itself", 1, -7, 2, 30, 40, true, 0, 2, 11, 2},
    {"partial_region_at_zoom_2", 2, 3, 0, 5, 1, true, 3, 0, 5, 1},
    {"partial_region_at_zoom_4", 4, 10, 1, 11, 2, true, 10, 1, 11, 2},
};

class RegionTest : public testing::TestWithParam<TRegionCase> {};

// Every pixel belongs to a recoloured layer, so a drawn pixel is the recoloured photograph and
// everything outside the region keeps what the display held.
TEST_P(RegionTest, DrawsExactlyTheClampedRegion)
{
    const TRegionCase& c = GetParam();
    TScene scene(12, 3);
    scene.Zoom = c.zoom;
    scene.Layers.push_back(Painted("wall", Rgb(40, 160, 90)));
    scene.Own([](int, int) { return 1; });
    scene.Render(c.x1, c.y1, c.x2, c.y2);

    const int s = static_cast<int>(c.zoom);
    for (int y = 0; y < scene.Display.Height(); ++y) {
        for (int x = 0; x < scene.Display.Width(); ++x) {
            const int px = x / s, py = y / s;
            const bool inside =
                c.draws && px >= c.fromX && px <= c.toX && py >= c.fromY && py <= c.toY;
            const TColor want = inside ? scene.Recolored(PhotoColor(px, py), 1) : Untouched;
            ASSERT_EQ(scene.Shown(x, y), want) << "display pixel " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RegionTest, testing::ValuesIn(RegionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Which layers are drawn, and how

enum class TShown { Photo, Recolored, MaskFill };

struct TFlagsCase {
    const char* name;
    bool maskView, selected, hidden;
    TColor paint;
    TShown expected;
};

void PrintTo(const TFlagsCase& c, std::ostream* os) { *os << c.name; }

const TFlagsCase FlagsCases[] = {
    {"colour_view_ignores_selected", false, true, false, Rgb(90, 60, 30), TShown::Recolored},
    {"colour_view_unselected_recolours", false, false, false, Rgb(90, 60, 30), TShown::Recolored},
    {"colour_view_hidden_is_bare", false, false, true, Rgb(90, 60, 30), TShown::Photo},
    {"colour_view_without_shade_is_bare", false, false, false, -1, TShown::Photo},
    {"mask_view_selected_is_filled", true, true, false, Rgb(90, 60, 30), TShown::MaskFill},
    {"mask_view_unselected_recolours", true, false, false, Rgb(90, 60, 30), TShown::Recolored},
    {"mask_view_hidden_selected_is_still_filled", true, true, true, Rgb(90, 60, 30),
     TShown::MaskFill},
    {"mask_view_hidden_unselected_is_bare", true, false, true, Rgb(90, 60, 30), TShown::Photo},
    {"mask_view_selected_without_shade_is_filled", true, true, false, -1, TShown::MaskFill},
};

class LayerFlagsTest : public testing::TestWithParam<TFlagsCase> {};

TEST_P(LayerFlagsTest, DrawsTheLayerAsItsFlagsSay)
{
    const TFlagsCase& c = GetParam();
    for (const float zoom : {1.0f, 2.0f, 0.5f}) {
        TScene scene(8, 4);
        scene.Zoom = zoom;
        scene.MaskView = c.maskView;
        TLayer layer = Painted("wall", c.paint);
        layer.Selected = c.selected;
        layer.Hidden = c.hidden;
        scene.Layers.push_back(layer);
        // Columns 2..5 belong to the layer; "Originál" is never drawn over.
        scene.Own([](int x, int) { return x >= 2 && x <= 5 ? 1 : 0; });
        scene.Render();

        for (int y = 0; y < scene.Display.Height(); ++y) {
            for (int x = 0; x < scene.Display.Width(); ++x) {
                // At zoom 0.5 display pixel x shows photograph pixel 2x and takes the layer of
                // pixel 2x + 1; columns 2..5 give display pixels 1 and 2 in both views.
                const int px = zoom < 1 ? 2 * x : x / static_cast<int>(zoom);
                const int py = zoom < 1 ? 2 * y : y / static_cast<int>(zoom);
                const bool owned = px >= 2 && px <= 5;
                const TColor photo = PhotoColor(px, py);
                TColor want = photo;
                if (owned && c.expected == TShown::Recolored) want = scene.Recolored(photo, 1);
                if (owned && c.expected == TShown::MaskFill) want = layer.MaskColor;
                ASSERT_EQ(scene.Shown(x, y), want) << "zoom " << zoom << " pixel " << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerFlagsTest, testing::ValuesIn(FlagsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Sub-layers

struct TParentCase {
    const char* name;
    bool maskView, selected, hidden;
};

void PrintTo(const TParentCase& c, std::ostream* os) { *os << c.name; }

const TParentCase ParentCases[] = {
    {"recoloured_with_the_parents_shade", false, false, false},
    {"filled_when_the_parent_is_selected", true, true, false},
    {"bare_when_the_parent_is_hidden", false, false, true},
    {"filled_when_the_hidden_parent_is_selected", true, true, true},
};

class SubLayerTest : public testing::TestWithParam<TParentCase> {};

// The sub-layer's own record says the opposite of its parent's in every flag and colour; its
// pixels must still come out exactly as if the parent owned them.
TEST_P(SubLayerTest, IsDrawnExactlyLikeItsParent)
{
    const TParentCase& c = GetParam();
    auto render = [&](int owner) {
        TScene scene(40, 3);  // wide enough for the renderer's block loops
        scene.MaskView = c.maskView;
        TLayer decoy = Painted("Wall", Rgb(10, 220, 10), Rgb(90, 90, 90));
        TLayer parent = Painted("Wall", Rgb(200, 40, 90), Rgb(170, 160, 150));
        parent.Selected = c.selected;
        parent.Hidden = c.hidden;
        parent.MaskColor = Rgb(0, 120, 255);
        TLayer sub = Painted("Plinth", Rgb(5, 5, 250), Rgb(20, 20, 20));
        sub.Selected = !c.selected;
        sub.Hidden = !c.hidden;
        sub.MaskColor = Rgb(255, 255, 0);
        sub.Subordinate = true;
        sub.ParentName = "Wall";
        scene.Layers.insert(scene.Layers.end(), {decoy, parent, sub});
        scene.Own([owner](int x, int) { return x >= 3 && x <= 35 ? owner : 0; });
        scene.Render();
        return scene.Display;
    };
    const TBitmap24 byParent = render(2);
    EXPECT_TRUE(render(3) == byParent);
    // The earlier layer of the same name draws differently, so the parent is the later one.
    EXPECT_FALSE(render(1) == byParent);
}

INSTANTIATE_TEST_SUITE_P(Cases, SubLayerTest, testing::ValuesIn(ParentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Zoom

// Layer 1 (recoloured) owns photograph pixel (1, 0), layer 2 (filled in the mask view) owns
// (2, 1): at zoom 2 and 4 each becomes a whole s x s block.
TEST(RenderRegionZoom, WholeZoomDrawsBlocks)
{
    for (const int s : {2, 4}) {
        TScene scene(3, 2);
        scene.Zoom = static_cast<float>(s);
        scene.MaskView = true;
        scene.Layers.push_back(Painted("wall", Rgb(30, 90, 200)));
        TLayer door = Painted("door", Rgb(1, 1, 1));
        door.Selected = true;
        door.MaskColor = Rgb(9, 99, 199);
        scene.Layers.push_back(door);
        scene.Own([](int x, int y) { return x == 1 && y == 0 ? 1 : (x == 2 && y == 1 ? 2 : 0); });
        scene.Render();

        ASSERT_EQ(scene.Display.Width(), 3 * s);
        for (int y = 0; y < 2 * s; ++y) {
            for (int x = 0; x < 3 * s; ++x) {
                const int px = x / s, py = y / s;
                TColor want = PhotoColor(px, py);
                if (px == 1 && py == 0) want = scene.Recolored(want, 1);
                if (px == 2 && py == 1) want = door.MaskColor;
                ASSERT_EQ(scene.Shown(x, y), want) << "zoom " << s << " pixel " << x << "," << y;
            }
        }
    }
}

struct TSamplingCase {
    const char* name;
    float zoom;
    int width, height;
    std::function<bool(int)> ownedColumn;  // photograph columns of the recoloured layer
    bool recolored;                        // what every display pixel shows
};

void PrintTo(const TSamplingCase& c, std::ostream* os) { *os << c.name; }

// Display pixel c shows photograph pixel c * s but is recoloured by the layer owning pixel
// (c + 1) * s - 1, the last one its range covers.
const TSamplingCase SamplingCases[] = {
    {"half_recoloured_by_the_odd_column", 0.5f, 8, 4, [](int x) { return x % 2 == 1; }, true},
    {"half_not_by_the_even_column_it_shows", 0.5f, 8, 4, [](int x) { return x % 2 == 0; }, false},
    {"quarter_recoloured_by_column_4c_plus_3", 0.25f, 16, 8, [](int x) { return x % 4 == 3; },
     true},
    {"quarter_not_by_columns_4c_to_4c_plus_2", 0.25f, 16, 8, [](int x) { return x % 4 != 3; },
     false},
};

class SamplingTest : public testing::TestWithParam<TSamplingCase> {};

TEST_P(SamplingTest, ShowsPixelCsRecoloredByTheLastColumnOfItsRange)
{
    const TSamplingCase& c = GetParam();
    TScene scene(c.width, c.height);
    scene.Zoom = c.zoom;
    scene.Layers.push_back(Painted("wall", Rgb(250, 120, 0)));
    scene.Own([&](int x, int) { return c.ownedColumn(x) ? 1 : 0; });
    scene.Render();

    const int s = static_cast<int>(1 / c.zoom);
    ASSERT_EQ(scene.Display.Width(), c.width / s);
    for (int y = 0; y < scene.Display.Height(); ++y) {
        for (int x = 0; x < scene.Display.Width(); ++x) {
            const TColor photo = PhotoColor(s * x, s * y);
            ASSERT_EQ(scene.Shown(x, y), c.recolored ? scene.Recolored(photo, 1) : photo)
                << "display pixel " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SamplingTest, testing::ValuesIn(SamplingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In the mask view at zoom 0.5 the fill rounds its bounds half to even while the recolouring
// truncates them. Layer 1 is filled, layer 2 recoloured; one photograph row of runs.
struct TBoundsCase {
    const char* name;
    int width;
    std::vector<TMaskRun> runs;
    std::vector<std::string>
        expected;  // per display pixel: "photo", "fill", "recolor", "recolor-fill"
};

void PrintTo(const TBoundsCase& c, std::ostream* os) { *os << c.name; }

const TBoundsCase BoundsCases[] = {
    // Runs at columns 1, 3, 5, 7 fill Round(0.5)..0, Round(1.5)..1, Round(2.5)..2, Round(3.5)..3.
    {"one_pixel_fills_round_half_to_even",
     8,
     {{0, 0, 0}, {1, 1, 1}, {0, 2, 2}, {1, 3, 3}, {0, 4, 4}, {1, 5, 5}, {0, 6, 6}, {1, 7, 7}},
     {"fill", "photo", "fill", "photo"}},
    // Fill 0..2 covers display 0..1 (Round(1.5) = 2); recolouring 3..3 covers display 1.
    {"filled_column_recoloured_from_the_fill", 4, {{1, 0, 2}, {2, 3, 3}}, {"fill", "recolor-fill"}},
    // Recolouring 0..2 covers display 0 only (Trunc(1.5) = 1); fill 3..3 covers nothing.
    {"column_between_left_as_photograph", 4, {{2, 0, 2}, {1, 3, 3}}, {"recolor", "photo"}},
};

class FillBoundsTest : public testing::TestWithParam<TBoundsCase> {};

TEST_P(FillBoundsTest, FillRoundsAndRecoloringTruncates)
{
    const TBoundsCase& c = GetParam();
    TScene scene(c.width, 2);
    scene.Zoom = 0.5f;
    scene.MaskView = true;
    TLayer fill = Painted("fill", Rgb(7, 7, 7));
    fill.Selected = true;
    fill.MaskColor = Rgb(240, 30, 60);
    scene.Layers.push_back(fill);
    scene.Layers.push_back(Painted("paint", Rgb(20, 200, 120)));
    scene.Mask->Rows = {c.runs, c.runs};
    scene.Render();

    ASSERT_EQ(scene.Display.Width(), static_cast<int>(c.expected.size()));
    for (int x = 0; x < scene.Display.Width(); ++x) {
        const TColor photo = PhotoColor(2 * x, 0);
        const std::string& kind = c.expected[static_cast<std::size_t>(x)];
        const TColor want = kind == "fill"           ? fill.MaskColor
                            : kind == "recolor"      ? scene.Recolored(photo, 2)
                            : kind == "recolor-fill" ? scene.Recolored(fill.MaskColor, 2)
                                                     : photo;
        EXPECT_EQ(scene.Shown(x, 0), want) << "display pixel " << x << " (" << kind << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FillBoundsTest, testing::ValuesIn(BoundsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The column and row that Round adds below zoom 1

struct TDrawn {
    int x, y;    // display pixel
    int px, py;  // the photograph pixel it shows
};

struct TEdgeCase {
    const char* name;
    int width, height;
    float zoom;
    int x1, y1, x2, y2;
    std::vector<TDrawn> drawn;  // every other display pixel stays untouched
};

void PrintTo(const TEdgeCase& c, std::ostream* os) { *os << c.name; }

const TEdgeCase EdgeCases[] = {
    {"half_of_7_by_3", 7, 3, 0.5f, 0, 0, 10000, 10000,
     {{0, 0, 0, 0}, {1, 0, 2, 0}, {2, 0, 4, 0}, {3, 0, 6, 0},
      {0, 1, 0, 2}, {1, 1, 2, 2}, {2, 1, 4, 2}, {3, 1, 6, 2}}},
    {"quarter_of_7_by_3", 7, 3, 0.25f, 0, 0, 10000, 10000, {{0, 0, 0, 0}, {1, 0, 4, 0}}},
    {"quarter_of_6_by_6", 6, 6, 0.25f, 0, 0, 10000, 10000,
     {{0, 0, 0, 0}, {1, 0, 4, 0}, {0, 1, 0, 4}, {1, 1, 4, 4}}},
    {"region_short_of_the_edges_leaves_them", 7, 3, 0.5f, 0, 0, 3, 1, {{0, 0, 0, 0}, {1, 0, 2, 0}}},
    {"last_pixel_alone_draws_the_corner", 7, 3, 0.5f, 6, 2, 6, 2, {{3, 1, 6, 2}}},
};

class EdgeFillTest : public testing::TestWithParam<TEdgeCase> {};

TEST_P(EdgeFillTest, FillsTheLeftoverFromTheNearestPixel)
{
    const TEdgeCase& c = GetParam();
    TScene scene(c.width, c.height);
    scene.Zoom = c.zoom;
    scene.Render(c.x1, c.y1, c.x2, c.y2);

    std::vector<TColor> want(
        static_cast<std::size_t>(scene.Display.Width() * scene.Display.Height()), Untouched);
    for (const TDrawn& d : c.drawn)
        want[static_cast<std::size_t>(d.y * scene.Display.Width() + d.x)] = PhotoColor(d.px, d.py);
    for (int y = 0; y < scene.Display.Height(); ++y)
        for (int x = 0; x < scene.Display.Width(); ++x)
            EXPECT_EQ(scene.Shown(x, y),
                      want[static_cast<std::size_t>(y * scene.Display.Width() + x)])
                << "display pixel " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Cases, EdgeFillTest, testing::ValuesIn(EdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The leftover column and row show the plain photograph: the recolouring keeps its truncated
// range, while the rounded fill reaches the column (in the rows the overlay covers).
TEST(EdgeFill, OverlayKeepsItsOwnBounds)
{
    for (const bool maskView : {false, true}) {
        TScene scene(7, 3);
        scene.Zoom = 0.5f;
        scene.MaskView = maskView;
        TLayer wall = Painted("wall", Rgb(100, 30, 200));
        wall.Selected = maskView;
        scene.Layers.push_back(wall);
        scene.Own([](int, int) { return 1; });
        scene.Render();

        for (int x = 0; x < 4; ++x) {
            const TColor top = PhotoColor(std::min(2 * x, 6), 0);
            TColor want = top;
            if (maskView)
                want = wall.MaskColor;
            else if (x < 3)
                want = scene.Recolored(top, 1);
            EXPECT_EQ(scene.Shown(x, 0), want) << "mask view " << maskView << " column " << x;
            EXPECT_EQ(scene.Shown(x, 1), PhotoColor(std::min(2 * x, 6), 2)) << "last row " << x;
        }
    }
}

// ---- Tables kept between redraws

struct TCacheCase {
    const char* name;
    std::function<void(TLayerList&)> change;
};

void PrintTo(const TCacheCase& c, std::ostream* os) { *os << c.name; }

const TCacheCase CacheCases[] = {
    {"new_paint_colour", [](TLayerList& l) { l[1].PaintColor = Rgb(20, 200, 90); }},
    {"new_wall_colour", [](TLayerList& l) { l[1].RealColor = Rgb(60, 50, 40); }},
    // The table is the same for the same colours, whichever record holds them.
    {"other_layer_at_the_index", [](TLayerList& l) { std::swap(l[1], l[2]); }},
    {"name_only", [](TLayerList& l) { l[1].Name = "renamed"; }},
};

class TableCacheTest : public testing::TestWithParam<TCacheCase> {};

// A redraw with the tables kept from earlier redraws draws what a redraw building its own
// draws, before and after a layer's colours change, in both draw orders.
TEST_P(TableCacheTest, RedrawEqualsAFreshOne)
{
    for (const float zoom : {1.0f, 0.25f, 2.0f}) {
        TRecolorTables tables;
        TScene kept(60, 8), fresh(60, 8);
        for (TScene* scene : {&kept, &fresh}) {
            scene->Zoom = zoom;
            scene->Layers.push_back(Painted("wall", Rgb(230, 180, 20), Rgb(140, 140, 140)));
            scene->Layers.push_back(Painted("door", Rgb(10, 40, 220), Rgb(200, 90, 90)));
            scene->Own([](int x, int y) { return (x + y) / 7 % 3; });
        }
        kept.Tables = &tables;
        kept.Render();
        kept.Render(0, 2, 40, 5, false);  // a partial redraw over it uses them too
        fresh.Render();
        fresh.Render(0, 2, 40, 5, false);
        ASSERT_TRUE(kept.Display == fresh.Display) << zoom;

        GetParam().change(kept.Layers);
        GetParam().change(fresh.Layers);
        kept.Render();
        fresh.Display = TBitmap24();
        fresh.Render();
        EXPECT_TRUE(kept.Display == fresh.Display) << zoom;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TableCacheTest, testing::ValuesIn(CacheCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Drawing over what the display holds

TEST(RenderRegionRedraw, WithoutCopyRecolorsWhatTheDisplayHolds)
{
    for (const float zoom : {1.0f, 2.0f, 0.5f}) {
        TScene scene(40, 4);
        scene.Zoom = zoom;
        scene.Layers.push_back(Painted("wall", Rgb(230, 180, 20), Rgb(140, 140, 140)));
        scene.Own([](int x, int) { return x >= 4 && x < 30 ? 1 : 0; });

        // Nothing copied: layer pixels recolour the untouched colour, the rest stays.
        scene.Render(0, 0, 10000, 10000, false);
        const TColor once = scene.Recolored(Untouched, 1);
        for (int x = 0; x < scene.Display.Width(); ++x) {
            const int px = zoom < 1 ? 2 * x + 1 : x / static_cast<int>(zoom);
            EXPECT_EQ(scene.Shown(x, 0), px >= 4 && px < 30 ? once : Untouched) << zoom << " " << x;
        }

        // A redraw copies first, so it never compounds; without the copy it does.
        scene.Render();
        const TBitmap24 redrawn = scene.Display;
        scene.Render();
        EXPECT_TRUE(scene.Display == redrawn) << zoom;
        scene.Render(0, 0, 10000, 10000, false);
        for (int x = 0; x < scene.Display.Width(); ++x) {
            const TColor shown = static_cast<TColor>(redrawn.Pixel(x, 1));
            const int px = zoom < 1 ? 2 * x + 1 : x / static_cast<int>(zoom);
            EXPECT_EQ(scene.Shown(x, 1), px >= 4 && px < 30 ? scene.Recolored(shown, 1) : shown)
                << zoom << " " << x;
        }
    }
}

// ---- Damaged input and bitmaps of the wrong size

TEST(RenderRegionGuards, EmptyInputsOrZoomDrawNothing)
{
    struct TCase {
        const char* name;
        std::function<void(TScene&)> damage;
    };
    const TCase cases[] = {
        {"empty_photograph", [](TScene& s) { s.Photo.SetSize(0, 0); }},
        {"mask_without_width", [](TScene& s) { s.Mask->Width = 0; }},
        {"mask_without_height", [](TScene& s) { s.Mask->Height = 0; }},
        {"zoom_zero", [](TScene& s) { s.Zoom = 0; }},
        {"zoom_not_a_number", [](TScene& s) { s.Zoom = std::numeric_limits<float>::quiet_NaN(); }},
        {"zoom_negative", [](TScene& s) { s.Zoom = -1; }},
    };
    for (const TCase& c : cases) {
        TScene scene(6, 4);
        scene.Layers.push_back(Painted("wall", Rgb(1, 2, 200)));
        scene.Own([](int, int) { return 1; });
        scene.ClearDisplay();
        const TBitmap24 before = scene.Display;
        c.damage(scene);
        scene.Render();
        EXPECT_TRUE(scene.Display == before) << c.name;
    }
    TScene scene(6, 4);
    TBitmap24 empty;
    RenderRegion(TRenderSource{scene.Photo, *scene.Mask, scene.Layers, 1.0f, false}, empty, 0, 0,
                 10000, 10000);
    EXPECT_TRUE(empty.Empty());
}

// Runs name their layer in one byte; a longer list is damaged, but its first 256 records draw.
TEST(RenderRegionGuards, LayerListLongerThanARunCanName)
{
    TScene scene(20, 2);
    scene.Layers.resize(300, Painted("x", Rgb(5, 5, 5)));
    scene.Layers[255] = Painted("last", Rgb(240, 100, 10));
    scene.Own([](int x, int) { return x < 10 ? 255 : 0; });
    scene.Render();
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(scene.Shown(x, 1),
                  x < 10 ? scene.Recolored(PhotoColor(x, 1), 255) : PhotoColor(x, 1));
}

TEST(RenderRegionGuards, BitmapsOfTheWrongSizeAreClipped)
{
    for (const float zoom : {1.0f, 2.0f, 0.5f}) {
        TScene reference(24, 6);
        reference.Zoom = zoom;
        reference.MaskView = true;
        reference.Layers.push_back(Painted("wall", Rgb(200, 10, 10)));
        TLayer door = Painted("door", 0);
        door.Selected = true;
        reference.Layers.push_back(door);
        reference.Own([](int x, int y) { return (x + y) % 5 == 0 ? 2 : (x > 3 ? 1 : 0); });
        reference.Render();
        const int w = reference.Display.Width(), h = reference.Display.Height();

        // A larger display: what lies beyond the picture stays untouched.
        TScene larger(24, 6);
        larger.Zoom = zoom;
        larger.MaskView = true;
        larger.Layers = reference.Layers;
        larger.Mask->Rows = reference.Mask->Rows;
        larger.Display.SetSize(w + 5, h + 3);
        for (int y = 0; y < h + 3; ++y)
            for (int x = 0; x < w + 5; ++x) larger.Display.SetPixel(x, y, Untouched);
        larger.Render();
        for (int y = 0; y < h + 3; ++y)
            for (int x = 0; x < w + 5; ++x)
                ASSERT_EQ(larger.Shown(x, y), x < w && y < h ? reference.Shown(x, y) : Untouched)
                    << zoom << " larger " << x << "," << y;

        // A smaller display: the rows it has above its last match; its last row collects the
        // overlay of the rows it lacks.
        TScene smaller(24, 6);
        smaller.Zoom = zoom;
        smaller.MaskView = true;
        smaller.Layers = reference.Layers;
        smaller.Mask->Rows = reference.Mask->Rows;
        smaller.Display.SetSize(w / 2, h / 2);
        smaller.Render();
        for (int y = 0; y + 1 < h / 2; ++y)
            for (int x = 0; x < w / 2; ++x)
                ASSERT_EQ(smaller.Shown(x, y), reference.Shown(x, y))
                    << zoom << " smaller " << x << "," << y;

        // A smaller photograph: the pixels it has are drawn as usual.
        TScene narrow(24, 6);
        narrow.Zoom = zoom;
        narrow.MaskView = true;
        narrow.Layers = reference.Layers;
        narrow.Mask->Rows = reference.Mask->Rows;
        narrow.ClearDisplay();
        narrow.Photo.SetSize(10, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 10; ++x)
                narrow.Photo.SetPixel(x, y, static_cast<std::uint32_t>(PhotoColor(x, y)));
        narrow.Render();
        const int ws = ZoomedSize(10, zoom) - 1, hs = ZoomedSize(3, zoom) - 1;
        for (int y = 0; y < hs; ++y)
            for (int x = 0; x < ws; ++x)
                ASSERT_EQ(narrow.Shown(x, y), reference.Shown(x, y))
                    << zoom << " narrow photo " << x << "," << y;
    }
}

// ---- Against a plain reading of the rules

// The redraw as the rules read, one pixel at a time: copy every row, then draw every run over
// what the display holds, with RecolorPixel itself. Slow and obvious.
void ReferenceRender(const TRenderSource& src, TBitmap24& display, int x1, int y1, int x2, int y2,
                     bool redraw)
{
    const TMask& mask = src.Mask;
    const int w = mask.Width, h = mask.Height;
    if (w <= 0 || h <= 0) return;
    x1 = std::min(std::max(x1, 0), w - 1);
    x2 = std::min(std::max(x2, 0), w - 1);
    y1 = std::min(std::max(y1, 0), h - 1);
    y2 = std::min(std::max(y2, 0), h - 1);
    if (x1 > x2 || y1 > y2) return;

    const long double z = src.ZoomFactor;
    auto trunc = [z](long v) { return static_cast<long>(std::trunc(v * z)); };
    auto round = [z](long v) { return static_cast<long>(std::nearbyint(v * z)); };
    auto sourceOf = [z](long r) { return static_cast<long>(std::trunc(r / z)); };
    const long s = z >= 1 ? static_cast<long>(z) : static_cast<long>(1 / z);
    auto put = [&](long x, long y, TColor c) {
        ASSERT_TRUE(x >= 0 && x < display.Width() && y >= 0 && y < display.Height())
            << "writes outside at " << x << "," << y;
        display.SetPixel(static_cast<int>(x), static_cast<int>(y), static_cast<std::uint32_t>(c));
    };
    auto photo = [&](long x, long y) {
        return static_cast<TColor>(src.Photo.Pixel(static_cast<int>(x), static_cast<int>(y)));
    };

    const long r0 = trunc(y1), r1 = trunc(y2 + 1) - 1;
    if (redraw) {
        if (z == 1) {
            for (long y = y1; y <= y2; ++y)
                for (long x = x1; x <= x2; ++x) put(x, y, photo(x, y));
        } else if (z > 1) {
            for (long r = r0; r <= r1; ++r)
                for (long x = x1; x <= x2; ++x)
                    for (long k = 0; k < s; ++k) put(x * s + k, r, photo(x, sourceOf(r)));
        } else {
            // Below zoom 1 the column and row that Round adds take the nearest pixel.
            const long c1 = x2 == w - 1 ? round(w) : trunc(x2 + 1);
            const long rEnd = y2 == h - 1 ? round(h) : r1 + 1;
            for (long r = r0; r < rEnd; ++r)
                for (long c = trunc(x1); c < c1; ++c)
                    put(c, r,
                        photo(std::min(c * s, long{w - 1}), std::min(sourceOf(r), long{h - 1})));
        }
    }

    // The effective layer, looked up by name for every run.
    auto effective = [&](std::size_t i) {
        const TLayer& layer = src.Layers[i];
        if (!layer.Subordinate) return i;
        for (std::size_t j = std::min<std::size_t>(src.Layers.size(), 256); j-- > 0;)
            if (src.Layers[j].Name == layer.ParentName) return j;
        return i;
    };
    for (long r = r0; r <= r1; ++r) {
        const long m = std::min(sourceOf(r), long{h - 1});
        if (m >= static_cast<long>(mask.Rows.size())) continue;
        const long target = std::min(r, long{display.Height() - 1});
        for (const TMaskRun& run : mask.Rows[static_cast<std::size_t>(m)]) {
            if (run.Layer == 0 || run.Layer >= src.Layers.size()) continue;
            const TLayer& layer = src.Layers[effective(run.Layer)];
            const long xs = std::max<long>(run.StartX, x1), xe = std::min<long>(run.EndX, x2);
            if (layer.Selected && src.MaskView) {
                for (long c = round(xs); c < round(xe + 1); ++c) put(c, target, layer.MaskColor);
            } else if (layer.PaintColor != -1 && !layer.Hidden) {
                for (long c = trunc(xs); c < trunc(xe + 1); ++c) {
                    const TColor shown = static_cast<TColor>(
                        display.Pixel(static_cast<int>(c), static_cast<int>(target)));
                    put(c, target,
                        RecolorPixel(ClampedRGB(RedOf(shown), GreenOf(shown), BlueOf(shown)),
                                     layer));
                }
            }
        }
    }
}

// Random pictures, masks (some rows damaged: unsorted, overlapping, reversed, reaching outside,
// naming layers without a record), layer lists with sub-layers and duplicate names, at every
// zoom, in both views, with and without the copy, over random regions. Widths reach past the
// length at which the renderer switches to its block loops.
TEST(RenderRegionReference, MatchesThePlainReadingOfTheRules)
{
    std::mt19937 random(7);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const float zooms[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    const char* names[] = {"A", "B", "C", "Wall"};
    for (int trial = 0; trial < 3000; ++trial) {
        const int w = 1 + below(trial % 3 == 0 ? 90 : 12), h = 1 + below(7);
        TScene scene(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) scene.Photo.SetPixel(x, y, random() & 0xFFFFFF);
        scene.Zoom = zooms[below(5)];
        scene.MaskView = below(2) == 0;

        const int layers = 1 + below(6);
        for (int i = 1; i < layers; ++i) {
            TLayer layer = Painted(names[below(4)],
                                   below(5) == 0 ? -1 : static_cast<TColor>(random() & 0xFFFFFF),
                                   below(6) == 0 ? 0 : static_cast<TColor>(random() & 0xFFFFFF));
            layer.MaskColor = static_cast<TColor>(random() & 0xFFFFFF);
            layer.Selected = below(2) == 0;
            layer.Hidden = below(4) == 0;
            layer.Subordinate = below(3) == 0;
            layer.ParentName = below(5) == 0 ? "none" : names[below(4)];
            scene.Layers.push_back(layer);
        }

        for (TMaskRow& row : scene.Mask->Rows) {
            row.clear();
            if (below(7) == 0) {  // damaged
                for (int k = below(5); k >= 0; --k) {
                    const int a = below(w + 10) - 5, b = below(w + 10) - 5;
                    row.push_back(TMaskRun{static_cast<std::uint8_t>(below(layers + 2)), a, b});
                }
                continue;
            }
            for (int x = 0; x < w;) {
                const int len = 1 + below(below(3) == 0 ? 40 : 6);
                const int end = std::min(x + len, w) - 1;
                row.push_back(
                    TMaskRun{static_cast<std::uint8_t>(below(layers + (below(20) == 0))), x, end});
                x = end + 1;
            }
        }
        if (below(20) == 0) scene.Mask->Rows.resize(static_cast<std::size_t>(below(h)));

        scene.Display.SetSize(ZoomedSize(w, scene.Zoom), ZoomedSize(h, scene.Zoom));
        if (scene.Display.Empty()) continue;
        for (int y = 0; y < scene.Display.Height(); ++y)
            for (int x = 0; x < scene.Display.Width(); ++x)
                scene.Display.SetPixel(x, y, random() & 0xFFFFFF);
        TBitmap24 expected = scene.Display;

        const bool whole = below(2) == 0;
        const int x1 = whole ? 0 : below(w + 6) - 3, x2 = whole ? 10000 : below(w + 6) - 3;
        const int y1 = whole ? 0 : below(h + 4) - 2, y2 = whole ? 10000 : below(h + 4) - 2;
        const bool redraw = below(5) != 0;

        const TRenderSource source{scene.Photo, *scene.Mask, scene.Layers, scene.Zoom,
                                   scene.MaskView};
        ReferenceRender(source, expected, x1, y1, x2, y2, redraw);
        RenderRegion(source, scene.Display, x1, y1, x2, y2, redraw);
        ASSERT_TRUE(scene.Display == expected)
            << "trial " << trial << ": " << w << " x " << h << " zoom " << scene.Zoom
            << " mask view " << scene.MaskView << " redraw " << redraw << " region " << x1 << ","
            << y1 << " - " << x2 << "," << y2;
    }
}

// Below zoom 1 a full redraw takes one pass along each display row. It must give exactly the
// bytes of the plain order, above all where a fill's rounded bounds and a recolouring's
// truncated ones meet: short runs of painted, filled and bare layers side by side, sub-regions
// whose edges cut runs, the column and row that Round adds, odd sizes, a few damaged rows and
// displays of the wrong size. Widths reach past the length of the block loops.
TEST(RenderRegionOnePass, BelowZoomOneMatchesThePlainOrder)
{
    std::mt19937 random(11);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int trial = 0; trial < 4000; ++trial) {
        const int w = 1 + below(trial % 4 == 0 ? 200 : 23), h = 1 + below(trial % 4 == 0 ? 6 : 11);
        TScene scene(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) scene.Photo.SetPixel(x, y, random() & 0xFFFFFF);
        scene.Zoom = below(2) == 0 ? 0.25f : 0.5f;
        scene.MaskView = below(5) != 0;

        const int layers = 2 + below(4);
        for (int i = 1; i < layers; ++i) {
            TLayer layer = Painted("L" + std::to_string(i), static_cast<TColor>(random() & 0xFFFFFF),
                                   static_cast<TColor>(random() & 0xFFFFFF));
            layer.MaskColor = static_cast<TColor>(random() & 0xFFFFFF);
            switch (below(3)) {
                case 0: break;                          // recoloured
                case 1: layer.Selected = true; break;   // filled in the mask view
                default: layer.Hidden = true; break;    // bare
            }
            scene.Layers.push_back(layer);
        }

        for (TMaskRow& row : scene.Mask->Rows) {
            row.clear();
            const bool damaged = below(15) == 0;
            for (int x = 0; x < w;) {
                const int len = 1 + below(below(4) == 0 ? 80 : 4);
                const int end = std::min(x + len, w) - 1;
                row.push_back(TMaskRun{static_cast<std::uint8_t>(below(layers)), x, end});
                x = end + 1;
            }
            if (damaged) std::swap(row.front(), row.back());
        }

        const bool oddDisplay = below(20) == 0;
        const int dw = ZoomedSize(w, scene.Zoom) + (oddDisplay ? below(5) - 2 : 0);
        const int dh = ZoomedSize(h, scene.Zoom) + (oddDisplay ? below(3) - 1 : 0);
        if (dw <= 0 || dh <= 0) continue;
        scene.Display.SetSize(dw, dh);
        for (int y = 0; y < dh; ++y)
            for (int x = 0; x < dw; ++x) scene.Display.SetPixel(x, y, random() & 0xFFFFFF);
        TBitmap24 plain = scene.Display;

        const bool whole = below(2) == 0;
        const int x1 = whole ? 0 : below(w), x2 = whole ? 10000 : below(w + 3);
        const int y1 = whole ? 0 : below(h), y2 = whole ? 10000 : below(h + 2);

        const TRenderSource source{scene.Photo, *scene.Mask, scene.Layers, scene.Zoom,
                                   scene.MaskView};
        RenderRegionPlainOrder(source, plain, x1, y1, x2, y2);
        RenderRegion(source, scene.Display, x1, y1, x2, y2);
        ASSERT_TRUE(scene.Display == plain)
            << "trial " << trial << ": " << w << " x " << h << " zoom " << scene.Zoom
            << " mask view " << scene.MaskView << " display " << dw << " x " << dh << " region "
            << x1 << "," << y1 << " - " << x2 << "," << y2;
    }
}

// The renderer's own tables and pixel loops, over every colour once: a 4096 x 4096 photograph
// holding each colour, one recoloured layer, compared with RecolorPixel pixel by pixel.
TEST(RenderRegionReference, RecolorsEveryColorLikeRecolorPixel)
{
    constexpr int Side = 4096;
    TBitmap24 photo(Side, Side);
    for (int y = 0; y < Side; ++y) {
        std::uint8_t* line = photo.ScanLine(y);
        for (int x = 0; x < Side; ++x) {
            const int c = y * Side + x;
            line[3 * x] = static_cast<std::uint8_t>(c);
            line[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
            line[3 * x + 2] = static_cast<std::uint8_t>(c >> 16);
        }
    }
    auto mask = TMask::CreateBlank(Side, Side);
    // Runs of a few lengths, so that block loops and their tails both see every colour.
    mask->Rows =
        RowsOf(Side, Side, [](int x, int y) { return (x / (7 + y % 40)) % 2 == 0 ? 1 : 2; });
    const TLayerList layers{Original(), Painted("wall", Rgb(210, 120, 40), Rgb(180, 170, 160)),
                            Painted("door", Rgb(0, 255, 90), 0)};
    TBitmap24 display(Side, Side);
    RenderRegion(TRenderSource{photo, *mask, layers, 1.0f, false}, display, 0, 0, 10000, 10000);

    int mismatches = 0;
    for (int y = 0; y < Side; ++y) {
        const TMaskRow& row = mask->Rows[static_cast<std::size_t>(y)];
        for (const TMaskRun& run : row) {
            for (int x = run.StartX; x <= run.EndX; ++x) {
                const TColor want =
                    RecolorPixel(static_cast<TColor>(photo.Pixel(x, y)), layers[run.Layer]);
                if (static_cast<TColor>(display.Pixel(x, y)) != want && ++mismatches <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace

namespace {

// A random scene for the tests of what a redraw writes: short runs of recoloured, filled and
// bare layers, now and then a damaged row or a row missing at the bottom (a mask built by hand).
TScene RandomScene(std::mt19937& random, int w, int h)
{
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    TScene scene(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) scene.Photo.SetPixel(x, y, random() & 0xFFFFFF);
    scene.MaskView = below(3) != 0;
    const int layers = 2 + below(4);
    for (int i = 1; i < layers; ++i) {
        TLayer layer = Painted("L" + std::to_string(i), static_cast<TColor>(random() & 0xFFFFFF),
                               static_cast<TColor>(random() & 0xFFFFFF));
        layer.MaskColor = static_cast<TColor>(random() & 0xFFFFFF);
        if (below(3) == 1) layer.Selected = true;
        if (below(3) == 2) layer.Hidden = true;
        scene.Layers.push_back(layer);
    }
    for (TMaskRow& row : scene.Mask->Rows) {
        row.clear();
        for (int x = 0; x < w;) {
            const int end = std::min(x + 1 + below(below(4) == 0 ? 40 : 4), w) - 1;
            row.push_back(TMaskRun{static_cast<std::uint8_t>(below(layers)), x, end});
            x = end + 1;
        }
        switch (below(12)) {
            case 0: std::swap(row.front(), row.back()); break;  // out of order
            case 1: row.back().EndX -= 1; break;                // a gap at the end
            case 2: row.clear(); break;                         // no runs at all
            default: break;
        }
    }
    if (below(10) == 0) scene.Mask->Rows.pop_back();
    return scene;
}

}  // namespace

// A display picture resized without clearing may be shown only after a redraw of the whole
// picture wrote every pixel: drawn over two pictures of opposite contents, the results must be
// the same, at every zoom a power of two, in both views, on damaged rows too.
TEST(RenderRegionWhole, WritesEveryPixelWhereItSaysSo)
{
    std::mt19937 random(5);
    for (int trial = 0; trial < 1500; ++trial) {
        const int w = 1 + static_cast<int>(random() % (trial % 5 == 0 ? 150 : 19));
        const int h = 1 + static_cast<int>(random() % 13);
        TScene scene = RandomScene(random, w, h);
        const float zooms[] = {0.125f, 0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f};
        scene.Zoom = zooms[random() % std::size(zooms)];
        const int dw = ZoomedSize(w, scene.Zoom), dh = ZoomedSize(h, scene.Zoom);
        if (dw <= 0 || dh <= 0) continue;
        ASSERT_TRUE(WholeRedrawWritesEveryPixel(scene.Photo, *scene.Mask, scene.Zoom, dw, dh));
        TBitmap24 zeros(dw, dh), ones(dw, dh);
        std::memset(ones.Bits(), 0xFF, ones.Stride() * static_cast<std::size_t>(dh));
        const TRenderSource source{scene.Photo, *scene.Mask, scene.Layers, scene.Zoom, scene.MaskView};
        RenderRegion(source, zeros, 0, 0, 10000, 10000);
        RenderRegion(source, ones, 0, 0, 10000, 10000);
        ASSERT_TRUE(zeros == ones) << "trial " << trial << ": " << w << " x " << h << " zoom " << scene.Zoom;
    }
}

TEST(RenderRegionWhole, SaysSoOnlyForMatchingSizesAndZoomsOfPowersOfTwo)
{
    const TBitmap24 photo(8, 6), smaller(8, 5);
    const auto mask = TMask::CreateBlank(8, 6);
    const auto empty = TMask::CreateBlank(0, 0);
    struct TCase {
        const char* name;
        const TBitmap24& photo;
        const TMask& mask;
        float zoom;
        int dw, dh;
        bool writesAll;
    } cases[] = {
        {"zoom 1", photo, *mask, 1.0f, 8, 6, true},
        {"zoom 0.25 rounds the sides", photo, *mask, 0.25f, 2, 2, true},
        {"zoom 4", photo, *mask, 4.0f, 32, 24, true},
        {"a display picture one row short", photo, *mask, 1.0f, 8, 5, false},
        {"a display picture one column wide", photo, *mask, 1.0f, 9, 6, false},
        {"a photograph smaller than the mask", smaller, *mask, 1.0f, 8, 5, false},
        {"an empty mask", photo, *empty, 1.0f, 8, 6, false},
        {"zoom 1.5 copies whole pixels", photo, *mask, 1.5f, 12, 9, false},
        {"zoom 0.3", photo, *mask, 0.3f, 2, 2, false},
        {"a zoom the redraw refuses", photo, *mask, 128.0f, 1024, 768, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(WholeRedrawWritesEveryPixel(c.photo, c.mask, c.zoom, c.dw, c.dh), c.writesAll) << c.name;
}

// The fill's rows, drawn one at a time into a buffer of their own, are the rows of a redraw of
// the whole picture at zoom 1, whatever zoom the source names.
TEST(RowRenderer, DrawsTheRowsOfAWholeRedrawAtZoomOne)
{
    std::mt19937 random(9);
    for (int trial = 0; trial < 600; ++trial) {
        const int w = 1 + static_cast<int>(random() % (trial % 5 == 0 ? 150 : 19));
        const int h = 1 + static_cast<int>(random() % 13);
        TScene scene = RandomScene(random, w, h);
        scene.Zoom = trial % 2 == 0 ? 1.0f : 0.25f;
        TRecolorTables tables;
        const TRenderSource source{scene.Photo, *scene.Mask, scene.Layers, scene.Zoom, scene.MaskView, &tables};
        TBitmap24 whole(w, h);
        RenderRegion({scene.Photo, *scene.Mask, scene.Layers, 1.0f, scene.MaskView}, whole, 0, 0, 10000, 10000);
        TRowRenderer rows(source);
        std::vector<std::uint8_t> row(3 * static_cast<std::size_t>(w));
        for (int y = h - 1; y >= 0; --y) {  // in any order
            std::fill(row.begin(), row.end(), static_cast<std::uint8_t>(random()));
            rows.Draw(y, row.data());
            ASSERT_EQ(std::memcmp(row.data(), whole.ScanLine(y), row.size()), 0)
                << "trial " << trial << ": " << w << " x " << h << " row " << y;
        }
    }
}
