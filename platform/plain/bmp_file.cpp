// BMP reading and writing. The reader takes the headers whole into memory, checks every size
// against the file before it allocates anything, and reads 24-bit rows straight into the
// bitmap; other depths go through one row buffer and are converted as they are read.
#include "platform/plain/bmp_file.h"
#include "platform/plain/little_endian.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/plain/errors.h"
#include "platform/plain/picture_size.h"

namespace {

using namespace little_endian;


constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::size_t CoreHeaderSize = 12;
constexpr std::size_t MaxInfoHeaderSize = 124;  // BITMAPV5HEADER
constexpr std::uint64_t MaxBmpFileSize = 0xFFFFFFFFu;

enum : std::uint32_t { BI_RGB = 0, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6 };

// ---- messages ------------------------------------------------------------------------------

[[noreturn]] void Fail(const std::string& fileName, const std::string& what)
{
    throw EInOutError("Soubor " + QuotedFileName(fileName) + " " + what + ".");
}

[[noreturn]] void FailDamaged(const std::string& fileName, const std::string& why)
{
    Fail(fileName, "není čitelný obrázek BMP (" + why + ")");
}

// ---- the file ------------------------------------------------------------------------------

class TReadFile {
public:
    explicit TReadFile(const std::string& fileName) : name_(fileName)
    {
        // Without waiting for a writer when the name is a pipe, which fstat then refuses;
        // reading a regular file is the same either way.
        fd_ = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) Fail(fileName, "nelze otevřít (" + SystemErrorReason(errno) + ")");
        struct stat st {};
        if (fstat(fd_, &st) != 0) {
            // errno is copied first because close may overwrite it. The destructor does not run
            // when the constructor throws, so each refusal after the open closes the descriptor
            // itself.
            const int err = errno;
            close(fd_);
            Fail(fileName, "nelze otevřít (" + SystemErrorReason(err) + ")");
        }
        if (!S_ISREG(st.st_mode)) {
            close(fd_);
            Fail(fileName, "nelze otevřít (není to obyčejný soubor)");
        }
        // Taken once, at opening; ReadHeader checks every size against it. If the file shrinks
        // afterwards, the read that comes up short reports it.
        size_ = static_cast<std::uint64_t>(st.st_size);
    }
    ~TReadFile() { close(fd_); }
    TReadFile(const TReadFile&) = delete;
    TReadFile& operator=(const TReadFile&) = delete;

    std::uint64_t Size() const { return size_; }

    // Exactly n bytes at offset, or the file is short.
    void ReadAt(std::uint64_t offset, void* into, std::size_t n) const
    {
        // n must be at least 1: for an empty buffer preadv returns 0, which ReadVectorAt takes for
        // the end of the file.
        iovec one{into, n};
        ReadVectorAt(offset, &one, 1);
    }

    // Fills every buffer in turn from offset on; iov is used up.
    void ReadVectorAt(std::uint64_t offset, iovec* iov, std::size_t count) const
    {
        std::size_t first = 0;
        while (first < count) {
            // One call takes at most IOV_MAX buffers, so a picture with more rows than that is
            // read in several rounds.
            const int n = static_cast<int>(std::min<std::size_t>(count - first, IOV_MAX));
            const ssize_t got = preadv(fd_, iov + first, n, static_cast<off_t>(offset));
            // An interrupted call has read nothing, so the same request is repeated with offset
            // and buffers unchanged.
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) Fail(name_, "nelze přečíst (" + SystemErrorReason(errno) + ")");
            // End of file while buffers are still waiting to be filled.
            if (got == 0) FailDamaged(name_, "soubor je neúplný");
            offset += static_cast<std::uint64_t>(got);
            // A read may stop anywhere, even inside a buffer. With three buffers of 16 bytes and
            // 40 bytes read, the loop passes the first two and leaves done at 8; the third then
            // starts 8 bytes further on with 8 bytes to go, and the next round continues there.
            auto done = static_cast<std::size_t>(got);
            while (first < count && done >= iov[first].iov_len) done -= iov[first++].iov_len;
            if (first < count) {
                iov[first].iov_base = static_cast<std::uint8_t*>(iov[first].iov_base) + done;
                iov[first].iov_len -= done;
            }
        }
    }

private:
    std::string name_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// ---- the headers ---------------------------------------------------------------------------

// One colour channel of a bit-field pixel: where its bits are and how they become 8 bits.
struct TChannel {
    int shift = 0;
    int bits = 0;
    std::uint32_t mask = 0;

