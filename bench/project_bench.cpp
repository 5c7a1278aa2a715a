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
#include "bench/sample_photo.h"
#include "model/project_files.h"
#include "platform/plain/jpeg_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

const fs::path& BenchFolder() { return bench_process::BenchFolder("project_bench"); }
using bench_process::Run;

// The sample photograph enlarged to kWidth x kHeight (or Scale times that on each side).
std::string MakeBigJpeg(int Scale)
{
    return sample_photo::Jpeg(Scale * kWidth, Scale * kHeight, BenchFolder(), "fotka-" + std::to_string(Scale) + ".jpg");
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
