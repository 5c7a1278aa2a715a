// A redraw of the region an edit touched must leave the display picture as a redraw of the whole
// picture draws it, at every zoom: below zoom 1 a display pixel stands for a block of
// photograph pixels, and the region is widened to whole blocks first (WholeDisplayBlocks).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "editor/mask_line.h"
#include "editor/renderer.h"
#include "editor/zoom.h"
#include "model/layer.h"
#include "model/project.h"

namespace {

// Whether a pixel that differs between the two pictures lies outside every band: the window
// repaints only the bands after a redraw.
bool ChangedOutside(const TBitmap24& before, const TBitmap24& after, const std::vector<TPhotoRect>& bands)
{
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x)
            if (before.Pixel(x, y) != after.Pixel(x, y) &&
                std::none_of(bands.begin(), bands.end(),
                             [&](const TPhotoRect& b) { return x >= b.X1 && x <= b.X2 && y >= b.Y1 && y <= b.Y2; }))
                return true;
    return false;
}

TEST(WholeDisplayBlocks, BelowZoomOneTheRegionTakesWholeBlocks)
{
    struct TCase {
        float zoom;
        TPhotoRect region, widened;
    };
    const std::vector<TCase> cases = {
        {0.25f, {0, 0, 2, 2}, {0, 0, 3, 3}},
        {0.25f, {5, 6, 9, 7}, {4, 4, 11, 7}},
        {0.25f, {4, 4, 7, 7}, {4, 4, 7, 7}},  // already whole
        {0.5f, {3, 1, 3, 2}, {2, 0, 3, 3}},
        {0.5f, {-3, -1, 10000, 10000}, {-3, -1, 10001, 10001}},  // the whole picture stays whole
        {1.0f, {3, 1, 3, 2}, {3, 1, 3, 2}},
        {2.0f, {3, 1, 3, 2}, {3, 1, 3, 2}},
        {4.0f, {5, 6, 9, 7}, {5, 6, 9, 7}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.zoom);
        const TPhotoRect got = WholeDisplayBlocks(c.region, c.zoom);
        EXPECT_EQ(got, c.widened) << got.X1 << "," << got.Y1 << " - " << got.X2 << "," << got.Y2;
    }
}

// Every region of a small picture with filled, recoloured and plain layers, at every zoom and
// in both views: the region is given to a fourth layer, redrawn, and compared with a redraw of
// the whole picture from scratch; no pixel changes outside the display rectangle repainted.
TEST(WholeDisplayBlocks, ARedrawOfTheEditedRegionEqualsAWholeRedraw)
{
    constexpr int W = 11, H = 9;
    TBitmap24 photo(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) photo.SetPixel(x, y, static_cast<TColor>((x * 40 + y * 3) | (y * 25) << 8 | 0x400000));
    TLayerList layers = OriginalLayerOnly();
    for (int i = 1; i <= 4; ++i) {
        layers.push_back(layers[0]);
        layers[i].Name = "L" + std::to_string(i);
        layers[i].MaskColor = 0x102030 * i;
        layers[i].Selected = i % 2 == 1;  // filled in the mask view
        layers[i].Hidden = false;
        layers[i].PaintColor = i == 3 ? -1 : 0x3070A0 + i;
        layers[i].RealColor = 0xA0A0A0;
    }
    const auto base = TMask::CreateBlank(W, H);
    for (int y = 0; y < H; ++y) {
        base->FillSpan(1 + y % 3, 4 + y % 2, y, 1);
        base->FillSpan(5, 7 + y % 3, y, 2);
        base->FillSpan(9, 10, y, 3);
    }
    TRecolorTables tables;  // kept over the redraws, as the window keeps them
    int failures = 0;
    for (float zoom : {0.25f, 0.5f, 1.0f, 2.0f, 4.0f})
        for (bool maskView : {false, true})
            for (int y1 = 0; y1 < H; ++y1)
                for (int y2 = y1; y2 < H; ++y2)
                    for (int x1 = 0; x1 < W; ++x1)
                        for (int x2 = x1; x2 < W; ++x2) {
                            auto mask = TMask::CreateCopy(*base);
                            const TRenderSource source{photo, *mask, layers, zoom, maskView, &tables};
                            TBitmap24 display(ZoomedSize(W, zoom), ZoomedSize(H, zoom));
                            RenderRegion(source, display, 0, 0, 10000, 10000);
                            for (int y = y1; y <= y2; ++y) mask->FillSpan(x1, x2, y, 4);
                            const TPhotoRect r = WholeDisplayBlocks({x1, y1, x2, y2}, zoom);
                            const TBitmap24 before = display;
                            RenderRegion(source, display, r.X1, r.Y1, r.X2, r.Y2);
                            TBitmap24 whole(display.Width(), display.Height());
                            RenderRegion(source, whole, 0, 0, 10000, 10000);
                            const bool outside = ChangedOutside(before, display, DisplayBands({r}, zoom, display.Width(), display.Height()));
                            if ((!(display == whole) || outside) && failures++ < 5)
                                ADD_FAILURE() << "zoom " << zoom << (maskView ? " mask view" : " colour view") << ", region "
                                              << x1 << "," << y1 << " - " << x2 << "," << y2;
                        }
    EXPECT_EQ(failures, 0);
}

