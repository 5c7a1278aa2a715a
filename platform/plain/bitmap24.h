#pragma once
// A 24-bit bitmap with scan-line access: 3 bytes a pixel, blue first, then green, then red,
// pixel x at byte 3x of its row. Rows are stored top-down, each padded to a multiple of 4 bytes
// so that a row can be handed to the display without a copy.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/plain/color.h"

class TBitmap24 {
public:
    TBitmap24() = default;
    TBitmap24(int width, int height) { SetSize(width, height); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    std::size_t Stride() const { return stride_; }

    // Resizes the bitmap; the pixels become black. Negative sizes count as 0. A picture too
    // large for memory throws std::bad_alloc and leaves the bitmap as it was.
    void SetSize(int width, int height);
    // The same for a writer that writes every pixel before anything reads one (a reader of a
    // picture file, the redraw of the whole display picture): the pixels are left unspecified
    // (nothing of a huge picture is touched before its rows arrive); the rows' padding is zero.
    // The buffer is kept when it holds the new size and at most KeepAtMost bytes, so that a
    // picture made smaller and larger again reuses its memory without ever holding more than
    // the caller allows; otherwise it is replaced by one of exactly the new size.
    void SetSizeForOverwrite(int width, int height, std::size_t keepAtMost = 0);

    // Gives back what the buffer holds beyond the picture's bytes; the pixels stay. Nothing
    // changes when there is no memory for the smaller copy.
    void ReleaseSpare() { data_.shrink_to_fit(); }

    // The bytes of a picture of that size (the padded rows).
    static std::size_t BytesFor(int width, int height);
    // The bytes the bitmap holds, which may be more than its picture needs.
    std::size_t BufferBytes() const { return data_.capacity(); }

    std::uint8_t* ScanLine(int y) { return data_.data() + static_cast<std::size_t>(y) * stride_; }
    const std::uint8_t* ScanLine(int y) const {
        return data_.data() + static_cast<std::size_t>(y) * stride_;
    }

    std::uint8_t* Bits() { return data_.data(); }
    const std::uint8_t* Bits() const { return data_.data(); }

    // The pixel as 0x00BBGGRR, and writing one; no bounds test (callers stay inside).
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    bool operator==(const TBitmap24& other) const;

private:
    // Picture memory: growing the buffer leaves its bytes as they come from the allocator
    // (SetSize clears them), and the system is asked to back a large buffer with huge pages,
    // which a picture's first pass then faults in a few hundred times instead of tens of
    // thousands.
    static void* AllocateBytes(std::size_t bytes);
    static void FreeBytes(void* p, std::size_t bytes) noexcept;
    template <class T>
    struct TPictureAllocator {
        using value_type = T;
        TPictureAllocator() = default;
        template <class U>
        TPictureAllocator(const TPictureAllocator<U>&) {}
        T* allocate(std::size_t n) { return static_cast<T*>(AllocateBytes(n * sizeof(T))); }
        void deallocate(T* p, std::size_t n) noexcept { FreeBytes(p, n * sizeof(T)); }
        template <class U>
        void construct(U* p) { ::new (static_cast<void*>(p)) U; }
        template <class U, class... A>
        void construct(U* p, A&&... a) { ::new (static_cast<void*>(p)) U(std::forward<A>(a)...); }
        template <class U>
        bool operator==(const TPictureAllocator<U>&) const { return true; }
    };
    using TBuffer = std::vector<std::uint8_t, TPictureAllocator<std::uint8_t>>;

    void Adopt(int width, int height, std::size_t stride, TBuffer&& data);

    int width_ = 0;
    int height_ = 0;
    std::size_t stride_ = 0;
    TBuffer data_;
};
