// The mask's hot paths: FillSpan (the pencil and the flood fill call it once per pixel row or
// span), the undo snapshot (CreateCopy) and the mask file. Each whole-mask operation is also
// reported against the least work that would do the same job (see the peers below), as the
// counters "x_plain" and "x_fair", with the peers' own times per call as "ms_plain", "ms_fair".
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/peer_runner.h"
#include "bench/random_rows.h"
#include "model/mask.h"

namespace {

// ---- FillSpan ------------------------------------------------------------------------------

constexpr int kRowWidth = 4000;
constexpr int kRowRuns = 500;
constexpr int kSpan = 200;
constexpr int kPool = 64;  // rows painted once each between two restores

// Every row of the pool is painted once with its own span, then the pool is put back, so that
// every measured call sees a row of 500 runs. `damaged` leaves the last column uncovered, which
// sends the call through the pixel-by-pixel expansion instead of the splice.
void FillSpanOnPool(benchmark::State& state, bool damaged)
{
    std::mt19937 rng(1);
    auto mask = TMask::CreateBlank(kRowWidth, kPool);
    std::vector<TMaskRow> pristine;
    for (int i = 0; i < kPool; ++i) {
        pristine.push_back(RandomRow(rng, kRowWidth, kRowRuns, 20));
        if (damaged) pristine.back().back().EndX -= 1;
    }
    std::vector<int> starts;
    std::uniform_int_distribution<int> start(0, kRowWidth - kSpan);
    for (int i = 0; i < kPool; ++i) starts.push_back(start(rng));
    mask->Rows = pristine;

    int y = 0;
    for (auto _ : state) {
        const int x1 = starts[static_cast<std::size_t>(y)];
        mask->FillSpan(x1, x1 + kSpan - 1, y, 21);
        if (++y == kPool) {
            state.PauseTiming();
            for (int i = 0; i < kPool; ++i) mask->Rows[static_cast<std::size_t>(i)] = pristine[static_cast<std::size_t>(i)];
            mask->NoteRowsChanged();
            y = 0;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(mask->Rows.data());
}

void BM_FillSpan(benchmark::State& state) { FillSpanOnPool(state, false); }
void BM_FillSpan_DamagedRow(benchmark::State& state) { FillSpanOnPool(state, true); }
BENCHMARK(BM_FillSpan);
BENCHMARK(BM_FillSpan_DamagedRow);

// ---- whole masks ---------------------------------------------------------------------------

constexpr int kMaskWidth = 6000;
constexpr int kMaskRows = 3000;
constexpr int kMaskRowRuns = 300;

const TMask& BigMask()
{
    static const std::unique_ptr<TMask> mask = [] {
        std::mt19937 rng(2);
        auto m = TMask::CreateBlank(kMaskWidth, kMaskRows);
        for (TMaskRow& row : m->Rows) row = RandomRow(rng, kMaskWidth, kMaskRowRuns, 20);
        return m;
    }();
    return *mask;
}

TLayerList BigLayers()
{
    TLayerList layers(20);
    for (int i = 0; i < 20; ++i) {
        InitDefaultLayer(layers[static_cast<std::size_t>(i)]);
        layers[static_cast<std::size_t>(i)].Name = "vrstva " + std::to_string(i);
    }
    return layers;
}

TSchemeList BigSchemes() { return {{"Jaro", BigLayers()}, {"Podzim", BigLayers()}}; }

std::size_t RunBytesInMemory(const TMask& mask)
{
    std::size_t n = 0;
    for (const TMaskRow& row : mask.Rows) n += row.size() * sizeof(TMaskRun);
    return n;
}

std::filesystem::path benchFolder;  // made on first use, removed when the program ends

const std::filesystem::path& BenchFolder()
{
    if (benchFolder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "mask_bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        benchFolder = pattern;
    }
    return benchFolder;
}

std::string MaskFileName()
{
    static const std::string name = [] {
        const std::string file = BenchFolder() / "big.bmp.mask";
        BigMask().SaveMaskFile(file, BigLayers(), BigSchemes());
        return file;
    }();
    return name;
}

std::size_t MaskFileSize() { return std::filesystem::file_size(MaskFileName()); }

// ---- peers ---------------------------------------------------------------------------------

// The least an operation could cost: "plain" is the bare system work (one copy, one write, one
// read), "fair" adds what the result itself needs (the sync of a save, the bytes a load must
// produce). Each peer runs in the same loop as the operation, right after it in every
// iteration, so that both see the same machine state; the ratios are of the sums.

using bench_peers::MeasureAgainst;
using bench_peers::TPeer;

// The copy of one buffer holding as many bytes as the mask's runs.
void CopyOneBuffer()
{
    static const std::vector<std::uint8_t> source(RunBytesInMemory(BigMask()), 1);
    std::vector<std::uint8_t> copy = source;
    benchmark::DoNotOptimize(copy.data());
}

// The mask's own runs, read from its rows where they lie, copied into one buffer: what a copy
// must read and write, without the rows' own allocations.
void CopyRunsIntoOneBuffer()
{
    const TMask& mask = BigMask();
    auto copy = std::make_unique_for_overwrite<TMaskRun[]>(RunBytesInMemory(mask) / sizeof(TMaskRun));
    TMaskRun* out = copy.get();
    for (const TMaskRow& row : mask.Rows) out = std::copy(row.begin(), row.end(), out);
    benchmark::DoNotOptimize(copy.get());
}

// Writes the file's size to a file of a new name, as the save writes a new temporary every
// time, and removes the one written last time, as the save's rename removes the file it
// replaces.
void WriteNewFile(bool sync)
{
    static const std::vector<std::uint8_t> bytes(MaskFileSize(), 1);
    static unsigned serial = 0;
    const std::string file = BenchFolder() / ("plain-" + std::to_string(serial) + ".bin");
    std::FILE* f = std::fopen(file.c_str(), "wbx");
    if (!f) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fflush(f);
    if (sync) fsync(fileno(f));
    std::fclose(f);
    if (serial > 0) std::remove((BenchFolder() / ("plain-" + std::to_string(serial - 1) + ".bin")).c_str());
    ++serial;
}

// Reads the whole mask file into a buffer that is not zeroed first, as the loader does.
std::unique_ptr<std::uint8_t[]> ReadFile(std::size_t& size)
{
    size = MaskFileSize();
    auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    std::FILE* f = std::fopen(MaskFileName().c_str(), "rb");
    size = std::fread(bytes.get(), 1, size, f);
    std::fclose(f);
    benchmark::DoNotOptimize(bytes.get());
    return bytes;
}

void ReadAlone()
{
    std::size_t size = 0;
    const auto bytes = ReadFile(size);
}

// The read, and the bytes a load has to produce: a buffer of the runs' size in memory, each
// byte written once, copied from what was read.
void ReadAndProduce()
{
    std::size_t size = 0;
    const auto bytes = ReadFile(size);
    const std::size_t outSize = RunBytesInMemory(BigMask());
    auto out = std::make_unique_for_overwrite<std::uint8_t[]>(outSize);
    for (std::size_t done = 0; done < outSize;) {
        const std::size_t n = std::min(size, outSize - done);
        std::memcpy(out.get() + done, bytes.get(), n);
        done += n;
    }
    benchmark::DoNotOptimize(out.get());
}

void BM_CreateCopy(benchmark::State& state)
{
    const TMask& mask = BigMask();
    MeasureAgainst(state, [&] {
        auto copy = TMask::CreateCopy(mask);
        benchmark::DoNotOptimize(copy.get());
    }, {{"x_plain", CopyOneBuffer}, {"x_fair", CopyRunsIntoOneBuffer}});
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(RunBytesInMemory(mask)));
}

void BM_SaveMaskFile(benchmark::State& state)
{
    const TMask& mask = BigMask();
    const TLayerList layers = BigLayers();
    const TSchemeList schemes = BigSchemes();
    const std::string file = BenchFolder() / "saved.bmp.mask";
    MeasureAgainst(state, [&] { mask.SaveMaskFile(file, layers, schemes); },
                   {{"x_plain", [] { WriteNewFile(false); }}, {"x_fair", [] { WriteNewFile(true); }}});
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(MaskFileSize()));
}

void BM_CreateFromFile(benchmark::State& state)
{
    const std::string file = MaskFileName();
    MeasureAgainst(state, [&] {
        TLayerList layers;
        TSchemeList schemes;
        auto mask = TMask::CreateFromFile(file, layers, schemes);
        benchmark::DoNotOptimize(mask.get());
    }, {{"x_plain", ReadAlone}, {"x_fair", ReadAndProduce}});
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(MaskFileSize()));
}

BENCHMARK(BM_CreateCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMaskFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateFromFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Whether a freed mask's pages go back to the system, only to be faulted in and zeroed again
    // by the next iteration, depends on what else the heap holds (and so on which benchmarks a
    // filter selects). Keeping them makes the figures about this code and repeatable.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!benchFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(benchFolder, ignored);
    }
    return 0;
}
