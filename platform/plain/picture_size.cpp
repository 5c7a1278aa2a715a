/*
 * Refuses a picture with an EInOutError when its sides or its memory needs are out of bounds, so
 * that a bad size is caught before its pixels are allocated. SizeForPicture goes through the whole
 * chain: the sides, then the bytes against AvailableMemory, then the allocation itself. The memory
 * figure is the smallest of what the system reports, what the process limits leave and an optional
 * ceiling. That ceiling is the one piece of state kept between calls.
 */
#include "platform/plain/picture_size.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

#include "platform/plain/bitmap24.h"
#include "platform/plain/errors.h"
#include "platform/plain/safe_file.h"

namespace {

// Being the largest value, it drops out of every std::min, so an unknown figure restricts nothing.
constexpr std::uint64_t Unlimited = std::numeric_limits<std::uint64_t>::max();

// 0 stands for no ceiling.
std::atomic<std::uint64_t> ceiling{0};

std::string SizeText(int Width, int Height) { return std::to_string(Width) + " × " + std::to_string(Height) + " bodů"; }

// Whole megabytes, rounded up for what is needed and down for what there is.
std::string Megabytes(std::uint64_t bytes, bool up)
{
    // 1048577 bytes give 2 MB rounded up and 1 MB rounded down, so a refused picture's need always
    // reads higher than what is free.
    return std::to_string((bytes >> 20) + (up && (bytes & ((1u << 20) - 1)) != 0 ? 1 : 0)) + " MB";
}

// A small file of /proc, whole; empty when it cannot be read.
std::string ReadProcFile(const char* path)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string text(8192, '\0');
    std::size_t done = 0;
    // A read error ends the loop as the end of the file does, keeping what came before it; text
    // past 8192 bytes is left out.
    for (ssize_t n; done < text.size() && (n = read(fd, text.data() + done, text.size() - done)) > 0;)
        done += static_cast<std::size_t>(n);
    close(fd);
    text.resize(done);
    return text;
}

// The number after "Key:" in /proc/meminfo, in kB; Unlimited when the key is missing.
std::uint64_t MeminfoKilobytes(const std::string& meminfo, std::string_view key)
{
    for (std::size_t at = 0; at < meminfo.size();) {
        // A last line without a newline makes find return npos, which min turns into the end of
        // the text.
        const std::size_t end = std::min(meminfo.find('\n', at), meminfo.size());
        const std::string_view line(meminfo.data() + at, end - at);
        // The length test comes first so that the colon's index exists; the colon keeps a key from
        // matching a longer name that begins with it.
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == ':')
            return std::strtoull(std::string(line.substr(key.size() + 1)).c_str(), nullptr, 10);
        at = end + 1;
    }
    return Unlimited;
}

// What a resource limit leaves above what the process uses of it already.
std::uint64_t LeftUnder(int resource, std::uint64_t used)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return Unlimited;
    // Use above the limit gives 0, since the unsigned difference would wrap to a huge number.
    return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

}  // namespace

void CheckPictureSize(int Width, int Height, const std::string& FileName)
{
    if (Width <= 0 || Height <= 0)
        throw EInOutError("Obrázek " + QuotedFileName(FileName) + " je prázdný (" + SizeText(Width, Height) + ").");
    if (Width > MaxPictureSide || Height > MaxPictureSide)
        throw EInOutError("Obrázek " + QuotedFileName(FileName) + " je příliš velký (" + SizeText(Width, Height) +
                          "); projekt může mít nejvýše 65535 bodů na šířku i na výšku.");
}

std::uint64_t PictureBytes(int Width, int Height) { return TBitmap24::BytesFor(Width, Height); }

std::uint64_t AvailableMemory()
{
    std::uint64_t available = Unlimited;
    const std::string meminfo = ReadProcFile("/proc/meminfo");
    const std::uint64_t free = MeminfoKilobytes(meminfo, "MemAvailable");
    if (free != Unlimited) {
        const std::uint64_t swap = MeminfoKilobytes(meminfo, "SwapFree");
        // A missing swap figure counts as 0, because adding Unlimited would wrap the sum.
        available = (free + (swap == Unlimited ? 0 : swap)) * 1024;
    }
    // /proc/self/statm: the address space's size, then four more, then the data and stack, in pages.
    const std::string statm = ReadProcFile("/proc/self/statm");
    std::uint64_t pages[6] = {};
    const char* at = statm.c_str();
    // Each number is parsed from where the last one ended; with an empty text every field stays 0
    // and the limits count as wholly free.
    for (std::uint64_t& field : pages) {
        char* end = nullptr;
        field = std::strtoull(at, &end, 10);
        at = end;
    }
    const auto pageSize = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    available = std::min(available, LeftUnder(RLIMIT_AS, pages[0] * pageSize));
    available = std::min(available, LeftUnder(RLIMIT_DATA, pages[5] * pageSize));
    if (const std::uint64_t most = ceiling.load(); most != 0) available = std::min(available, most);
    return available;
}

void SetMemoryCeiling(std::uint64_t Bytes) { ceiling.store(Bytes); }

void CheckPictureFitsInMemory(int Width, int Height, std::uint64_t Bytes, const std::string& FileName)
{
    // Asked once, so the message shows the very figure that the comparison used.
    const std::uint64_t available = AvailableMemory();
    if (Bytes > available)
        throw EInOutError("Obrázek " + QuotedFileName(FileName) + " (" + SizeText(Width, Height) +
                          ") se nevejde do paměti: potřebuje " + Megabytes(Bytes, true) + ", volných je " +
                          Megabytes(available, false) + ".");
}

void SizeForPicture(TBitmap24& Out, int Width, int Height, const std::string& FileName)
{
    // The sides come first, so the byte count is worked out only for positive sides within the
    // maximum.
    CheckPictureSize(Width, Height, FileName);
    CheckPictureFitsInMemory(Width, Height, PictureBytes(Width, Height), FileName);
    try {
        // The allocation can still fail after the check, which is only a momentary estimate.
        Out.SetSizeForOverwrite(Width, Height);
    } catch (const std::bad_alloc&) {
        throw EInOutError("Obrázek " + QuotedFileName(FileName) + " (" + SizeText(Width, Height) +
                          ") se nevejde do paměti.");
    }
}
