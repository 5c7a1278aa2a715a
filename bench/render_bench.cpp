// A whole-picture redraw of a 4000 x 3000 photograph whose every pixel belongs to one of eight
// recoloured layers, at zoom 1, 0.5, 0.25 and 2, with the recolouring tables kept across
// redraws as the program keeps them ("warm") and built by every redraw ("cold"). Each iteration
// also runs two peers under the same conditions of the same run, interleaved with the redraw:
// a memcpy of as many bytes as the display picture holds, and the zoom's copy done plainly
// (below zoom 1 every second or fourth pixel of every second or fourth row moved in 4-byte
// words into a display-sized buffer; at zoom 1 and above the memcpy itself). The counters
// "ratio" (redraw / memcpy) and "fair" (redraw / plain copy) compare the redraw with them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "editor/recolor.h"
#include "editor/renderer.h"

namespace {

constexpr int PhotoW = 4000;
constexpr int PhotoH = 3000;
constexpr int PaintedLayers = 8;

struct TScene {
    TBitmap24 Photo{PhotoW, PhotoH};
    std::unique_ptr<TMask> Mask = TMask::CreateBlank(PhotoW, PhotoH);
    TLayerList Layers;

    TScene()
    {
        std::mt19937 random(20240611);
        for (int y = 0; y < PhotoH; ++y) {
            std::uint8_t* line = Photo.ScanLine(y);
            for (int i = 0; i < 3 * PhotoW; ++i) line[i] = static_cast<std::uint8_t>(random());
        }

        Layers.resize(PaintedLayers + 1);
        InitDefaultLayer(Layers[0]);
        for (int i = 1; i <= PaintedLayers; ++i) {
            TLayer& layer = Layers[static_cast<std::size_t>(i)];
            InitDefaultLayer(layer);
            layer.Name = "wall " + std::to_string(i);
            layer.RealColor = static_cast<TColor>(0x404040 + 0x101010 * i);
            layer.PaintColor = static_cast<TColor>(random() & 0xFFFFFF);
            layer.Hidden = false;
            layer.Selected = false;
        }

        // Runs from a few pixels (edges, window bars) to wide walls, neighbours never alike.
        std::uniform_int_distribution<int> shortRun(1, 12), longRun(40, 900), coin(0, 3);
        std::uniform_int_distribution<int> pick(1, PaintedLayers);
        for (TMaskRow& row : Mask->Rows) {
            row.clear();
            int layer = pick(random);
            for (int x = 0; x < PhotoW;) {
                const int length = coin(random) == 0 ? shortRun(random) : longRun(random);
                const int end = std::min(x + length, PhotoW) - 1;
                row.push_back(TMaskRun{static_cast<std::uint8_t>(layer), x, end});
                x = end + 1;
                const int next = pick(random);
                layer = next == layer ? next % PaintedLayers + 1 : next;
            }
        }
    }
};

const TScene& Scene()
{
    static const TScene scene;
    return scene;
}

// Display pixel c of row r is photograph pixel c * step of row r * step.
void Decimate(const TBitmap24& photo, TBitmap24& display, int step)
{
    const int w = display.Width();
    for (int r = 0; r < display.Height(); ++r) {
        const std::uint8_t* from = photo.ScanLine(r * step);
        std::uint8_t* to = display.ScanLine(r);
        for (int c = 0; c + 1 < w; ++c, from += 3 * step, to += 3) std::memcpy(to, from, 4);
        std::memcpy(to, from, 3);
    }
}

void BM_RedrawWholePicture(benchmark::State& state, float zoom, bool warm)
{
    const TScene& scene = Scene();
    TRecolorTables tables;
    const TRenderSource source{scene.Photo, *scene.Mask, scene.Layers, zoom, false,
                               warm ? &tables : nullptr};
    TBitmap24 display(ZoomedSize(PhotoW, zoom), ZoomedSize(PhotoH, zoom));
    const std::size_t bytes = display.Stride() * static_cast<std::size_t>(display.Height());
    std::vector<std::uint8_t> copyFrom(bytes, 0x5A), copyTo(bytes, 0);
    const bool decimated = zoom < 1.0f;
    TBitmap24 decimation(decimated ? display.Width() : 1, decimated ? display.Height() : 1);
    const int step = decimated ? static_cast<int>(1.0f / zoom) : 1;
    const TPhotoRect whole = WholePicture(*scene.Mask);
    if (warm) RenderRegion(source, display, whole.X1, whole.Y1, whole.X2, whole.Y2, true);

    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    };
    double redrawSeconds = 0, copySeconds = 0, decimateSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        RenderRegion(source, display, whole.X1, whole.Y1, whole.X2, whole.Y2, true);
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        std::memcpy(copyTo.data(), copyFrom.data(), bytes);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        if (decimated) Decimate(scene.Photo, decimation, step);
        benchmark::ClobberMemory();
        const auto t3 = Clock::now();
        const double redraw = seconds(t0, t1);
        redrawSeconds += redraw;
        copySeconds += seconds(t1, t2);
        decimateSeconds += decimated ? seconds(t2, t3) : seconds(t1, t2);
        state.SetIterationTime(redraw);
    }
    benchmark::DoNotOptimize(display.Bits());
    benchmark::DoNotOptimize(copyTo.data());
    benchmark::DoNotOptimize(decimation.Bits());
    const double n = static_cast<double>(state.iterations());
    state.counters["redraw_ms"] = 1000 * redrawSeconds / n;
    state.counters["memcpy_ms"] = 1000 * copySeconds / n;
    state.counters["plain_copy_ms"] = 1000 * decimateSeconds / n;
    state.counters["ratio"] = redrawSeconds / copySeconds;
    state.counters["fair"] = redrawSeconds / decimateSeconds;
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

}  // namespace

#define REDRAW_BENCHMARK(name, zoom, warm)                  \
    BENCHMARK_CAPTURE(BM_RedrawWholePicture, name, zoom, warm) \
        ->UseManualTime()                                      \
        ->Unit(benchmark::kMillisecond)

REDRAW_BENCHMARK(zoom_1, 1.0f, true);
REDRAW_BENCHMARK(zoom_0_25, 0.25f, true);
REDRAW_BENCHMARK(zoom_0_5, 0.5f, true);
REDRAW_BENCHMARK(zoom_2, 2.0f, true);
REDRAW_BENCHMARK(zoom_1_cold, 1.0f, false);
REDRAW_BENCHMARK(zoom_0_25_cold, 0.25f, false);
REDRAW_BENCHMARK(zoom_0_5_cold, 0.5f, false);

BENCHMARK_MAIN();
