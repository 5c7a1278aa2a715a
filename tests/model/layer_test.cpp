/*
 * Exercises the functions that give a layer its default colour, reset it, map sub-layers to their
 * parents and store a shade in a list. Named builds painted layers for the table tests, while
 * Original supplies the reset layer that stands at index 0 there. Each test makes its own layers
 * and lists, so nothing is shared and the order of the tests does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/layer.h"
#include "model/project.h"

namespace {

struct TColorCase {
    int n;
    int r, g, b;
};

// The modulus is 255: a slip to 256 (or to a byte mask) changes every one of these.
TEST(Layer, DefaultMaskColorChannels)
{
    // Each channel is a fixed step times n, modulo 255, and the row for n = 1 shows the steps. For
    // n = 3 red is 279 - 255 = 24, and green is 510, which leaves 0.
    const std::vector<TColorCase> cases = {
        {0, 0, 0, 0}, {1, 93, 170, 70}, {3, 24, 0, 210}, {85, 0, 170, 85}, {6, 48, 0, 165}, {254, 162, 85, 185},
    };
    for (const TColorCase& c : cases)
        EXPECT_EQ(DefaultMaskColor(c.n), c.r + 256 * c.g + 65536 * c.b) << "n = " << c.n;
}

// Every field starts at a value other than its default, so a field the reset leaves alone fails
// its check.
TEST(Layer, InitDefaultLayerOverwritesEveryField)
{
    TLayer layer;
    layer.Name = "x";
    layer.Reserved = "y";
    layer.ParentName = "z";
    layer.RealColor = layer.MaskColor = layer.PaintColor = 5;
    layer.Locked = layer.Subordinate = true;
    layer.Selected = layer.Hidden = false;
    layer.OdstinId = layer.VejirId = layer.Quantity = layer.FirmaId = 7;

    InitDefaultLayer(layer);

    EXPECT_EQ(layer.Name, "Origin\xE1l");
    EXPECT_EQ(layer.Reserved, "");
    EXPECT_EQ(layer.ParentName, "");
    EXPECT_EQ(layer.RealColor, 0xFFFFFF);
    EXPECT_EQ(layer.MaskColor, 0xFFFFFF);
    EXPECT_EQ(layer.PaintColor, -1);
    EXPECT_FALSE(layer.Locked);
    EXPECT_FALSE(layer.Subordinate);
    EXPECT_TRUE(layer.Selected);
    EXPECT_TRUE(layer.Hidden);
    EXPECT_EQ(layer.OdstinId, -1);
    EXPECT_EQ(layer.VejirId, -1);
    EXPECT_EQ(layer.Quantity, 0);
    EXPECT_EQ(layer.FirmaId, -1);
}

// A painted layer of that name; the table reads only the names and the sub-layer flag.
TLayer Named(const std::string& name, TColor paint)
{
    TLayer layer;
    layer.Name = name;
    layer.PaintColor = paint;
    return layer;
}

TLayer Original()
{
    TLayer layer;
    InitDefaultLayer(layer);
    return layer;
}

TEST(EffectiveLayerTable, NamesTheLastLayerOfTheParentsName)
{
    TLayerList layers{Original(), Named("Wall", 1), Named("Wall", 2)};
    auto sub = [](const std::string& name, const std::string& parent) {
        TLayer layer = Named(name, 3);
        layer.Subordinate = true;
        layer.ParentName = parent;
        return layer;
    };
    layers.push_back(sub("plinth", "Wall"));   // 3 -> 2, the later "Wall"
    layers.push_back(sub("gate", "Nothing"));  // 4 -> 4, no such layer
    layers.push_back(sub("trim", "wall"));     // 5 -> 5, names compare exactly
    TLayer notSub = Named("sill", 4);
    notSub.ParentName = "Wall";  // 6 -> 6, not a sub-layer
    layers.push_back(notSub);
    layers.push_back(sub("frame", "Door"));  // 7 -> 8, the parent may come later
    layers.push_back(Named("Door", 5));

    // The list has nine layers, 0 to 8. From 9 on each entry must hold its own index, so a number
    // without a layer maps to itself.
    const auto table = EffectiveLayerTable(layers);
    const int expected[] = {0, 1, 2, 2, 4, 5, 6, 8, 8};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(table[static_cast<std::size_t>(i)], expected[i]) << i;
    for (int i = 9; i < 256; ++i) EXPECT_EQ(table[static_cast<std::size_t>(i)], i);
}

TEST(EffectiveLayerTable, ListLongerThanARunCanNameStopsAt256)
{
    // Layer 10 and its neighbours all bear the name too, and the last "x" in the list is 298.
    // Expecting 255 therefore proves that the search stops at the table's end.
    TLayerList layers(300, Named("x", 1));
    layers[10].Subordinate = true;
    layers[10].ParentName = "x";  // the last "x" a run could name is 255
    layers[299].Name = "late";
    layers[11].Subordinate = true;
    layers[11].ParentName = "late";  // beyond what the table can name: its own record
    const auto table = EffectiveLayerTable(layers);
    EXPECT_EQ(table[10], 255);
    EXPECT_EQ(table[11], 11);
}

}  // namespace

TEST(StoreLayerShade, StoresIntoAnExistingLayerOnly)
{
    // The values differ and stand in the order PaintColor, OdstinId, VejirId, FirmaId, Quantity,
    // so a swap of two fields shows.
    const TLayerShade shade{0x102030, 7, 8, 9, 10};
    // -1 and 3 lie just outside the three layers: the call must return false and change nothing.
    for (int index : {-1, 0, 1, 2, 3}) {
        SCOPED_TRACE(index);
        TLayerList layers(3);
        const TLayerList before = layers;
        const bool inside = index >= 0 && index < 3;
        EXPECT_EQ(StoreLayerShade(layers, index, shade), inside);
        for (int i = 0; i < 3; ++i) {
            const TLayer& l = layers[static_cast<std::size_t>(i)];
            if (i == index)
                EXPECT_TRUE(l.PaintColor == 0x102030 && l.OdstinId == 7 && l.VejirId == 8 &&
                            l.FirmaId == 9 && l.Quantity == 10);
            else
                EXPECT_EQ(l, before[static_cast<std::size_t>(i)]);
        }
    }
}
