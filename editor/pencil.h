#pragma once
// The pencil: a square of 2w x 2w photograph pixels whose pixel (w, w), counted from its top-left
// corner, is the pressed pixel.
#include <cstdint>

#include "editor/photo_rect.h"
#include "model/mask.h"

// Gives Layer the rows Y - w .. Y + w - 1 that lie inside the mask, columns X - w .. X + w - 1
// (the mask clamps columns, so a stamp left of the picture paints column 0). Returns the
// rectangle to redraw: the square and one more column and row.
TPhotoRect StampPencil(TMask& Mask, std::int32_t X, std::int32_t Y, std::int32_t W, std::uint8_t Layer);
