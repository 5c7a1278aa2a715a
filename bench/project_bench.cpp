// The import of a 12-megapixel JPEG photograph (decode, the picture and the mask file written
// safely) and the open of the project it made (mask file and picture read), each measured in the
// same loop as libjpeg-turbo's own djpeg decoding the same file to a BMP file (and, for
// comparison, to a PPM file, its quickest output), and the import against our decode alone. The photograph is
// the sample exterior enlarged to 4000 x 3000 and encoded by cjpeg at quality 90, so that it is
// a real photograph's JPEG of the size a camera delivers; the import is also measured at
// 8000 x 6000.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_process.h"
#include "bench/peer_runner.h"
#include "model/project_files.h"
#include "platform/plain/jpeg_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

const fs::path& BenchFolder() { return bench_process::BenchFolder("project_bench"); }
using bench_process::Run;

// The sample photograph enlarged bilinearly to kWidth x kHeight (or Scale times that on each
// side), written as a PPM and encoded by cjpeg.
std::string MakeBigJpeg(int Scale)
{
    const int kWidth = Scale * ::kWidth, kHeight = Scale * ::kHeight;
    {
        TBitmap24 small;
        LoadJpegFile(std::string(ZANTEVA_SAMPLE_PHOTO), small);
        const fs::path ppm = BenchFolder() / "big.ppm";
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
        std::vector<char> row(static_cast<std::size_t>(kWidth) * 3);
        for (int y = 0; y < kHeight; ++y) {
            const double sy = (y + 0.5) * small.Height() / kHeight - 0.5;
            const int y0 = std::max(0, static_cast<int>(sy));
            const int y1 = std::min(small.Height() - 1, y0 + 1);
            const double fy = std::clamp(sy - y0, 0.0, 1.0);
            for (int x = 0; x < kWidth; ++x) {
                const double sx = (x + 0.5) * small.Width() / kWidth - 0.5;
                const int x0 = std::max(0, static_cast<int>(sx));
                const int x1 = std::min(small.Width() - 1, x0 + 1);
                const double fx = std::clamp(sx - x0, 0.0, 1.0);
                for (int c = 0; c < 3; ++c) {
                    auto at = [&](int px, int py) { return small.ScanLine(py)[3 * px + (2 - c)]; };
                    const double v = (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) +
                                     (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
                    row[static_cast<std::size_t>(3 * x + c)] = static_cast<char>(static_cast<int>(v + 0.5));
                }
            }
            out.write(row.data(), static_cast<std::streamsize>(row.size()));
        }
        out.close();
        const std::string jpeg = (BenchFolder() / ("fotka-" + std::to_string(Scale) + ".jpg")).string();
        Run({"cjpeg", "-quality", "90", "-outfile", jpeg, ppm.string()});
        fs::remove(ppm);
        return jpeg;
    }
}

// The 12-megapixel photograph, and the 48-megapixel one (8000 x 6000) made on first use.
const std::string& BigJpeg(int Scale = 1)
{
    static std::map<int, std::string> made;
    if (!made.count(Scale)) made[Scale] = MakeBigJpeg(Scale);
    return made[Scale];
}

void Djpeg(int Scale = 1)
{
    Run({"djpeg", "-bmp", "-outfile", (BenchFolder() / "djpeg.bmp").string(), BigJpeg(Scale)});
}

// djpeg's quickest output, rows in the order they are decoded: what decoding alone costs it.
void DjpegPpm(int Scale = 1)
{
    Run({"djpeg", "-pnm", "-outfile", (BenchFolder() / "djpeg.ppm").string(), BigJpeg(Scale)});
}

// ---- measuring -----------------------------------------------------------------------------

using bench_peers::MeasureAgainst;
using bench_peers::TPeer;

// ---- the benchmarks ------------------------------------------------------------------------

void ImportAgainstDjpeg(benchmark::State& state, int Scale)
{
    const std::string photo = BigJpeg(Scale);
    const std::string picture = (BenchFolder() / "dovoz.bmp").string();
    MeasureAgainst(
        state, [&] { benchmark::DoNotOptimize(ImportPhotograph(photo, picture).Photo.Bits()); },
        [&] { DeleteProjectFiles(picture); },
        {{"x_djpeg", [&] { Djpeg(Scale); }},
         {"x_djpeg_ppm", [&] { DjpegPpm(Scale); }},
         {"x_decode", [&] {
              TBitmap24 decoded;
              LoadJpegFile(photo, decoded);
              benchmark::DoNotOptimize(decoded.Bits());
          }}});
}

void BM_ImportJpeg12MP(benchmark::State& state) { ImportAgainstDjpeg(state, 1); }
BENCHMARK(BM_ImportJpeg12MP)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// 8000 x 6000: a 144 MB picture written and synced.
void BM_ImportJpeg48MP(benchmark::State& state) { ImportAgainstDjpeg(state, 2); }
BENCHMARK(BM_ImportJpeg48MP)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_OpenProject12MP(benchmark::State& state)
{
    const std::string picture = (BenchFolder() / "otevrit.bmp").string();
    if (!fs::exists(picture)) ImportPhotograph(BigJpeg(), picture);
    MeasureAgainst(
        state, [&] { benchmark::DoNotOptimize(ReadProjectFiles(picture).Photo.Bits()); }, [] {},
        {{"x_djpeg", [] { Djpeg(); }}, {"x_djpeg_ppm", [] { DjpegPpm(); }}});
}
BENCHMARK(BM_OpenProject12MP)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
