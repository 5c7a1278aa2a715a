/*
 * Turns an unusable picture size or a failed bitmap allocation into one exception type whose
 * message names the file and the size.
 */
#include "platform/picture_size.h"

#include <new>

#include "platform/errors.h"
#include "platform/safe_file.h"

namespace {

std::string SizeText(int Width, int Height) { return std::to_string(Width) + " × " + std::to_string(Height) + " bodů"; }

}  // namespace

void CheckPictureSize(int Width, int Height, const std::string& FileName)
{
    if (Width <= 0 || Height <= 0)
        throw EInOutError("Obrázek " + QuotedFileName(FileName) + " je prázdný (" + SizeText(Width, Height) + ").");
    // A side of exactly 65535 passes; the message spells the limit out as text, so it must change
    // together with MaxPictureSide.
    if (Width > MaxPictureSide || Height > MaxPictureSide)
        throw EInOutError("Obrázek " + QuotedFileName(FileName) + " je příliš velký (" + SizeText(Width, Height) +
                          "); projekt může mít nejvýše 65535 bodů na šířku i na výšku.");
}

void SizeForPicture(TBitmap24& Out, int Width, int Height, const std::string& FileName)
{
    CheckPictureSize(Width, Height, FileName);
    // The check bounds each side, not their product: 65535 x 65535 at 3 bytes a pixel is about
    // 12.9 GB, so allocation can still fail.
    try {
        Out.SetSizeForOverwrite(Width, Height);
    } catch (const std::bad_alloc&) {
        throw EInOutError("Obrázek " + QuotedFileName(FileName) + " (" + SizeText(Width, Height) +
                          ") se nevejde do paměti.");
    }
}
