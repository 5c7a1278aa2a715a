// JPEG decoding and encoding through libjpeg called directly. Every libjpeg call runs inside the
// error manager's Run, so that an error comes back here instead of ending the process; the codec
// is destroyed by its owner's destructor whatever state it was left in.
#include "platform/plain/jpeg_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <jerror.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/plain/errors.h"
#include "platform/plain/jpeg_error.h"
#include "platform/plain/picture_size.h"
#include "platform/plain/safe_file.h"

namespace {

std::vector<unsigned char> ReadFileBytes(const std::string& fileName)
{
    // Without waiting for a writer when the name is a pipe, which fstat then refuses; reading
    // a regular file is the same either way.
    const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw EInOutError("Soubor " + QuotedFileName(fileName) + " nelze otevřít (" + SystemErrorReason(errno) + ").");
    struct stat st {};
    std::string failure;
    if (fstat(fd, &st) != 0)
        failure = SystemErrorReason(errno);
    else if (!S_ISREG(st.st_mode))
        failure = "není to obyčejný soubor";
    if (!failure.empty()) {
        close(fd);
        throw EInOutError("Soubor " + QuotedFileName(fileName) + " nelze otevřít (" + failure + ").");
    }
    if (static_cast<std::uint64_t>(st.st_size) > AvailableMemory()) {
        close(fd);
        throw EInOutError("Soubor " + QuotedFileName(fileName) + " nelze otevřít (nevejde se do paměti).");
    }
    std::vector<unsigned char> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(st.st_size));
    } catch (...) {
        close(fd);
        throw;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            close(fd);
            throw EInOutError("Soubor " + QuotedFileName(fileName) + " nelze přečíst (" + SystemErrorReason(err) + ").");
        }
        if (n == 0) break;  // it shrank meanwhile; the decoder finds it short
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    bytes.resize(done);
    return bytes;
}

