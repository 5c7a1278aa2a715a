#include "platform/plain/bitmap24.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// A picture buffer from this size on is offered to the system for huge pages (2 MiB here).
constexpr std::size_t LargeBuffer = std::size_t{4} << 20;

// Rounds 3 bytes a pixel up to a multiple of 4: width 5 gives 15 + 3 = 18, and clearing the two
// low bits leaves 16. The width must already be clamped, as a negative one would become huge in
// the cast.
std::size_t StrideOf(int width) { return (static_cast<std::size_t>(width) * 3 + 3) & ~static_cast<std::size_t>(3); }

}  // namespace

// A large buffer is advised for huge pages over the whole pages it covers, so that its first
// pass faults in a few hundred of them instead of tens of thousands. It is not aligned to them:
// two pictures at the same place within a huge page (the photograph and the display picture
// of a redraw) would meet in the same cache sets row by row, which made the redraw slower.
void* TBitmap24::AllocateBytes(std::size_t bytes)
{
    void* p = ::operator new(bytes);
    if (bytes >= LargeBuffer) {
        const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(p) + page - 1) & ~(page - 1);
        const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(page - 1);
        // Only advice: where the system refuses it or has no huge pages, normal pages serve.
        if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
    return p;
}

void TBitmap24::FreeBytes(void* p, std::size_t) noexcept { ::operator delete(p); }

// The fields change only once the new buffer exists, so a failed allocation changes nothing.
void TBitmap24::Adopt(int width, int height, std::size_t stride, TBuffer&& data)
{
    data_ = std::move(data);
    width_ = width;
    height_ = height;
    stride_ = stride;
}

void TBitmap24::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    const std::size_t stride = StrideOf(width);
    TBuffer data(stride * static_cast<std::size_t>(height), 0);
    Adopt(width, height, stride, std::move(data));
}

std::size_t TBitmap24::BytesFor(int width, int height)
{
    return StrideOf(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
}

void TBitmap24::SetSizeForOverwrite(int width, int height, std::size_t keepAtMost)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    const std::size_t stride = StrideOf(width);
    const std::size_t bytes = stride * static_cast<std::size_t>(height);
    const std::size_t kept = data_.capacity();
    // With keepAtMost 0 the buffer stays only if its capacity is exactly the new size. A capacity
    // of 1000 for 600 needed bytes is kept when keepAtMost is 1000 and replaced when it is 900.
    if (bytes <= kept && kept <= std::max(bytes, keepAtMost)) {
        // Within the capacity: no allocation, and growing constructs nothing.
        data_.resize(bytes);
        width_ = width;
        height_ = height;
        stride_ = stride;
    } else {
        // Resizing data_ itself would copy old pixels when it grows and keep the excess when it
        // shrinks.
        TBuffer data;
        data.resize(bytes);
        Adopt(width, height, stride, std::move(data));
    }
    const std::size_t used = static_cast<std::size_t>(width) * 3;
    // The BMP writer hands out rows with their padding, so stale bytes left here would end up in
    // the saved file.
    if (stride > used)
        for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y)
            std::memset(data_.data() + y * stride + used, 0, stride - used);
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
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 3;
    if (rowBytes == 0) return true;  // rows of no pixels have no memory to compare
    for (int y = 0; y < height_; ++y)
        if (std::memcmp(ScanLine(y), other.ScanLine(y), rowBytes) != 0) return false;
    return true;
}