    explicit TChannel(std::uint32_t m = 0) : mask(m)
    {
        // A zero mask keeps bits at 0, for which Of returns 0. Going on would shift a 32-bit value
        // by 32, which is undefined. A mask of 0x7C00 gives shift 10 and 5 bits.
        if (m == 0) return;
        shift = std::countr_zero(m);
        bits = std::popcount(m >> shift);  // a mask with gaps counts its bits as if it had none
    }
    std::uint8_t Of(std::uint32_t pixel) const
    {
        if (bits == 0) return 0;
        const std::uint32_t v = (pixel & mask) >> shift;
        // A wide channel keeps its eight highest bits: 1023 in 10 bits becomes 1023 >> 2 = 255.
        if (bits >= 8) return static_cast<std::uint8_t>(v >> (bits - 8));
        const std::uint32_t top = (1u << bits) - 1;
        // A narrow channel is scaled with rounding so that its maximum reaches 255, which a plain
        // shift would miss. In 5 bits, 31 gives 255 and 16 gives (4080 + 15) / 31 = 132.
        return static_cast<std::uint8_t>((v * 255 + top / 2) / top);
    }
};

// What the pixel readers need, after ReadHeader has checked it: they rely on a supported depth and
// on rows that lie inside the file, and test neither again. The channels serve 16 and 32 bits, the
// palette 8 bits and fewer.
struct THeader {
    int width = 0;
    int height = 0;  // always positive
    bool topDown = false;
    int bitCount = 0;
    std::uint64_t pixelOffset = 0;
    std::uint64_t rowBytes = 0;
    TChannel red, green, blue;
    // Holds 2^bitCount entries for a palette picture, whatever the file supplies, so no index can
    // fall outside it; empty for other depths.
    std::vector<std::array<std::uint8_t, 3>> palette;  // blue, green, red
};

