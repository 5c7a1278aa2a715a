// The project's mask file: the run-length mask, the layer list and the colour schemes, in the
// little-endian layout that the program has always written. The whole file is built in memory
// (a buffer kept between saves) and written once; reading takes the whole file into memory and parses it with every count
// checked against the bytes that are left.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "model/mask.h"
#include "platform/plain/little_endian.h"
#include "platform/plain/errors.h"
#include "platform/plain/safe_file.h"

namespace {

using namespace little_endian;


constexpr std::size_t TextFieldSize = 32;
constexpr std::size_t TextMaxBytes = TextFieldSize - 1;  // a stored field always ends in a zero
constexpr std::size_t RunRecordSize = 5;
constexpr std::size_t RowHeaderSize = 2;
constexpr std::size_t CountSize = 4;
constexpr std::size_t LayerRecordSize = 132;
constexpr std::size_t SchemeHeaderSize = TextFieldSize + CountSize;
constexpr std::int64_t MaxField16 = 65535;

// ---- messages ------------------------------------------------------------------------------

[[noreturn]] void FailOpen(const std::string& fileName, const std::string& why)
{
    throw EInOutError("Soubor " + QuotedFileName(fileName) + " nelze otevřít (" + why + ").");
}

// ---- bytes ---------------------------------------------------------------------------------

void PutFlag(std::uint8_t* p, bool v) { PutU32(p, v ? 1 : 0); }

// The field is cleared and at most 31 bytes go in, so that one zero always ends it.
void PutText(std::uint8_t* p, const std::string& text)
{
    std::memset(p, 0, TextFieldSize);
    std::memcpy(p, text.data(), std::min(text.size(), TextMaxBytes));
}

// Files written elsewhere put other values in the upper bytes; only the lowest one counts.
bool GetFlag(const std::uint8_t* p) { return p[0] != 0; }

// The bytes before the first zero, or all 32 when the field holds none.
std::string GetText(const std::uint8_t* p)
{
    const void* zero = std::memchr(p, 0, TextFieldSize);
    const std::size_t n = zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - p)
                               : TextFieldSize;
    return std::string(reinterpret_cast<const char*>(p), n);
}

// Hands out consecutive pieces of a buffer sized in advance for the whole file. The buffer is
// kept from one save to the next (a save is done once it returns, the bytes being in the file
// by then), so that saving pays neither for fresh memory nor for clearing it: every byte of the
// file is written by its field, the texts' fields cleared first. It is given back when a much
// smaller file follows, so it holds at most twice the last file.
class TByteWriter {
public:
    explicit TByteWriter(std::size_t size) : bytes_(Kept())
    {
        if (bytes_.capacity() > 2 * size) TBuffer().swap(bytes_);
        bytes_.resize(size);
    }
    std::uint8_t* Take(std::size_t n)
    {
        std::uint8_t* p = bytes_.data() + pos_;
        pos_ += n;
        return p;
    }
    std::span<const std::uint8_t> Bytes() const { return {bytes_.data(), bytes_.size()}; }

private:
    // Growing the buffer leaves the new bytes as they come: they are written before the file is.
    template <class T>
    struct TNoInit : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = TNoInit<U>;
        };
        TNoInit() = default;
        template <class U>
        TNoInit(const TNoInit<U>&) {}
        template <class U>
        void construct(U* p) { ::new (static_cast<void*>(p)) U; }
        template <class U, class... A>
        void construct(U* p, A&&... a) { ::new (static_cast<void*>(p)) U(std::forward<A>(a)...); }
    };
    using TBuffer = std::vector<std::uint8_t, TNoInit<std::uint8_t>>;
    static TBuffer& Kept()
    {
        static TBuffer kept;
        return kept;
    }

    TBuffer& bytes_;
    std::size_t pos_ = 0;
};

// Hands out consecutive pieces of the file's bytes; asking for more than is left is a damaged
// file. Counts are checked with Reserve before anything is allocated for them.
class TByteReader {
public:
    TByteReader(std::span<const std::uint8_t> bytes, const std::string& fileName)
        : bytes_(bytes), fileName_(fileName) {}

    const std::uint8_t* Take(std::size_t n)
    {
        if (n > bytes_.size() - pos_) Damaged();
        const std::uint8_t* p = bytes_.data() + pos_;
        pos_ += n;
        return p;
    }

    // count records of at least minSize bytes each must fit in what is left.
    void Reserve(std::uint64_t count, std::size_t minSize) const
    {
        if (count * minSize > bytes_.size() - pos_) Damaged();
    }

private:
    [[noreturn]] void Damaged() const
    {
        throw EInOutError("Soubor " + QuotedFileName(fileName_) +
                          " je poškozený nebo neúplný (chyba na pozici " + std::to_string(pos_) + ").");
    }

