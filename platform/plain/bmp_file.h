#pragma once
// Windows BMP files: a project's picture is an uncompressed 24-bit BMP (file header, 40-byte
// information header, rows from the bottom up, blue-green-red, each row padded to 4 bytes).
#include <array>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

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

// The same file written while its picture is made from the top row down (a photograph being
// decoded): each band of rows, once final, goes where the bottom-up file keeps it, written by a
// thread of the writer's own (or by the caller's where no thread can be started), so that the
// writing overlaps the making; what PrepareBmpFile would refuse or fail at, Finish reports. The
// picture's rows must stay where they are until Finish has returned or the writer is dropped.
class TBmpFileWriter {
public:
    TBmpFileWriter(const std::string& FileName, int Width, int Height);
    // Stops the writing and removes the temporary file, unless Finish made it a prepared file.
    ~TBmpFileWriter();
    TBmpFileWriter(const TBmpFileWriter&) = delete;
    TBmpFileWriter& operator=(const TBmpFileWriter&) = delete;

    // Rows FirstRow to FirstRow + Rows - 1 of Picture (of the size given above) are final;
    // bands come in order from row 0, each right below the one before.
    void RowsReady(const TBitmap24& Picture, int FirstRow, int Rows) noexcept;
    // Writes what is still due, with the file's header, once every row was ready. Throws
    // EInOutError as PrepareBmpFile does; no temporary file then remains.
    TPreparedFile Finish(const TBitmap24& Picture);

private:
    struct TBand {
        const TBitmap24* picture;
        int first, rows;
    };
    void Write(const TBand& band, bool withHeader) noexcept;
    void WriteBands() noexcept;
    void Stop() noexcept;

    std::string fileName_;
    std::exception_ptr refused_;  // the file cannot be made: nothing is written
    std::optional<TFileWriter> file_;
    std::array<std::uint8_t, 54> head_{};  // the file header and the information header
    int height_ = 0;
    std::size_t stride_ = 0;
    int pendingFirst_ = 0;  // rows ready but not handed to the writing yet
    int pendingRows_ = 0;
    std::uint64_t sinceWriteBack_ = 0;
    std::vector<std::span<const std::uint8_t>> pieces_;  // the writing's

    // Bands handed to the thread; capacity for one a row, so that handing one allocates nothing.
    std::vector<TBand> bands_;
    std::size_t written_ = 0;  // of bands_, by the thread
    bool stopping_ = false;
    std::mutex guard_;
    std::condition_variable wake_;
    std::thread thread_;
};

// Writes the bitmap as a 24-bit BMP file with WriteFileSafely.
void SaveBmpFile(const std::string& FileName, const TBitmap24& Bitmap);
