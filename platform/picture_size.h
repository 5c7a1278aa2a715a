#pragma once
// The limits every picture reader applies before it allocates anything, and the allocation that
// turns "out of memory" into a message about the picture.
#include <string>

#include "platform/bitmap24.h"

// A project's mask file stores the picture's width and height in 16 bits.
inline constexpr int MaxPictureSide = 65535;

// Throws EInOutError naming FileName when a picture of Width x Height pixels cannot become a
// project: a side of 0 or more than MaxPictureSide pixels.
void CheckPictureSize(int Width, int Height, const std::string& FileName);

// Sizes Out for a reader that writes every row (TBitmap24::SetSizeForOverwrite), after
// CheckPictureSize; a picture too large for memory throws EInOutError instead of
// std::bad_alloc, and Out is then as it was.
void SizeForPicture(TBitmap24& Out, int Width, int Height, const std::string& FileName);