    std::span<const std::uint8_t> bytes_;
    const std::string& fileName_;
    std::size_t pos_ = 0;
};

// ---- records -------------------------------------------------------------------------------

// The record order differs from TLayer's: the texts first, then colours, flags and numbers.
void WriteLayer(TByteWriter& out, const TLayer& Layer)
{
    std::uint8_t* p = out.Take(LayerRecordSize);
    PutText(p + 0, Layer.Name);
    PutText(p + 32, Layer.Reserved);
    PutText(p + 64, Layer.ParentName);
    PutI32(p + 96, Layer.RealColor);
    PutI32(p + 100, Layer.MaskColor);
    PutI32(p + 104, Layer.PaintColor);
    PutFlag(p + 108, Layer.Locked);
    PutFlag(p + 112, Layer.Subordinate);
    PutI32(p + 116, Layer.OdstinId);
    PutI32(p + 120, Layer.VejirId);
    PutI32(p + 124, Layer.Quantity);
    PutI32(p + 128, Layer.FirmaId);
}

void ReadLayer(TByteReader& in, TLayer& Layer)
{
    const std::uint8_t* p = in.Take(LayerRecordSize);
    Layer.Name = GetText(p + 0);
    Layer.Reserved = GetText(p + 32);
    Layer.ParentName = GetText(p + 64);
    Layer.Selected = false;  // not stored
    Layer.Hidden = false;
    Layer.RealColor = GetI32(p + 96);
    Layer.MaskColor = GetI32(p + 100);
    Layer.PaintColor = GetI32(p + 104);
    Layer.Locked = GetFlag(p + 108);
    Layer.Subordinate = GetFlag(p + 112);
    Layer.OdstinId = GetI32(p + 116);
    Layer.VejirId = GetI32(p + 120);
    Layer.Quantity = GetI32(p + 124);
    Layer.FirmaId = GetI32(p + 128);
}

// ---- writing -------------------------------------------------------------------------------

// The fields are 16 bits wide: a value that does not fit is refused, never cut to its low bits,
// and so is anything else that would give a file the reader refuses. The runs' bounds are
// checked while they are serialized, in the same pass.
void CheckFits(const TMask& mask, const TLayerList& Layers, const std::string& fileName)
{
    if (mask.Width < 0 || mask.Width > MaxField16 || mask.Height < 0 || mask.Height > MaxField16)
        ThrowCannotSave(fileName, "obrázek je širší nebo vyšší než 65535 bodů");
    if (mask.Rows.size() != static_cast<std::size_t>(mask.Height))
        ThrowCannotSave(fileName, "počet řádků masky neodpovídá její výšce");
    for (std::size_t y = 0; y < mask.Rows.size(); ++y)
        if (mask.Rows[y].size() > static_cast<std::size_t>(MaxField16))
            ThrowCannotSave(fileName, "řádek " + std::to_string(y) + " masky má více než 65535 úseků");
    if (Layers.size() > static_cast<std::size_t>(MaxLayers))
        ThrowCannotSave(fileName, "projekt má více než 255 vrstev");
}

std::size_t FileSize(const TMask& mask, const TLayerList& Layers, const TSchemeList& Schemes)
{
    std::size_t size = 4;
    for (const TMaskRow& row : mask.Rows) size += RowHeaderSize + RunRecordSize * row.size();
    size += CountSize + LayerRecordSize * Layers.size();
    size += CountSize;
    for (const TScheme& scheme : Schemes)
        size += SchemeHeaderSize + LayerRecordSize * scheme.SavedLayers.size();
    return size;
}

