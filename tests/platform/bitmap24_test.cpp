#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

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

// The display picture is resized for a redraw that writes every pixel: it keeps its buffer
// while that holds the new size and no more than the caller allows, and replaces it otherwise;
// either way the rows' padding is zero and a pixel written before a shrink is where it was.
TEST(Bitmap24, ResizingForOverwriteKeepsTheBufferWithinTheBound)
{
    const std::size_t one = TBitmap24::BytesFor(400, 300);  // the picture at zoom 1
    struct TCase {
        const char* name;
        int fromW, fromH, toW, toH;
        std::size_t keepAtMost;
        bool kept;
    } cases[] = {
        {"zoom 1 to 0.25 keeps the zoom-1 buffer", 400, 300, 100, 75, one, true},
        {"zoom 0.25 to 1 from a buffer made at 0.25", 100, 75, 400, 300, one, false},
        {"the same size", 400, 300, 400, 300, one, true},
        {"zoom 2 to 1 gives back the buffer of four pictures", 800, 600, 400, 300, one, false},
        {"zoom 1 to 2 needs a larger one", 400, 300, 800, 600, one, false},
        {"no bound: only the same size keeps it", 400, 300, 400, 299, 0, false},
        {"to nothing", 400, 300, 0, 0, one, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap24 bitmap;
        bitmap.SetSizeForOverwrite(c.fromW, c.fromH);
        std::memset(bitmap.Bits(), 0xAB, TBitmap24::BytesFor(c.fromW, c.fromH));
        const std::uint8_t* before = bitmap.Bits();
        bitmap.SetSizeForOverwrite(c.toW, c.toH, c.keepAtMost);
        EXPECT_EQ(bitmap.Width(), c.toW);
        EXPECT_EQ(bitmap.Height(), c.toH);
        EXPECT_EQ(bitmap.Bits() == before, c.kept);
        EXPECT_EQ(bitmap.BufferBytes(), c.kept ? TBitmap24::BytesFor(c.fromW, c.fromH) : TBitmap24::BytesFor(c.toW, c.toH));
        const std::size_t used = 3 * static_cast<std::size_t>(c.toW);
        for (int y = 0; y < c.toH; ++y)
            for (std::size_t i = used; i < bitmap.Stride(); ++i) ASSERT_EQ(bitmap.ScanLine(y)[i], 0) << "row " << y;
        if (c.kept && c.toW > 0) EXPECT_EQ(bitmap.ScanLine(0)[0], 0xAB);
    }
    // Kept from zoom 1, a zoom-0.25 picture grows back into the same buffer.
    TBitmap24 display;
    display.SetSizeForOverwrite(400, 300, one);
    const std::uint8_t* atOne = display.Bits();
    display.SetSizeForOverwrite(100, 75, one);
    display.SetSizeForOverwrite(200, 150, one);
    display.SetSizeForOverwrite(400, 300, one);
    EXPECT_EQ(display.Bits(), atOne);
}

// Large buffers are advised for huge pages, small ones are not: pictures on either side of the
// change, and a buffer handed from one kind to the other by a shrink, keep their pixels, start
// cleared where asked and are freed as what they are.
TEST(Bitmap24, PicturesOfEverySizeKeepTheirPixels)
{
    struct TCase {
        int width, height;
    } cases[] = {
        {64, 64},
        {1024, 1365},  // just under 4 MiB
        {1024, 1366},  // just over
        {2000, 1000},  // not a whole number of huge pages
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        TBitmap24 bitmap(c.width, c.height);
        const std::size_t bytes = TBitmap24::BytesFor(c.width, c.height);
        const std::uint8_t* p = bitmap.Bits();
        EXPECT_TRUE(std::all_of(p, p + bytes, [](std::uint8_t b) { return b == 0; }));
        bitmap.SetPixel(0, 0, 0x00010203);
        bitmap.SetPixel(c.width - 1, c.height - 1, 0x00040506);
        const TBitmap24 copy = bitmap;
        EXPECT_TRUE(copy == bitmap);
        TBitmap24 moved = std::move(bitmap);
        EXPECT_EQ(moved.Pixel(c.width - 1, c.height - 1), 0x00040506);
        // A quarter of the picture in the same buffer, then in one of its own size.
        moved.SetSizeForOverwrite(c.width / 2, c.height / 2, bytes);
        moved.ReleaseSpare();
        EXPECT_EQ(moved.BufferBytes(), TBitmap24::BytesFor(c.width / 2, c.height / 2));
        EXPECT_EQ(moved.Pixel(0, 0), 0x00010203);
        moved.SetSizeForOverwrite(c.width, c.height);
        moved.SetPixel(c.width - 1, c.height - 1, 0x00070809);
        EXPECT_EQ(moved.Pixel(c.width - 1, c.height - 1), 0x00070809);
    }
}

}  // namespace