THeader ReadHeader(const TReadFile& file, const std::string& name)
{
    // One read covers both headers and the masks behind a 40-byte one, which end at byte 14 + 40 +
    // 12 = 66. A tiny picture's whole file may be shorter than this buffer, so the read stops at
    // the file size and each branch below tests headBytes before it uses its fields.
    std::uint8_t head[FileHeaderSize + MaxInfoHeaderSize + 16] = {};
    const std::size_t headBytes = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof head, file.Size()));
    // The least that can be interpreted: the file header and the 4 bytes giving the size of the
    // next one, which selects the layout.
    if (headBytes < FileHeaderSize + 4) FailDamaged(name, "soubor je neúplný");
    file.ReadAt(0, head, headBytes);
    if (head[0] != 'B' || head[1] != 'M') Fail(name, "není obrázek BMP");

    THeader h;
    h.pixelOffset = GetU32(head + 10);
    const std::uint32_t infoSize = GetU32(head + FileHeaderSize);
    const std::uint8_t* info = head + FileHeaderSize;
    std::uint32_t compression = BI_RGB;
    std::uint32_t colorsUsed = 0;
    std::size_t paletteEntry = 4;
    // In 64 bits a stored height of -2147483648 can be negated, which would overflow an int.
    std::int64_t height = 0;
    // The short header has unsigned 16-bit sides, so it cannot be top-down, and no compression or
    // colour count, so the defaults above stand. Its palette entries have 3 bytes instead of 4.
    if (infoSize == CoreHeaderSize) {
        if (headBytes < FileHeaderSize + CoreHeaderSize) FailDamaged(name, "soubor je neúplný");
        h.width = static_cast<int>(GetU16(info + 4));
        height = GetU16(info + 6);
        h.bitCount = static_cast<int>(GetU16(info + 10));
        paletteEntry = 3;
    } else if (infoSize >= InfoHeaderSize && infoSize <= MaxInfoHeaderSize) {
        if (headBytes < FileHeaderSize + infoSize) FailDamaged(name, "soubor je neúplný");
        h.width = GetI32(info + 4);
        height = GetI32(info + 8);
        h.bitCount = static_cast<int>(GetU16(info + 14));
        compression = GetU32(info + 16);
        colorsUsed = GetU32(info + 32);
    } else {
        FailDamaged(name, "neznámá hlavička velikosti " + std::to_string(infoSize) + " bajtů");
    }
    // A negative height marks rows stored from the top down; its absolute value is the number of
    // rows.
    h.topDown = height < 0;
    height = height < 0 ? -height : height;
    if (height > MaxPictureSide) height = MaxPictureSide + 1;  // only to be refused below
    h.height = static_cast<int>(height);
    CheckPictureSize(h.width, h.height, name);

    const int bpp = h.bitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        FailDamaged(name, std::to_string(bpp) + " bitů na bod");
    // Three masks are read for either method; an alpha mask is passed over, since the bitmap has
    // no place for it.
    if (compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS) {
        if (bpp != 16 && bpp != 32) FailDamaged(name, "bitová pole u " + std::to_string(bpp) + " bitů na bod");
        // The masks follow a 40-byte header, or lie inside a larger one at the same place.
        if (headBytes < FileHeaderSize + InfoHeaderSize + 12) FailDamaged(name, "soubor je neúplný");
        h.red = TChannel(GetU32(info + 40));
        h.green = TChannel(GetU32(info + 44));
        h.blue = TChannel(GetU32(info + 48));
    } else if (compression != BI_RGB) {
        Fail(name, "je komprimovaný obrázek BMP (způsob " + std::to_string(compression) +
                       "), který program neumí načíst");
    } else if (bpp == 16) {
        // Without masks, 16 bits hold 5 bits per channel and the top bit is ignored.
        h.red = TChannel(0x7C00);
        h.green = TChannel(0x03E0);
        h.blue = TChannel(0x001F);
    } else if (bpp == 32) {
        h.red = TChannel(0xFF0000);
        h.green = TChannel(0x00FF00);
        h.blue = TChannel(0x0000FF);
    }

    if (bpp <= 8) {
        const std::uint32_t most = 1u << bpp;
        // A count of 0 stands for the full palette, and a larger count than the depth can index is
        // cut down. At 8 bits, 0 and 300 both read 256 entries, while 16 reads 16.
        const std::uint32_t entries = colorsUsed == 0 || colorsUsed > most ? most : colorsUsed;
        std::uint64_t at = FileHeaderSize + infoSize;
        // Tested before the allocation and the read, so a truncated palette gets its own message.
        if (at + std::uint64_t{entries} * paletteEntry > file.Size()) FailDamaged(name, "paleta je neúplná");
        std::vector<std::uint8_t> raw(entries * paletteEntry);
        file.ReadAt(at, raw.data(), raw.size());
        // Indices past the palette's end are black.
        h.palette.assign(most, {0, 0, 0});
        for (std::uint32_t i = 0; i < entries; ++i) std::memcpy(h.palette[i].data(), &raw[i * paletteEntry], 3);
    }

    // Rounds the row's bits up to whole 32-bit units: 33 pixels of 1 bit take (33 + 31) / 32 * 4 =
    // 8 bytes. For 24 bits this equals the bitmap's stride, 16 bytes for width 5, and ReadRows24
    // depends on that.
    h.rowBytes = (static_cast<std::uint64_t>(bpp) * static_cast<std::uint64_t>(h.width) + 31) / 32 * 4;
    // The first test keeps the subtraction from wrapping below zero. Comparing with what remains
    // after the offset lets extra bytes behind the pixels pass.
    if (h.pixelOffset > file.Size() || h.rowBytes * static_cast<std::uint64_t>(h.height) > file.Size() - h.pixelOffset)
        FailDamaged(name, "obrazová data jsou neúplná");
    return h;
}

// ---- the pixels ----------------------------------------------------------------------------

// The bitmap row that file row i goes to.
int TargetRow(const THeader& h, int i) { return h.topDown ? i : h.height - 1 - i; }

// 24 bits a pixel: a file row is a bitmap row, padding included, so the rows are read straight
// into place.
void ReadRows24(const TReadFile& file, const THeader& h, TBitmap24& out)
{
    // The buffers are listed in file order, but each points at its target row. A bottom-up file
    // thus fills the bitmap from its last row to its first in one sequential read, without an
    // intermediate copy.
    std::vector<iovec> iov(static_cast<std::size_t>(h.height));
    for (int i = 0; i < h.height; ++i) iov[static_cast<std::size_t>(i)] = {out.ScanLine(TargetRow(h, i)), out.Stride()};
    file.ReadVectorAt(h.pixelOffset, iov.data(), iov.size());
    // The file's padding bytes need not be zero; the bitmap's are.
    const std::size_t used = static_cast<std::size_t>(h.width) * 3;
    if (out.Stride() > used)
        for (int y = 0; y < h.height; ++y) std::memset(out.ScanLine(y) + used, 0, out.Stride() - used);
}

