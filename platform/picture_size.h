#pragma once
// The limits every picture reader applies before it allocates anything, and the allocation that
// turns "out of memory" into a message about the picture.
#include <cstdint>
#include <string>

#include "platform/bitmap24.h"

// A project's mask file stores the picture's width and height in 16 bits.
inline constexpr int MaxPictureSide = 65535;

// Throws EInOutError naming FileName when a picture of Width x Height pixels cannot become a
// project: a side of 0 or more than MaxPictureSide pixels.
void CheckPictureSize(int Width, int Height, const std::string& FileName);

// The bytes of a 24-bit bitmap of Width x Height pixels, its rows padded to 4 bytes.
std::uint64_t PictureBytes(int Width, int Height);

// How many bytes the process may still allocate and use without the machine running out: the
// memory the system has available (MemAvailable and free swap), within what the process's
// limits on its address space and its data leave, and within the ceiling below.
std::uint64_t AvailableMemory();

// A ceiling on AvailableMemory, for a test or a fuzzing run that must not take what the machine
// has; 0 (the default) sets none.
void SetMemoryCeiling(std::uint64_t Bytes);

// Throws EInOutError naming FileName, the picture's size, what it needs and what is available
// when Bytes, what holding a picture of Width x Height pixels takes, exceed AvailableMemory.
// A system allocates memory it does not have and ends the process once it is used, so this is
// asked before the allocation, not after.
void CheckPictureFitsInMemory(int Width, int Height, std::uint64_t Bytes, const std::string& FileName);

// Sizes Out for a reader that writes every row (TBitmap24::SetSizeForOverwrite), after
// CheckPictureSize and CheckPictureFitsInMemory; a picture too large for memory throws
// EInOutError instead of std::bad_alloc, and Out is then as it was.
void SizeForPicture(TBitmap24& Out, int Width, int Height, const std::string& FileName);
