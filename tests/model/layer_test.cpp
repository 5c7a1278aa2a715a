#include <gtest/gtest.h>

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
    const std::vector<TColorCase> cases = {
        {0, 0, 0, 0}, {1, 93, 170, 70}, {3, 24, 0, 210}, {85, 0, 170, 85}, {6, 48, 0, 165}, {254, 162, 85, 185},
    };
    for (const TColorCase& c : cases)
        EXPECT_EQ(DefaultMaskColor(c.n), c.r + 256 * c.g + 65536 * c.b) << "n = " << c.n;
}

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

}  // namespace

TEST(StoreLayerShade, StoresIntoAnExistingLayerOnly)
{
    const TLayerShade shade{0x102030, 7, 8, 9, 10};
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
