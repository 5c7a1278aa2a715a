// Pictures that would not fit in the memory available: refused, naming the file, its size and
// what it needs, before anything is allocated for them (the system would hand out memory it
// does not have, and end the program once it was used).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "model/allocation_probe.h"
#include "platform/bmp_file.h"
#include "platform/errors.h"
#include "platform/jpeg_file.h"
#include "platform/picture_size.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

const std::string Pictures = std::string(TEST_DATA_DIR) + "/pictures/";

class TMemoryCeiling {
public:
    explicit TMemoryCeiling(std::uint64_t bytes) { SetMemoryCeiling(bytes); }
    ~TMemoryCeiling() { SetMemoryCeiling(0); }
};

TBitmap24 Gradient(int w, int h)
{
    TBitmap24 picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.SetPixel(x, y, static_cast<TColor>((x & 0xFF) | (y & 0xFF) << 8));
    return picture;
}

// The message of the reader's refusal, empty when it read the picture; Largest the largest
// allocation it made.
std::string Refusal(const std::function<void(TBitmap24&)>& read, std::size_t& largest)
{
    TBitmap24 bitmap(1, 1);
    const TAllocationProbe probe;
    try {
        read(bitmap);
    } catch (const EInOutError& e) {
        largest = probe.Largest();
        EXPECT_EQ(bitmap.Width(), 1);
        return e.what();
    }
    largest = probe.Largest();
    return {};
}

// 512 x 512 takes 768 kB of pixels; a progressive file as much again for its coefficients, so
// a ceiling of 1.2 MB lets the baseline file in and not the progressive one of the same picture.
TEST(PictureMemory, APictureBeyondTheMemoryAvailableIsRefusedBeforeItIsAllocated)
{
    const test_files::TTempFolder folder;
    const std::string progressive = Pictures + "progressive-512x512.jpg";
    const std::string baseline = (folder / "základní.jpg").string();
    const std::string bmp = (folder / "obrázek.bmp").string();
    {
        TBitmap24 picture;
        LoadJpegFile(progressive, picture);
        SaveJpegFile(baseline, picture);
        SaveBmpFile(bmp, Gradient(1024, 768));
    }
    const auto jpeg = [](const std::string& file) { return [file](TBitmap24& out) { LoadJpegFile(file, out); }; };
    struct TCase {
        const char* name;
        std::uint64_t ceiling;
        std::function<void(TBitmap24&)> read;
        std::string says;  // empty: read
    };
    const std::vector<TCase> cases = {
        {"a progressive JPEG", 1200 << 10, jpeg(progressive),
         "Obrázek „" + progressive + "“ (512 × 512 bodů) se nevejde do paměti: potřebuje 2 MB, volných je 1 MB."},
        {"a baseline JPEG of that picture", 1200 << 10, jpeg(baseline), ""},
        {"a BMP", 2 << 20, [&](TBitmap24& out) { LoadBmpFile(bmp, out); },
         "Obrázek „" + bmp + "“ (1024 × 768 bodů) se nevejde do paměti: potřebuje 3 MB, volných je 2 MB."},
        {"the BMP with room", 3 << 20, [&](TBitmap24& out) { LoadBmpFile(bmp, out); }, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TMemoryCeiling ceiling(c.ceiling);
        std::size_t largest = 0;
        const std::string message = Refusal(c.read, largest);
        EXPECT_EQ(message, c.says);
        if (!c.says.empty()) {
            EXPECT_LT(largest, 64u * 1024);
        }
    }
}

// The process's own limit on its address space counts as the machine's memory does: in a process
// of its own whose limit leaves 16 MB, a picture of 18 MB is refused by the guard (which says
// what it needs) rather than by a failed allocation, and one of 3 MB is read.
TEST(PictureMemory, TheAddressSpaceLimitOfTheProcessCounts)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than any limit would leave";
#else
    const test_files::TTempFolder folder;
    const std::string large = (folder / "velký.bmp").string(), small = (folder / "malý.bmp").string();
    SaveBmpFile(large, Gradient(3000, 2000));
    SaveBmpFile(small, Gradient(1000, 1000));
    TChildProcess child([&] {
        unsigned long long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        const rlimit limit{pages * 4096 + (16u << 20), RLIM_INFINITY};
        if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
        TBitmap24 picture;
        try {
            LoadBmpFile(large, picture);
            _exit(4);
        } catch (const EInOutError& e) {
            if (std::string(e.what()).find("se nevejde do paměti: potřebuje 18 MB") == std::string::npos) _exit(5);
        }
        try {
            LoadBmpFile(small, picture);
        } catch (const EInOutError&) {
            _exit(6);
        }
        _exit(picture.Width() == 1000 ? 0 : 7);
    });
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: no limit set, 4: the large picture read, 5: refused otherwise, "
                                          "6: the small one refused, 7: read wrong";
#endif
}

}  // namespace