// The file's bytes, in the writer's buffer until the next save.
std::span<const std::uint8_t> Serialize(const TMask& mask, const TLayerList& Layers,
                                        const TSchemeList& Schemes, const std::string& fileName)
{
    TByteWriter out(FileSize(mask, Layers, Schemes));
    std::uint8_t* head = out.Take(4);
    PutU16(head, static_cast<std::uint32_t>(mask.Width));
    PutU16(head + 2, static_cast<std::uint32_t>(mask.Height));
    for (std::size_t y = 0; y < mask.Rows.size(); ++y) {
        const TMaskRow& row = mask.Rows[y];
        PutU16(out.Take(RowHeaderSize), static_cast<std::uint32_t>(row.size()));
        std::uint8_t* p = out.Take(RunRecordSize * row.size());
        std::uint32_t bits = 0;  // any bit above the low 16, or a sign, means it does not fit
        for (const TMaskRun& run : row) {  // as they are: equal neighbours are not merged
            const auto start = static_cast<std::uint32_t>(run.StartX);
            const auto end = static_cast<std::uint32_t>(run.EndX);
            bits |= start | end;
            if constexpr (std::endian::native == std::endian::little) {
                // One 8-byte store a record: its last 3 bytes fall on what is written after it
                // (the next record, the next row's count, at last the layer count).
                const std::uint64_t record = run.Layer | std::uint64_t{start & 0xFFFF} << 8 | std::uint64_t{end & 0xFFFF} << 24;
                std::memcpy(p, &record, sizeof record);
            } else {
                p[0] = run.Layer;
                PutU16(p + 1, start);
                PutU16(p + 3, end);
            }
            p += RunRecordSize;
        }
        if (bits > static_cast<std::uint32_t>(MaxField16))
            ThrowCannotSave(fileName, "úsek v řádku " + std::to_string(y) + " masky leží mimo rozsah 0 až 65535");
    }
    PutU32(out.Take(CountSize), static_cast<std::uint32_t>(Layers.size()));
    for (const TLayer& layer : Layers) WriteLayer(out, layer);
    PutU32(out.Take(CountSize), static_cast<std::uint32_t>(Schemes.size()));
    for (const TScheme& scheme : Schemes) {
        std::uint8_t* p = out.Take(SchemeHeaderSize);
        PutText(p, scheme.Name);
        PutU32(p + TextFieldSize, static_cast<std::uint32_t>(scheme.SavedLayers.size()));
        for (const TLayer& layer : scheme.SavedLayers) WriteLayer(out, layer);
    }
    return out.Bytes();
}

// ---- reading -------------------------------------------------------------------------------

class TFd {
public:
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd() { close(fd_); }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;

private:
    int fd_;
};

// Opened for reading and writing, as the program always has: a mask file that may not be
// written is not opened at all.
// The file's bytes; the buffer is not zeroed first, it is read over at once.
struct TFileBytes {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;
    std::span<const std::uint8_t> Span() const { return {data.get(), size}; }
};

TFileBytes ReadWholeFile(const std::string& fileName)
{
    const int fd = open(fileName.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) FailOpen(fileName, SystemErrorReason(errno));
    const TFd file(fd);
    struct stat st {};
    if (fstat(fd, &st) != 0) FailOpen(fileName, SystemErrorReason(errno));
    if (!S_ISREG(st.st_mode)) FailOpen(fileName, "není to obyčejný soubor");
    const auto size = static_cast<std::size_t>(st.st_size);
    TFileBytes bytes{std::make_unique_for_overwrite<std::uint8_t[]>(size), size};
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = read(fd, bytes.data.get() + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw EInOutError("Soubor " + QuotedFileName(fileName) + " nelze přečíst (" +
                              SystemErrorReason(errno) + ").");
        if (n == 0) break;  // it shrank meanwhile; the parser finds it short
        done += static_cast<std::size_t>(n);
    }
    bytes.size = done;
    return bytes;
}

// The run records of a row turned into runs in a buffer that stays in the cache, from which the
// row is then built at its size with one block copy: each run of the row is written once, and
// nothing is zeroed first (a row sized with resize and then written would be zeroed, which costs
// as much as reading it). The padding after each run's layer is zero.
void DecodeRunsPlainly(const std::uint8_t* p, std::size_t count, TMaskRun* out)
{
    for (std::size_t i = 0; i < count; ++i, p += RunRecordSize)
        out[i] = TMaskRun{p[0], static_cast<std::int32_t>(GetU16(p + 1)), static_cast<std::int32_t>(GetU16(p + 3))};
}

#if defined(__GNUC__) && defined(__x86_64__)
#define ZANTEVA_WIDE_RUN_DECODE 1
// Four records (20 bytes) become four runs (48 bytes) by three byte shuffles of two loads that
// stay inside the records; the rest plainly. The padding bytes are shuffled in as zeros.
__attribute__((target("ssse3"))) void DecodeRunsWide(const std::uint8_t* p, std::size_t count, TMaskRun* out)
{
    static_assert(sizeof(TMaskRun) == 12 && offsetof(TMaskRun, StartX) == 4 && offsetof(TMaskRun, EndX) == 8);
    constexpr char Z = static_cast<char>(0x80);
    const __m128i first = _mm_setr_epi8(0, Z, Z, Z, 1, 2, Z, Z, 3, 4, Z, Z, 5, Z, Z, Z);
    const __m128i second = _mm_setr_epi8(6, 7, Z, Z, 8, 9, Z, Z, 10, Z, Z, Z, 11, 12, Z, Z);
    const __m128i third = _mm_setr_epi8(9, 10, Z, Z, 11, Z, Z, Z, 12, 13, Z, Z, 14, 15, Z, Z);  // from byte 4 on
    std::size_t i = 0;
    auto* to = reinterpret_cast<std::uint8_t*>(out);
    for (; i + 4 <= count; i += 4, p += 4 * RunRecordSize, to += 4 * sizeof(TMaskRun)) {
        _mm_prefetch(reinterpret_cast<const char*>(p) + 640, _MM_HINT_T0);
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_shuffle_epi8(a, first));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16), _mm_shuffle_epi8(a, second));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 32), _mm_shuffle_epi8(b, third));
    }
    DecodeRunsPlainly(p, count - i, out + i);
}
#endif