// CMYK as Adobe's programs write it stores each ink inverted (255 = no ink); other writers
// store it plainly.
void CmykRowToBgr(const unsigned char* cmyk, std::uint8_t* bgr, int width, bool inverted)
{
    for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        bgr[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
        bgr[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        bgr[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
    }
}

constexpr int RowsPerCall = 16;

}  // namespace

struct TJpegReader::TState {
    std::string fileName;
    std::vector<unsigned char> bytes;
    TJpegErrorManager errors;
    jpeg_decompress_struct info{};
    bool created = false;
    bool read = false;

    TState() = default;
    TState(const TState&) = delete;
    TState& operator=(const TState&) = delete;
    // Here rather than in the reader's destructor, which does not run when its constructor
    // throws (a file refused at its header).
    ~TState()
    {
        if (created) jpeg_destroy_decompress(&info);
    }

    [[noreturn]] void Fail() const
    {
        throw EInOutError("Soubor " + QuotedFileName(fileName) + " není čitelný obrázek JPEG (" + errors.Message() + ").");
    }
};

namespace {

// A header may claim a picture far larger than its file could ever hold, and the decoder finds
// the data missing only after the whole picture has been allocated, so a file whose data after
// the first scan's header are too short for the size it claims is refused first.
//
// A Huffman-coded scan, the first of a progressive file too, spends at least one bit on every
// MCU (a block's DC code is never shorter). An arithmetic-coded scan has no such bound: its coder
// spends a tiny fraction of a bit on a block that repeats its neighbour, and its decoder supplies
// zeros where the data end, as the standard lets it, so that 200 bytes can claim a picture of
// any size. No photograph is coded that sparsely: even at the lowest quality one holds a byte for
// every two or three MCUs. A picture of up to ArithmeticFreeMcus MCUs (16 million pixels with
// chroma halved both ways) is decoded whatever its data; beyond that, its data must hold a byte
// for every McusPerArithmeticByte MCUs more.
constexpr std::uint64_t ArithmeticFreeMcus = std::uint64_t{1} << 16;
constexpr std::uint64_t McusPerArithmeticByte = 64;

std::uint64_t LeastScanBytes(const jpeg_decompress_struct& info)
{
    if (info.max_h_samp_factor < 1 || info.max_v_samp_factor < 1) return 0;
    const std::uint64_t mcuWidth = 8u * static_cast<unsigned>(info.max_h_samp_factor);
    const std::uint64_t mcuHeight = 8u * static_cast<unsigned>(info.max_v_samp_factor);
    const std::uint64_t mcus = (info.image_width + mcuWidth - 1) / mcuWidth * ((info.image_height + mcuHeight - 1) / mcuHeight);
    if (!info.arith_code) return (mcus + 7) / 8;
    return mcus > ArithmeticFreeMcus ? (mcus - ArithmeticFreeMcus) / McusPerArithmeticByte : 0;
}

void CheckScanLength(const jpeg_decompress_struct& info, const std::string& fileName)
{
    if (info.src->bytes_in_buffer < LeastScanBytes(info))
        throw EInOutError("Soubor " + QuotedFileName(fileName) + " není čitelný obrázek JPEG (obrazová data jsou pro " +
                          std::to_string(info.image_width) + " × " + std::to_string(info.image_height) +
                          " bodů příliš krátká).");
}

// What decoding takes besides the picture itself: a progressive file, or one whose components
// come in scans of their own, is first gathered whole as coefficients (64 of 2 bytes a block of
// every component); every file needs rows of samples for a band of MCUs, counted generously.
std::uint64_t DecoderBytes(const jpeg_decompress_struct& info)
{
    const auto maxH = static_cast<std::uint64_t>(std::max(info.max_h_samp_factor, 1));
    const auto maxV = static_cast<std::uint64_t>(std::max(info.max_v_samp_factor, 1));
    const auto components = static_cast<std::uint64_t>(std::max(info.num_components, 1));
    std::uint64_t bytes = std::uint64_t{info.image_width} * components * maxV * 8 * 4;
    if (info.progressive_mode || info.comps_in_scan < info.num_components) {
        for (int i = 0; i < info.num_components; ++i) {
            const jpeg_component_info& c = info.comp_info[i];
            const auto h = static_cast<std::uint64_t>(std::max(c.h_samp_factor, 1));
            const auto v = static_cast<std::uint64_t>(std::max(c.v_samp_factor, 1));
            const std::uint64_t across = (std::uint64_t{info.image_width} * h + maxH * 8 - 1) / (maxH * 8);
            const std::uint64_t down = (std::uint64_t{info.image_height} * v + maxV * 8 - 1) / (maxV * 8);
            bytes += (across + h - 1) / h * h * ((down + v - 1) / v * v) * 64 * sizeof(JCOEF);
        }
    }
    return bytes;
}

void CheckFitsInMemory(const jpeg_decompress_struct& info, const std::string& fileName)
{
    const int width = static_cast<int>(info.image_width), height = static_cast<int>(info.image_height);
    CheckPictureFitsInMemory(width, height, PictureBytes(width, height) + DecoderBytes(info), fileName);
}

}  // namespace

TJpegReader::TJpegReader(const std::string& FileName) : state_(std::make_unique<TState>())
{
    TState& s = *state_;
    s.fileName = FileName;
    s.bytes = ReadFileBytes(FileName);
    s.info.err = s.errors.Manager();
    if (!s.errors.Run([&] {
            jpeg_create_decompress(&s.info);
            s.created = true;
            jpeg_mem_src(&s.info, s.bytes.data(), static_cast<unsigned long>(s.bytes.size()));
            jpeg_read_header(&s.info, TRUE);
        }))
        s.Fail();
    CheckPictureSize(static_cast<int>(std::min<JDIMENSION>(s.info.image_width, 1u << 30)),
                     static_cast<int>(std::min<JDIMENSION>(s.info.image_height, 1u << 30)), FileName);
    CheckScanLength(s.info, FileName);
    CheckFitsInMemory(s.info, FileName);
}

TJpegReader::~TJpegReader() = default;

int TJpegReader::Width() const { return static_cast<int>(state_->info.image_width); }
int TJpegReader::Height() const { return static_cast<int>(state_->info.image_height); }

void TJpegReader::ReadPicture(TBitmap24& Out, const TRowsReady& RowsReady)
{
    TState& s = *state_;
    if (s.read) throw EInOutError("Soubor " + QuotedFileName(s.fileName) + " již byl načten.");
    s.read = true;
    jpeg_decompress_struct& info = s.info;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.scale_num = 1;
    info.scale_denom = 1;
    info.do_block_smoothing = TRUE;
    info.dct_method = JDCT_FLOAT;
    // Blue-green-red is the bitmap's own order, so rows are decoded straight into it.
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    // Memory may have gone to others since the header was read; the decoder takes its share now.
    CheckFitsInMemory(info, s.fileName);
    if (!s.errors.Run([&] { jpeg_start_decompress(&info); })) s.Fail();

    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    // Told of its rows, the caller may be writing them while the rest is decoded, so they are
    // decoded where the caller keeps them, never in a bitmap of this call that a failure frees.
    TBitmap24 own;
    TBitmap24& picture = RowsReady ? Out : own;
    SizeForPicture(picture, width, height, s.fileName);
    std::vector<unsigned char> cmykRow(cmyk ? static_cast<std::size_t>(width) * 4 : 0);
    const bool inverted = info.saw_Adobe_marker;

    const bool decoded = s.errors.Run([&] {
        JSAMPROW rows[RowsPerCall];
        while (info.output_scanline < info.output_height) {
            const int y = static_cast<int>(info.output_scanline);
            if (cmyk) {
                rows[0] = cmykRow.data();
                if (jpeg_read_scanlines(&info, rows, 1) == 1) CmykRowToBgr(cmykRow.data(), picture.ScanLine(y), width, inverted);
            } else {
                const int n = std::min(RowsPerCall, height - y);
                for (int i = 0; i < n; ++i) rows[i] = picture.ScanLine(y + i);
                jpeg_read_scanlines(&info, rows, static_cast<JDIMENSION>(n));
            }
            const int done = static_cast<int>(info.output_scanline) - y;
            if (RowsReady && done > 0) RowsReady(picture, y, done);
        }
        jpeg_finish_decompress(&info);
    });
    if (!decoded) s.Fail();
    if (!RowsReady) Out = std::move(own);
}

void LoadJpegFile(const std::string& FileName, TBitmap24& Out)
{
    TJpegReader reader(FileName);
    reader.ReadPicture(Out);
}

// ---- encoding ------------------------------------------------------------------------------

namespace {

// libjpeg's output collected in pieces of memory that are written to the file as they are, so
// that a growing output is never copied into a larger buffer. A memory shortage inside a
// callback becomes libjpeg's own error: no exception may pass through the library's frames.
class TPieceDestination {
public:
    static constexpr std::size_t PieceSize = std::size_t{1} << 20;

    TPieceDestination()
    {
        pub_.init_destination = &Init;
        pub_.empty_output_buffer = &Empty;
        pub_.term_destination = &Term;
    }
    TPieceDestination(const TPieceDestination&) = delete;
    TPieceDestination& operator=(const TPieceDestination&) = delete;

    jpeg_destination_mgr* Manager() { return &pub_; }

    std::vector<std::span<const std::uint8_t>> Pieces() const
    {
        return {pieces_.begin(), pieces_.end()};
    }

private:
    static TPieceDestination& Of(j_compress_ptr info) { return *reinterpret_cast<TPieceDestination*>(info->dest); }

    void NewPiece(j_compress_ptr info)
    {
        bool failed = false;
        try {
            pieces_.emplace_back(PieceSize);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        if (failed) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
        pub_.next_output_byte = pieces_.back().data();
        pub_.free_in_buffer = PieceSize;
    }

    static void Init(j_compress_ptr info) { Of(info).NewPiece(info); }

    // Called with the whole current piece full.
    static boolean Empty(j_compress_ptr info)
    {
        Of(info).NewPiece(info);
        return TRUE;
    }

    static void Term(j_compress_ptr info)
    {
        TPieceDestination& self = Of(info);
        self.pieces_.back().resize(PieceSize - self.pub_.free_in_buffer);
    }

    jpeg_destination_mgr pub_{};  // first, so that the codec's pointer to it leads back here
    std::vector<std::vector<std::uint8_t>> pieces_;
};

static_assert(std::is_standard_layout_v<TPieceDestination>);

struct TJpegWriter {
    TJpegErrorManager errors;
    TPieceDestination destination;
    jpeg_compress_struct info{};
    bool created = false;

    TJpegWriter() { info.err = errors.Manager(); }
    ~TJpegWriter()
    {
        if (created) jpeg_destroy_compress(&info);
    }
    TJpegWriter(const TJpegWriter&) = delete;
    TJpegWriter& operator=(const TJpegWriter&) = delete;
};

}  // namespace

void SaveJpegFile(const std::string& FileName, const TBitmap24& Picture)
{
    TJpegWriter w;
    jpeg_compress_struct& info = w.info;
    const bool encoded = w.errors.Run([&] {
        jpeg_create_compress(&info);
        w.created = true;
        info.dest = w.destination.Manager();
        info.image_width = static_cast<JDIMENSION>(Picture.Width());
        info.image_height = static_cast<JDIMENSION>(Picture.Height());
        info.input_components = 3;
        // Blue-green-red is the bitmap's own order, so its rows go to the encoder as they are.
        info.in_color_space = JCS_EXT_BGR;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, 90, TRUE);
        info.dct_method = JDCT_FLOAT;
        jpeg_start_compress(&info, TRUE);
        JSAMPROW rows[RowsPerCall];
        while (info.next_scanline < info.image_height) {
            const int y = static_cast<int>(info.next_scanline);
            const int n = std::min(RowsPerCall, Picture.Height() - y);
            // The encoder only reads the rows it is given.
            for (int i = 0; i < n; ++i) rows[i] = const_cast<JSAMPLE*>(Picture.ScanLine(y + i));
            jpeg_write_scanlines(&info, rows, static_cast<JDIMENSION>(n));
        }
        jpeg_finish_compress(&info);
    });
    if (!encoded) ThrowCannotSave(FileName, "obrázek JPEG nelze vytvořit (" + w.errors.Message() + ")");
    const std::vector<std::span<const std::uint8_t>> pieces = w.destination.Pieces();
    WriteFileSafely(FileName, pieces);
}