// Writes 3 bytes for each pixel and leaves the padding of dst alone; sizing the bitmap has already
// zeroed it.
void ConvertRow(const THeader& h, const std::uint8_t* src, std::uint8_t* dst)
{
    const int w = h.width;
    switch (h.bitCount) {
    case 1:
    case 4:
    case 8: {
        const int bpp = h.bitCount;
        const int perByte = 8 / bpp;
        const unsigned mask = (1u << bpp) - 1;
        for (int x = 0; x < w; ++x) {
            // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 gives shift 4 and x =
            // 1 gives shift 0; at 1 bit, x = 0 gives shift 7.
            const unsigned shift = static_cast<unsigned>(8 - bpp * (x % perByte + 1));
            const unsigned index = (src[x / perByte] >> shift) & mask;
            std::memcpy(dst + 3 * x, h.palette[index].data(), 3);
        }
        break;
    }
    case 16:
    case 32: {
        const int bytes = h.bitCount / 8;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = src + bytes * x;
            const std::uint32_t pixel = bytes == 2 ? GetU16(p) : GetU32(p);
            dst[3 * x] = h.blue.Of(pixel);
            dst[3 * x + 1] = h.green.Of(pixel);
            dst[3 * x + 2] = h.red.Of(pixel);
        }
        break;
    }
    }
}

// Other depths: one file row at a time through a buffer, converted into its bitmap row.
void ReadRowsConverted(const TReadFile& file, const THeader& h, TBitmap24& out)
{
    // Includes the row's padding, so that consecutive reads advance by whole file rows; the one
    // buffer serves all of them.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(h.rowBytes));
    for (int i = 0; i < h.height; ++i) {
        file.ReadAt(h.pixelOffset + h.rowBytes * static_cast<std::uint64_t>(i), row.data(), row.size());
        ConvertRow(h, row.data(), out.ScanLine(TargetRow(h, i)));
    }
}

// ---- writing -------------------------------------------------------------------------------

std::array<std::uint8_t, FileHeaderSize + InfoHeaderSize> HeaderOf(int width, int height, const std::string& fileName)
{
    if (width <= 0 || height <= 0) ThrowCannotSave(fileName, "obrázek je prázdný");
    const std::uint64_t imageBytes = TBitmap24::BytesFor(width, height);
    const std::uint64_t fileBytes = FileHeaderSize + InfoHeaderSize + imageBytes;
    if (fileBytes > MaxBmpFileSize) ThrowCannotSave(fileName, "obrázek je pro soubor BMP příliš velký (nad 4 GB)");
    std::array<std::uint8_t, FileHeaderSize + InfoHeaderSize> head{};
    head[0] = 'B';
    head[1] = 'M';
    PutU32(&head[2], static_cast<std::uint32_t>(fileBytes));
    PutU32(&head[10], FileHeaderSize + InfoHeaderSize);
    std::uint8_t* info = &head[FileHeaderSize];
    PutU32(info, InfoHeaderSize);
    PutU32(info + 4, static_cast<std::uint32_t>(width));
    PutU32(info + 8, static_cast<std::uint32_t>(height));  // positive: bottom-up
    PutU16(info + 12, 1);
    PutU16(info + 14, 24);
    PutU32(info + 16, BI_RGB);
    PutU32(info + 20, static_cast<std::uint32_t>(imageBytes));
    return head;
}

}  // namespace

void LoadBmpFile(const std::string& FileName, TBitmap24& Out)
{
    const TReadFile file(FileName);
    const THeader h = ReadHeader(file, FileName);
    // Everything that can fail works on this local bitmap. Out changes only in the final move, so
    // an error halfway through the rows cannot leave it partly filled.
    TBitmap24 picture;
    SizeForPicture(picture, h.width, h.height, FileName);
    if (h.bitCount == 24)
        ReadRows24(file, h, picture);
    else
        ReadRowsConverted(file, h, picture);
    Out = std::move(picture);
}

TPreparedFile PrepareBmpFile(const std::string& FileName, const TBitmap24& Bitmap)
{
    const auto head = HeaderOf(Bitmap.Width(), Bitmap.Height(), FileName);
    // The bitmap's rows are padded as a BMP file's rows are, padding zero: each goes as it is.
    std::vector<std::span<const std::uint8_t>> pieces;
    pieces.reserve(static_cast<std::size_t>(Bitmap.Height()) + 1);
    pieces.emplace_back(head.data(), head.size());
    for (int y = Bitmap.Height() - 1; y >= 0; --y) pieces.emplace_back(Bitmap.ScanLine(y), Bitmap.Stride());
    return TPreparedFile(FileName, pieces);
}

