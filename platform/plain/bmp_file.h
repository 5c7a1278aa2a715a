#pragma once
// Windows BMP files: a project's picture is an uncompressed 24-bit BMP (file header, 40-byte
// information header, rows from the bottom up, blue-green-red, each row padded to 4 bytes).
#include <string>

#include "platform/plain/bitmap24.h"
#include "platform/plain/safe_file.h"

// Reads a BMP file as a 24-bit bitmap. Uncompressed pictures of 1, 4, 8 (palette), 16, 24 and
// 32 bits per pixel, with or without bit fields, stored bottom-up or top-down, are converted to
// 24 bits. Throws EInOutError naming the file and the fault for a file that cannot be read, is
// no BMP, is short or damaged, is compressed, or has a side of more than 65535 pixels; Out is
// then as it was.
void LoadBmpFile(const std::string& FileName, TBitmap24& Out);

// The bitmap as a 24-bit BMP file under a temporary name, written straight from its rows; it
// takes its name when committed. Throws EInOutError, also for an empty bitmap and for one whose
// file would exceed the 4 GB that a BMP file can describe.
TPreparedFile PrepareBmpFile(const std::string& FileName, const TBitmap24& Bitmap);

// Writes the bitmap as a 24-bit BMP file with WriteFileSafely.
void SaveBmpFile(const std::string& FileName, const TBitmap24& Bitmap);
