// A whole-picture redraw of a 4000 x 3000 photograph whose every pixel belongs to one of eight
// recoloured layers, at zoom 1, 0.25 and 2. Each iteration also copies as many bytes as the
// display picture holds with memcpy, so the "ratio" counter (redraw time / copy time) compares
// the two under the same conditions of the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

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

void BM_RedrawWholePicture(benchmark::State& state, float zoom)
{
    const TScene& scene = Scene();
    const TRenderSource source{scene.Photo, *scene.Mask, scene.Layers, zoom, false};
    TBitmap24 display(ZoomedSize(PhotoW, zoom), ZoomedSize(PhotoH, zoom));
    const std::size_t bytes = display.Stride() * static_cast<std::size_t>(display.Height());
    std::vector<std::uint8_t> copyFrom(bytes, 0x5A), copyTo(bytes, 0);

    using Clock = std::chrono::steady_clock;
    double redrawSeconds = 0, copySeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        RenderRegion(source, display, 0, 0, 10000, 10000, true);
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        std::memcpy(copyTo.data(), copyFrom.data(), bytes);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        const double redraw = std::chrono::duration<double>(t1 - t0).count();
        redrawSeconds += redraw;
        copySeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(redraw);
    }
    benchmark::DoNotOptimize(display.Bits());
    benchmark::DoNotOptimize(copyTo.data());
    const double n = static_cast<double>(state.iterations());
    state.counters["redraw_ms"] = 1000 * redrawSeconds / n;
    state.counters["memcpy_ms"] = 1000 * copySeconds / n;
    state.counters["ratio"] = redrawSeconds / copySeconds;
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(BM_RedrawWholePicture, zoom_1, 1.0f)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RedrawWholePicture, zoom_0_25, 0.25f)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RedrawWholePicture, zoom_2, 2.0f)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