// Bands are gathered up to this many bytes before they are written, so that a narrow picture
// makes no call for every few rows; a band of a wide one goes at once, while it is still in the
// processor's cache.
constexpr std::uint64_t BandBytes = 256 * 1024;
// And the system is asked to start putting them on the disk every this many bytes, so that the
// sync at the end has little left to wait for.
constexpr std::uint64_t WriteBackBytes = 16 * 1024 * 1024;

TBmpFileWriter::TBmpFileWriter(const std::string& FileName, int Width, int Height)
    : fileName_(FileName), height_(Height), stride_(TBitmap24::BytesFor(Width, 1))
{
    static_assert(sizeof(head_) == FileHeaderSize + InfoHeaderSize);
    // Told from a decoder's callback, which must not throw: a failure here waits for Finish.
    try {
        head_ = HeaderOf(Width, Height, FileName);
        pieces_.reserve(static_cast<std::size_t>(Height) + 1);
        bands_.reserve(static_cast<std::size_t>(Height));
        file_.emplace(FileName);
    } catch (...) {
        refused_ = std::current_exception();
        return;
    }
    try {
        thread_ = std::thread([this] { WriteBands(); });
    } catch (const std::system_error&) {
        // No thread to be had: the bands are written as they come instead.
    }
}

TBmpFileWriter::~TBmpFileWriter() { Stop(); }

void TBmpFileWriter::Stop() noexcept
{
    if (!thread_.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(guard_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void TBmpFileWriter::Write(const TBand& band, bool withHeader) noexcept
{
    // Within the capacity reserved for every row and the header: nothing is allocated.
    pieces_.clear();
    if (withHeader) pieces_.emplace_back(head_.data(), head_.size());
    const int end = band.first + band.rows;
    for (int y = end - 1; y >= band.first; --y) pieces_.emplace_back(band.picture->ScanLine(y), stride_);
    const std::uint64_t offset = withHeader ? 0 : head_.size() + static_cast<std::uint64_t>(height_ - end) * stride_;
    file_->WriteAt(offset, pieces_);
    sinceWriteBack_ += static_cast<std::uint64_t>(band.rows) * stride_;
    if (sinceWriteBack_ >= WriteBackBytes) {
        file_->StartWriteBack();
        sinceWriteBack_ = 0;
    }
}

// The thread's work: every band handed to it, in order, until told to stop.
void TBmpFileWriter::WriteBands() noexcept
{
    std::unique_lock<std::mutex> lock(guard_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || written_ < bands_.size(); });
        if (written_ == bands_.size()) return;  // stopping, and nothing is left
        const TBand band = bands_[written_];
        lock.unlock();
        Write(band, false);
        lock.lock();
        ++written_;
    }
}

void TBmpFileWriter::RowsReady(const TBitmap24& Picture, int FirstRow, int Rows) noexcept
{
    if (refused_ || FirstRow != pendingFirst_ + pendingRows_) return;
    pendingRows_ += Rows;
    // The last rows go with the header, which comes right before them in the file. Where the
    // bands are cut depends on the picture alone, so a file is written in the same calls
    // however fast the thread is.
    if (static_cast<std::uint64_t>(pendingRows_) * stride_ < BandBytes || pendingFirst_ + pendingRows_ >= height_)
        return;
    const TBand band{&Picture, pendingFirst_, pendingRows_};
    pendingFirst_ += pendingRows_;
    pendingRows_ = 0;
    if (!thread_.joinable()) return Write(band, false);
    {
        const std::lock_guard<std::mutex> lock(guard_);
        bands_.push_back(band);  // within the capacity: a band holds at least one row
    }
    wake_.notify_one();
}

TPreparedFile TBmpFileWriter::Finish(const TBitmap24& Picture)
{
    Stop();  // the thread writes what it was handed first
    if (refused_) std::rethrow_exception(refused_);
    if (pendingFirst_ + pendingRows_ != height_) ThrowCannotSave(fileName_, "obrázek není celý");
    Write(TBand{&Picture, pendingFirst_, pendingRows_}, true);
    return file_->Finish();
}

void SaveBmpFile(const std::string& FileName, const TBitmap24& Bitmap) { PrepareBmpFile(FileName, Bitmap).Commit(); }
