#include <gtest/gtest.h>

#include "model/scheme_commands.h"

namespace {

TLayer Layer(const std::string& name, TColor paint)
{
    TLayer layer;
    layer.Name = name;
    layer.PaintColor = paint;
    return layer;
}

}  // namespace

TEST(ApplySchemeTest, LayersTakeTheRecordOfTheirNameWhole)
{
    // Saved with "Fasada" (painted, eye off, a sub-layer of "Střecha", locked) and "Okna",
    // which has been removed since; "Sokl" was added after the scheme was saved.
    TLayer savedFasada = Layer("Fasada", 0x112233);
    savedFasada.Selected = false;
    savedFasada.Hidden = false;
    savedFasada.Locked = true;
    savedFasada.ParentName = "Střecha";
    savedFasada.Subordinate = true;
    savedFasada.OdstinId = 7;
    const TScheme scheme{"Jaro", {Layer("Originál", -1), savedFasada, Layer("Okna", 0x445566)}};

    TLayerList layers{Layer("Originál", -1), Layer("Fasada", 0x999999), Layer("Sokl", 0x777777)};
    ApplyScheme(layers, scheme);

    ASSERT_EQ(layers.size(), 3u);  // the removed layer does not come back
    EXPECT_EQ(layers[1], savedFasada);
    EXPECT_EQ(layers[2], Layer("Sokl", 0x777777));  // newer than the scheme: unchanged
}

TEST(ApplySchemeTest, NamesCompareExactlyAndTheLastRecordOfANameWins)
{
    const TScheme scheme{"Léto", {Layer("fasada", 0x010101), Layer("Fasada", 0x020202), Layer("Fasada", 0x030303)}};
    TLayerList layers{Layer("Fasada", 0x999999), Layer("Fasada", 0x888888)};
    ApplyScheme(layers, scheme);
    EXPECT_EQ(layers[0].PaintColor, 0x030303);
    EXPECT_EQ(layers[1].PaintColor, 0x030303);  // every layer of the name takes it
}
