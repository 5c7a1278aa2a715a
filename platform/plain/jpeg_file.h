#pragma once
// JPEG photographs, decoded as the program imports them: at full size, with block smoothing,
// the floating-point inverse transform and 24-bit colour. Greyscale, YCbCr, RGB, CMYK and YCCK
// files all give 24-bit colour. And the recoloured picture, encoded as the program exports it.
#include <functional>
#include <memory>
#include <string>

#include "platform/plain/bitmap24.h"

class TJpegReader {
public:
    // Reads the file and its header. Throws EInOutError naming the file for a file that cannot
    // be read, is no JPEG or is damaged, for a picture that no project can hold (a side of
    // more than 65535 pixels), for one whose coded data are too short for the size its header
    // claims and for one that would not fit in the memory available (platform/plain/picture_size.h),
    // before anything is allocated for its pixels.
    explicit TJpegReader(const std::string& FileName);
    // The decoder is released in every case.
    ~TJpegReader();
    TJpegReader(const TJpegReader&) = delete;
    TJpegReader& operator=(const TJpegReader&) = delete;

    int Width() const;
    int Height() const;

    // Decodes the whole picture into Out, once. Throws EInOutError for damaged or missing data
    // and for a picture too large for the memory available now, asked before the decoder
    // allocates; Out is then as it was. RowsReady, if given, is told of each band of rows of
    // the picture as soon as it is final, from the top down, so that a writer of its file can
    // write them meanwhile; it must not throw. The picture is then decoded in Out itself, whose
    // pixels a failure leaves unspecified (its size too), and the rows stay where they were told.
    using TRowsReady = std::function<void(const TBitmap24& Picture, int FirstRow, int Rows)>;
    void ReadPicture(TBitmap24& Out, const TRowsReady& RowsReady = {});

private:
    struct TState;
    std::unique_ptr<TState> state_;
};

// The header and the picture in one call.
void LoadJpegFile(const std::string& FileName, TBitmap24& Out);

// Writes Picture as the JPEG file FileName with libjpeg's defaults (JFIF, YCbCr with 2 x 2
// chroma subsampling, the standard Huffman tables), quality 90 with baseline quantisation
// tables, the floating-point forward transform and one sequential scan. The file is written
// whole to a temporary file beside it and renamed (platform/plain/safe_file.h): throws EInOutError
// naming the file when the picture cannot be encoded (an empty one, a side of more than 65500
// pixels) or written, and the file of that name, if any, is then as it was.
void SaveJpegFile(const std::string& FileName, const TBitmap24& Picture);
