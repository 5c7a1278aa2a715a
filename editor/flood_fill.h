#pragma once
// The tolerance fill and the full fill: a scan-line fill over the picture as the current view
// draws it at zoom 1, giving the current layer the 4-connected area of pixels close to the
// pressed pixel's colour. Every pixel taken is painted in the mark colour, so the fill never
// enters a pixel twice and pixels already shown in that colour bound it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "editor/photo_rect.h"
#include "model/layer.h"
#include "model/mask.h"
#include "platform/plain/bitmap24.h"
#include "platform/plain/color.h"

// (|red A - red B| + |green A - green B| + |blue A - blue B|) div 3, 0 to 255.
int ColorDistance(TColor A, TColor B);

// The fill's mark: the layer's mask colour, black for "Originál" (and for an index the list
// does not hold).
TColor FillMarkColor(const TLayerList& Layers, int Layer);

struct TFillResult {
    std::size_t Spans = 0;   // spans filled, one stack entry each at most
    std::size_t Pixels = 0;  // pixels marked
    TPhotoRect Reached;      // the smallest rectangle holding every span; empty when none
};

// What a fill keeps from one fill to the next, so that a fill does not pay for fresh memory: the
// map of which pixels pass (a bit a pixel), its stack and the spans it found. All of it is sized
// for the picture of the last fill; Release gives it back (a project closing). A copy starts
// empty.
class TFillWorkspace {
public:
    TFillWorkspace();
    ~TFillWorkspace();
    TFillWorkspace(const TFillWorkspace&);
    TFillWorkspace& operator=(const TFillWorkspace&);
    TFillWorkspace(TFillWorkspace&&) noexcept;
    TFillWorkspace& operator=(TFillWorkspace&&) noexcept;

    void Release();
    std::size_t HeldBytes() const;

    struct TBuffers;
    TBuffers& Buffers();

private:
    std::unique_ptr<TBuffers> buffers_;
};

// The scan-line fill on Working from (X, Y), which must lie inside it. A pixel passes when
// ColorDistance(its colour, Seed) < Tolerance and ColorDistance(its colour, Mark) > 5, read at
// the moment of the test; the pressed pixel's span always holds it. Every span found is marked
// in Working at once and given to Layer in Mask (as far as locks allow; a locked Layer leaves
// the mask as it is, the area is still searched and marked). The working area is the part that
// Working and Mask share; the order is depth first on an explicit stack on the heap.
TFillResult FloodFillSpan(TBitmap24& Working, TMask& Mask, std::int32_t X, std::int32_t Y,
                          std::uint8_t Layer, std::int32_t Tolerance, TColor Seed, TColor Mark);

// The fill's pass test over one row of W pixels: 1 where a pixel passes, else 0. The fill uses
// wide vector arithmetic where the processor has it (WideAvailable) and lookup tables elsewhere;
// both give the same bytes, which the tests check by asking for each.
bool WidePassBytesAvailable();
void PassBytesOfRow(const std::uint8_t* Row, std::uint8_t* Pass, std::int32_t W, TColor Seed, TColor Mark,
                    std::int32_t Tolerance, bool Wide);

// A fill pressed on photograph pixel (X, Y): the seed is that pixel of Working, or of the
// nearest pixel inside when (X, Y) lies outside (the last display column or row at zoom 2 and 4
// rounds one past the picture); nothing happens when the working area is empty.
TFillResult FillFromPixel(TBitmap24& Working, TMask& Mask, const TLayerList& Layers, std::uint8_t Layer,
                          std::int32_t Tolerance, std::int32_t X, std::int32_t Y);

// Row Y of the picture as the current view draws it at zoom 1, W pixels of 3 bytes, for a fill
// that asks for each row once, when it first reaches it; the bytes stay valid until the next call.
using TFillRows = std::function<const std::uint8_t*(std::int32_t Y)>;

// The same fill on a W x H picture given row by row, which is not marked: the picture is read
// only where the fill reaches, and nothing but the mask changes (the caller redraws Reached).
// The seed is pixel (X, Y) clamped into the working area.
TFillResult FillFromRows(const TFillRows& Rows, std::int32_t W, std::int32_t H, TMask& Mask, const TLayerList& Layers,
                         std::uint8_t Layer, std::int32_t Tolerance, std::int32_t X, std::int32_t Y,
                         TFillWorkspace& Workspace);
