#pragma once
// The sample exterior enlarged bilinearly to the size a camera delivers: as a bitmap, or as a
// JPEG that cjpeg encodes at quality 90 from a PPM written row by row, so that making a
// 48-megapixel photograph holds no picture of that size (a benchmark of peak memory relies on it).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_process.h"
#include "platform/plain/bitmap24.h"
#include "platform/plain/jpeg_file.h"

namespace sample_photo {

class TEnlarger {
public:
    TEnlarger(int W, int H) : width_(W), height_(H) { LoadJpegFile(std::string(ZANTEVA_SAMPLE_PHOTO), small_); }

    // Row Y, three bytes a pixel in the bitmap's order, or red first (a PPM's order) when Rgb.
    void Row(int Y, std::uint8_t* Out, bool Rgb) const
    {
        const double sy = (Y + 0.5) * small_.Height() / height_ - 0.5;
        const int y0 = std::max(0, static_cast<int>(sy));
        const int y1 = std::min(small_.Height() - 1, y0 + 1);
        const double fy = std::clamp(sy - y0, 0.0, 1.0);
        for (int x = 0; x < width_; ++x) {
            const double sx = (x + 0.5) * small_.Width() / width_ - 0.5;
            const int x0 = std::max(0, static_cast<int>(sx));
            const int x1 = std::min(small_.Width() - 1, x0 + 1);
            const double fx = std::clamp(sx - x0, 0.0, 1.0);
            for (int c = 0; c < 3; ++c) {
                const int channel = Rgb ? 2 - c : c;
                auto at = [&](int px, int py) { return small_.ScanLine(py)[3 * px + channel]; };
                const double v = (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) +
                                 (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
                Out[3 * x + c] = static_cast<std::uint8_t>(v + 0.5);
            }
        }
    }

private:
    TBitmap24 small_;
    int width_, height_;
};

inline TBitmap24 Bitmap(int W, int H)
{
    const TEnlarger enlarger(W, H);
    TBitmap24 big(W, H);
    for (int y = 0; y < H; ++y) enlarger.Row(y, big.ScanLine(y), false);
    return big;
}

// The JPEG, written into Folder under Name; its PPM is removed again.
inline std::string Jpeg(int W, int H, const std::filesystem::path& Folder, const std::string& Name)
{
    const TEnlarger enlarger(W, H);
    const std::filesystem::path ppm = Folder / "big.ppm";
    {
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << W << " " << H << "\n255\n";
        std::vector<std::uint8_t> row(static_cast<std::size_t>(W) * 3);
        for (int y = 0; y < H; ++y) {
            enlarger.Row(y, row.data(), true);
            out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
        }
    }
    const std::string jpeg = (Folder / Name).string();
    bench_process::Run({"cjpeg", "-quality", "90", "-outfile", jpeg, ppm.string()});
    std::filesystem::remove(ppm);
    return jpeg;
}

}  // namespace sample_photo
