// The mask's hot paths: FillSpan (the pencil and the flood fill call it once per pixel row or
// span), the undo snapshot (CreateCopy) and the mask file. Each whole-mask operation is also
// reported against plain work on the same number of bytes, measured in the same run, as the
// counter "x_plain" (and "x_plain_fsync" for the save, which syncs its file before the rename).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "model/mask.h"

namespace {

using Clock = std::chrono::steady_clock;

// A well-formed row of exactly `runs` runs with random bounds; neighbours differ in layer.
TMaskRow RandomRow(std::mt19937& rng, int width, int runs)
{
    std::vector<int> cuts(static_cast<std::size_t>(width - 1));
    for (int i = 0; i < width - 1; ++i) cuts[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(cuts.begin(), cuts.end(), rng);
    cuts.resize(static_cast<std::size_t>(runs - 1));
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(width);
    TMaskRow row;
    std::uniform_int_distribution<int> layer(0, 19);
    int start = 0;
    std::uint8_t last = 255;
    for (int end : cuts) {
        std::uint8_t l = static_cast<std::uint8_t>(layer(rng));
        if (l == last) l = static_cast<std::uint8_t>((l + 1) % 20);
        row.push_back({l, start, end - 1});
        start = end;
        last = l;
    }
    return row;
}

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
        pristine.push_back(RandomRow(rng, kRowWidth, kRowRuns));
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
        for (TMaskRow& row : m->Rows) row = RandomRow(rng, kMaskWidth, kMaskRowRuns);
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

// Seconds per call of f, over at least 0.3 s, the best of three rounds.
template <class F>
double SecondsPerCall(F f)
{
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        int calls = 0;
        const auto t0 = Clock::now();
        std::chrono::duration<double> spent{};
        do {
            f();
            ++calls;
            spent = Clock::now() - t0;
        } while (spent.count() < 0.1 || calls < 3);
        best = std::min(best, spent.count() / calls);
    }
    return best;
}

// The peers: the same number of bytes copied in memory, written with stdio, read with stdio.
void PlainCopy()
{
    static const std::vector<std::uint8_t> source(RunBytesInMemory(BigMask()), 1);
    std::vector<std::uint8_t> copy = source;
    benchmark::DoNotOptimize(copy.data());
}

void PlainWrite(bool sync)
{
    static const std::vector<std::uint8_t> bytes(MaskFileSize(), 1);
    const std::string file = BenchFolder() / "plain.bin";
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fflush(f);
    if (sync) fsync(fileno(f));
    std::fclose(f);
}

void PlainRead()
{
    std::vector<std::uint8_t> bytes(MaskFileSize());
    std::FILE* f = std::fopen(MaskFileName().c_str(), "rb");
    const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(bytes.data());
}

// Runs the benchmark's own loop and sets the ratio of its time per call to each peer's.
template <class F>
void MeasureAgainst(benchmark::State& state, F work, const std::map<std::string, double (*)()>& peers)
{
    const auto t0 = Clock::now();
    for (auto _ : state) work();
    const std::chrono::duration<double> spent = Clock::now() - t0;
    const double perCall = spent.count() / static_cast<double>(state.iterations());
    for (const auto& [counter, peer] : peers) state.counters[counter] = perCall / peer();
}

double PlainCopySeconds()
{
    static const double s = SecondsPerCall(PlainCopy);
    return s;
}
double PlainWriteSeconds()
{
    static const double s = SecondsPerCall([] { PlainWrite(false); });
    return s;
}
double PlainWriteSyncSeconds()
{
    static const double s = SecondsPerCall([] { PlainWrite(true); });
    return s;
}
double PlainReadSeconds()
{
    static const double s = SecondsPerCall(PlainRead);
    return s;
}

void BM_CreateCopy(benchmark::State& state)
{
    const TMask& mask = BigMask();
    PlainCopySeconds();
    MeasureAgainst(state, [&] {
        auto copy = TMask::CreateCopy(mask);
        benchmark::DoNotOptimize(copy.get());
    }, {{"x_plain", PlainCopySeconds}});
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(RunBytesInMemory(mask)));
}

void BM_SaveMaskFile(benchmark::State& state)
{
    const TMask& mask = BigMask();
    const TLayerList layers = BigLayers();
    const TSchemeList schemes = BigSchemes();
    const std::string file = BenchFolder() / "saved.bmp.mask";
    PlainWriteSeconds();
    PlainWriteSyncSeconds();
    MeasureAgainst(state, [&] { mask.SaveMaskFile(file, layers, schemes); },
                   {{"x_plain", PlainWriteSeconds}, {"x_plain_fsync", PlainWriteSyncSeconds}});
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(MaskFileSize()));
}

void BM_CreateFromFile(benchmark::State& state)
{
    const std::string file = MaskFileName();
    PlainReadSeconds();
    MeasureAgainst(state, [&] {
        TLayerList layers;
        TSchemeList schemes;
        auto mask = TMask::CreateFromFile(file, layers, schemes);
        benchmark::DoNotOptimize(mask.get());
    }, {{"x_plain", PlainReadSeconds}});
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(MaskFileSize()));
}

// The peers on their own, for the absolute figures.
void BM_Peer_PlainCopy(benchmark::State& state)
{
    for (auto _ : state) PlainCopy();
}
void BM_Peer_PlainWrite(benchmark::State& state)
{
    for (auto _ : state) PlainWrite(false);
}
void BM_Peer_PlainWriteFsync(benchmark::State& state)
{
    for (auto _ : state) PlainWrite(true);
}
void BM_Peer_PlainRead(benchmark::State& state)
{
    for (auto _ : state) PlainRead();
}

BENCHMARK(BM_CreateCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Peer_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMaskFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Peer_PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Peer_PlainWriteFsync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Peer_PlainRead)->Unit(benchmark::kMillisecond);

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