using TRunDecoder = void (*)(const std::uint8_t*, std::size_t, TMaskRun*);

TRunDecoder ChooseRunDecoder()
{
#ifdef ZANTEVA_WIDE_RUN_DECODE
    if (__builtin_cpu_supports("ssse3")) return DecodeRunsWide;
#endif
    return DecodeRunsPlainly;
}

void ReadRows(TByteReader& in, TMask& mask)
{
    const std::uint8_t* head = in.Take(4);
    mask.Width = static_cast<std::int32_t>(GetU16(head));
    mask.Height = static_cast<std::int32_t>(GetU16(head + 2));
    in.Reserve(static_cast<std::uint64_t>(mask.Height), RowHeaderSize);
    mask.Rows.reserve(static_cast<std::size_t>(mask.Height));
    const TRunDecoder decode = ChooseRunDecoder();
    std::unique_ptr<TMaskRun[]> runs;  // grown to the longest row so far
    std::size_t room = 0;
    for (std::int32_t y = 0; y < mask.Height; ++y) {
        const std::uint32_t count = GetU16(in.Take(RowHeaderSize));
        const std::uint8_t* p = in.Take(RunRecordSize * count);
        if (count > room) {
            room = std::max<std::size_t>(count, 2 * room);
            runs = std::make_unique_for_overwrite<TMaskRun[]>(room);
        }
        // As stored: the runs are not tested.
        decode(p, count, runs.get());
        mask.Rows.emplace_back(runs.get(), runs.get() + count);
    }
}

TLayerList ReadLayerList(TByteReader& in, std::uint32_t count)
{
    in.Reserve(count, LayerRecordSize);
    TLayerList layers(count);
    for (TLayer& layer : layers) ReadLayer(in, layer);
    return layers;
}

}  // namespace

void TMask::SaveMaskFile(const std::string& FileName, const TLayerList& Layers,
                         const TSchemeList& Schemes) const
{
    PrepareMaskFile(FileName, Layers, Schemes).Commit();
}

TPreparedFile TMask::PrepareMaskFile(const std::string& FileName, const TLayerList& Layers,
                                     const TSchemeList& Schemes) const
{
    CheckFits(*this, Layers, FileName);
    const std::span<const std::uint8_t> pieces[] = {Serialize(*this, Layers, Schemes, FileName)};
    return TPreparedFile(FileName, pieces);
}

std::unique_ptr<TMask> TMask::CreateFromFile(const std::string& FileName, TLayerList& Layers,
                                             TSchemeList& Schemes)
{
    const TFileBytes bytes = ReadWholeFile(FileName);
    return CreateFromBytes(bytes.Span(), FileName, Layers, Schemes);
}

std::unique_ptr<TMask> TMask::CreateFromBytes(std::span<const std::uint8_t> Bytes, const std::string& FileName,
                                              TLayerList& Layers, TSchemeList& Schemes)
{
    TByteReader in(Bytes, FileName);
    auto mask = std::make_unique<TMask>();  // all 256 lock flags clear
    ReadRows(in, *mask);

    const std::uint32_t layerCount = GetU32(in.Take(CountSize));
    if (layerCount > static_cast<std::uint32_t>(MaxLayers)) throw EMaskFileRefused("Soubor je špatný");
    TLayerList layers = ReadLayerList(in, layerCount);
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].Locked) mask->LayerLocked[i] = true;

    const std::uint32_t schemeCount = GetU32(in.Take(CountSize));
    in.Reserve(schemeCount, SchemeHeaderSize);
    TSchemeList schemes(schemeCount);
    for (TScheme& scheme : schemes) {
        const std::uint8_t* p = in.Take(SchemeHeaderSize);
        scheme.Name = GetText(p);
        // A saved layer's Locked sets no lock: only the live list mirrors into the mask.
        scheme.SavedLayers = ReadLayerList(in, GetU32(p + TextFieldSize));
    }

    // Handed over only now, so that a refused or damaged file leaves the caller's lists alone.
    Layers = std::move(layers);
    Schemes = std::move(schemes);
    return mask;
}