// A line segment is redrawn row by row, only the columns each row was painted in (joined into
// bands of whole blocks below zoom 1), and only the bands of display pixels it may change are
// repainted: the result must be a redraw of the whole picture, changed only in those bands, for
// segments across, along and outside the picture, at every zoom, in both views, also where the
// segment made a damaged row whole.
TEST(WholeDisplayBlocks, ALineRedrawnRowByRowEqualsAWholeRedraw)
{
    std::mt19937 random(31);
    auto pick = [&](int lo, int hi) { return lo + static_cast<int>(random() % static_cast<unsigned>(hi - lo + 1)); };
    int failures = 0;
    for (int round = 0; round < 3000 && failures < 5; ++round) {
        const int W = pick(1, 30), H = pick(1, 20);
        TBitmap24 photo(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) photo.SetPixel(x, y, static_cast<TColor>(random() & 0xFFFFFF));
        TLayerList layers = OriginalLayerOnly();
        for (int i = 1; i <= 3; ++i) {
            layers.push_back(layers[0]);
            layers[i].Name = "L" + std::to_string(i);
            layers[i].MaskColor = static_cast<TColor>(random() & 0xFFFFFF);
            layers[i].Selected = pick(0, 1) == 1;
            layers[i].Hidden = false;
            layers[i].PaintColor = pick(0, 3) == 0 ? -1 : static_cast<TColor>(random() & 0xFFFFFF);
            layers[i].RealColor = 0x808080;
        }
        auto mask = TMask::CreateBlank(W, H);
        for (int i = 0; i < 3 * H; ++i) mask->FillSpan(pick(0, W - 1), pick(0, W - 1), pick(0, H - 1), static_cast<std::uint8_t>(pick(0, 3)));
        if (pick(0, 3) == 0) {  // a damaged row, as a damaged file leaves one
            TMaskRow& row = mask->Rows[static_cast<std::size_t>(pick(0, H - 1))];
            row = {{static_cast<std::uint8_t>(pick(1, 3)), pick(0, W - 1), W - 1}};
            mask->NoteRowsChanged();
        }
        mask->SetLocked(static_cast<std::uint8_t>(pick(0, 3)), pick(0, 3) == 0);
        const float zooms[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
        const float zoom = zooms[pick(0, 4)];
        const bool maskView = pick(0, 1) == 1;
        TRecolorTables tables;
        const TRenderSource source{photo, *mask, layers, zoom, maskView, &tables};
        TBitmap24 display(ZoomedSize(W, zoom), ZoomedSize(H, zoom));
        RenderRegion(source, display, 0, 0, 10000, 10000);

        const int fromX = pick(-8, W + 8), fromY = pick(-8, H + 8), toX = pick(-8, W + 8), toY = pick(-8, H + 8);
        std::vector<TPhotoRect> rows;
        DrawLineSegment(*mask, fromX, fromY, toX, toY, pick(1, 6), static_cast<std::uint8_t>(pick(0, 3)), &rows);
        const TBitmap24 before = display;
        const std::vector<TPhotoRect> regions = WholeDisplayBlocks(rows, zoom);
        RenderRegions(source, display, regions, true);  // as the window does
        TBitmap24 whole(display.Width(), display.Height());
        RenderRegion(source, whole, 0, 0, 10000, 10000);
        if (!(display == whole) || ChangedOutside(before, display, DisplayBands(regions, zoom, display.Width(), display.Height())))
            ADD_FAILURE() << "round " << round << ": " << W << " x " << H << " zoom " << zoom << " segment " << fromX << ","
                          << fromY << " - " << toX << "," << toY << (failures++, "");
    }
    EXPECT_EQ(failures, 0);
}

// Joined into bands: rows whose whole blocks are the same rows become one rectangle.
TEST(WholeDisplayBlocks, RowsOfOneBlockBandAreJoined)
{
    const std::vector<TPhotoRect> rows = {{5, 0, 9, 0}, {6, 1, 10, 1}, {7, 2, 11, 2}, {8, 3, 12, 3}, {9, 4, 13, 4}};
    EXPECT_EQ(WholeDisplayBlocks(rows, 0.25f), (std::vector<TPhotoRect>{{4, 0, 15, 3}, {8, 4, 15, 7}}));
    EXPECT_EQ(WholeDisplayBlocks(rows, 0.5f), (std::vector<TPhotoRect>{{4, 0, 11, 1}, {6, 2, 13, 3}, {8, 4, 13, 5}}));
    EXPECT_EQ(WholeDisplayBlocks(rows, 1.0f), rows);
    EXPECT_TRUE(WholeDisplayBlocks(std::vector<TPhotoRect>{}, 0.25f).empty());
}

}  // namespace
