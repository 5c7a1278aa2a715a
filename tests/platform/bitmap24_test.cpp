#include <gtest/gtest.h>

#include "platform/plain/bitmap24.h"

namespace {

TEST(Bitmap24, RowsArePaddedToFourBytes)
{
    const std::vector<std::pair<int, std::size_t>> cases = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {0, 0}};
    for (const auto& [width, stride] : cases) {
        const TBitmap24 bitmap(width, 3);
        EXPECT_EQ(bitmap.Stride(), stride) << "width " << width;
        if (width > 0) {
            EXPECT_EQ(bitmap.ScanLine(2) - bitmap.ScanLine(0), static_cast<std::ptrdiff_t>(2 * stride));
        }
    }
}

// 0x00BBGGRR as the value, blue-green-red in memory: the order the display and BMP files expect.
TEST(Bitmap24, PixelIsBgrInMemory)
{
    TBitmap24 bitmap(2, 2);
    bitmap.SetPixel(1, 1, 0x00112233);
    const std::uint8_t* p = bitmap.ScanLine(1) + 3;
    EXPECT_EQ(p[0], 0x11);  // blue
    EXPECT_EQ(p[1], 0x22);  // green
    EXPECT_EQ(p[2], 0x33);  // red
    EXPECT_EQ(bitmap.Pixel(1, 1), 0x00112233);
    EXPECT_EQ(bitmap.Pixel(0, 1), 0);
    EXPECT_EQ(bitmap.Pixel(1, 0), 0);
    EXPECT_EQ(p[3], 0);  // the row's padding is untouched
    EXPECT_EQ(p[4], 0);

    bitmap.SetPixel(0, 0, 0xFF445566);  // the unused top byte is not stored
    EXPECT_EQ(bitmap.Pixel(0, 0), 0x00445566);
}

TEST(Bitmap24, EqualityIgnoresPadding)
{
    TBitmap24 a(1, 2);
    TBitmap24 b(1, 2);
    a.SetPixel(0, 1, 0x00ABCDEF);
    b.SetPixel(0, 1, 0x00ABCDEF);
    b.ScanLine(0)[3] = 0x7F;  // padding
    EXPECT_TRUE(a == b);
    b.SetPixel(0, 0, 1);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(TBitmap24(2, 1) == TBitmap24(1, 2));
    // A display picture of a one-pixel photograph at zoom 0.25 has rows but no pixels (and no
    // memory): such pictures are equal without reading any.
    EXPECT_TRUE(TBitmap24(0, 3) == TBitmap24(0, 3));
    EXPECT_FALSE(TBitmap24(0, 3) == TBitmap24(0, 2));
}

}  // namespace
