/*
 * Keeps a picture as rows of blue, green and red bytes in one buffer laid out by SetSize, and
 * converts between those bytes and colours with red in the low byte.
 */
#include "platform/bitmap24.h"

#include <algorithm>
#include <cstring>

void TBitmap24::SetSize(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes, and (15 + 3) with the
    // low two bits cleared gives 16.
    stride_ = (static_cast<std::size_t>(width_) * 3 + 3) & ~static_cast<std::size_t>(3);
    // Every resize, even to the same size, clears the picture to zero bytes.
    data_.assign(stride_ * static_cast<std::size_t>(height_), 0);
}

TColor TBitmap24::Pixel(int x, int y) const
{
    const std::uint8_t* p = ScanLine(y) + 3 * static_cast<std::size_t>(x);
    return p[2] | (p[1] << 8) | (p[0] << 16);
}

void TBitmap24::SetPixel(int x, int y, TColor color)
{
    std::uint8_t* p = ScanLine(y) + 3 * static_cast<std::size_t>(x);
    p[0] = static_cast<std::uint8_t>(BlueOf(color));
    p[1] = static_cast<std::uint8_t>(GreenOf(color));
    p[2] = static_cast<std::uint8_t>(RedOf(color));
}

bool TBitmap24::operator==(const TBitmap24& other) const
{
    if (width_ != other.width_ || height_ != other.height_) return false;
    // The padding bytes stay out of the comparison: at width 5, 15 of the 16 bytes count.
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 3;
    for (int y = 0; y < height_; ++y)
        if (std::memcmp(ScanLine(y), other.ScanLine(y), rowBytes) != 0) return false;
    return true;
}
