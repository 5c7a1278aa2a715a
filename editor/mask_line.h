#pragma once
// The line tool: a segment of pen width w is 2w - 1 passes of a stepped line, each pass painting
// a horizontal span 2w pixels wide at every point, the passes shifted row by row. Each point
// (x, y) of the line from the segment's start to its end thus paints columns x - w .. x + w - 1
// on rows y - w + 1 .. y + w - 1. Rows are not clipped: the mask clamps those above or below the
// picture into its first or last row.
#include <cstdint>
#include <vector>

#include "editor/photo_rect.h"
#include "model/mask.h"

// One pass: a span of SpanWidth pixels from every point of the stepped line (X1, Y1)-(X2, Y2),
// stepping along the longer axis (along rows when both are equal); the other coordinate is
// start + Round(step / length * extent), quotient first, in extended precision, halves to even.
// A line of one point paints nothing.
void DrawMaskLine(TMask& Mask, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                  std::int32_t SpanWidth, std::uint8_t Layer);

// A segment of the line tool from (FromX, FromY) to (ToX, ToY) at pen width W: the same mask as
// the 2w - 1 passes DrawMaskLine(FromX - w, FromY + k, ToX - w, ToY + k, 2w), k = 1 - w .. w - 1,
// written with one span per row (painting one layer, the passes' spans give the same row as
// their union). Returns the segment's bounding box grown by w. Rows, when given, receives
// instead what a redraw needs: for each row of the picture the segment painted, from the top
// row down, the columns whose owner may have changed (TMask::FillSpans); none when nothing
// could be painted.
TPhotoRect DrawLineSegment(TMask& Mask, std::int32_t FromX, std::int32_t FromY, std::int32_t ToX,
                           std::int32_t ToY, std::int32_t W, std::uint8_t Layer,
                           std::vector<TPhotoRect>* Rows = nullptr);
