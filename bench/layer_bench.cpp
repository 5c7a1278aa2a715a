// The layer list's heavy commands on a 12-megapixel mask (removing a layer renumbers every run;
// clearing one gives its spans back through FillSpan) and the drawing of a full layer list.
// Removal is also reported against one bare pass over the same runs ("x_fair": the least any
// renumbering must do, every run read and written once), its time per call as "ms_fair".
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/random_rows.h"
#include "model/layer_commands.h"
#include "shell/layer_list_drawing.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kRunsPerRow = 300;
constexpr int kLayers = 50;

const std::vector<TMaskRow>& PristineRows()
{
    static const std::vector<TMaskRow> rows = [] {
        std::mt19937 rng(7);
        std::vector<TMaskRow> r;
        r.reserve(kHeight);
        for (int y = 0; y < kHeight; ++y) r.push_back(RandomRow(rng, kWidth, kRunsPerRow, kLayers));
        return r;
    }();
    return rows;
}

// 50 layers; every fifth is a sub-layer of the layer before it.
TLayerList FiftyLayers()
{
    TLayerList layers(kLayers);
    for (int i = 0; i < kLayers; ++i) {
        TLayer& l = layers[static_cast<std::size_t>(i)];
        InitDefaultLayer(l);
        if (i > 0) l.Name = "vrstva " + std::to_string(i);
        if (i > 0 && i % 5 == 0) {
            l.Subordinate = true;
            l.ParentName = "vrstva " + std::to_string(i - 1);
        }
    }
    return layers;
}

double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

void RemoveOne(benchmark::State& state, int removed)
{
    auto mask = TMask::CreateBlank(kWidth, kHeight);
    mask->Rows = PristineRows();
    const TLayerList pristineLayers = FiftyLayers();
    TLayerList layers = pristineLayers;
    double fair = 0;
    for (auto _ : state) {
        RemoveLayer(layers, *mask, removed);
        state.PauseTiming();
        mask->Rows = PristineRows();
        layers = pristineLayers;
        const auto t0 = Clock::now();
        for (TMaskRow& row : mask->Rows)
            for (TMaskRun& run : row) run.Layer = static_cast<std::uint8_t>(run.Layer ^ 1);
        benchmark::DoNotOptimize(mask->Rows.data());
        fair += Seconds(t0);
        mask->Rows = PristineRows();
        state.ResumeTiming();
    }
    state.counters["ms_fair"] = 1e3 * fair / static_cast<double>(state.iterations());
}

void BM_RemoveLayer_Plain(benchmark::State& state) { RemoveOne(state, 12); }
void BM_RemoveLayer_SubLayer(benchmark::State& state) { RemoveOne(state, 25); }
BENCHMARK(BM_RemoveLayer_Plain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RemoveLayer_SubLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

// About six runs of the layer in every row, each given back through FillSpan.
void BM_ClearLayer(benchmark::State& state)
{
    auto mask = TMask::CreateBlank(kWidth, kHeight);
    for (auto _ : state) {
        state.PauseTiming();
        mask->Rows = PristineRows();
        state.ResumeTiming();
        ClearLayerPixels(*mask, 12);
    }
}
BENCHMARK(BM_ClearLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every row of a list of 255 layers, drawn into one picture as tall as the whole list.
void BM_DrawLayerList255(benchmark::State& state)
{
    TLayerList layers(MaxLayers);
    for (int i = 0; i < MaxLayers; ++i) {
        TLayer& l = layers[static_cast<std::size_t>(i)];
        InitDefaultLayer(l);
        l.Name = i == 0 ? OriginalLayerName : "Vrstva s dlouhym jmenem " + std::to_string(i);
        l.PaintColor = i % 4 == 0 ? -1 : DefaultMaskColor(i);
        l.Locked = i % 3 == 0;
        l.Hidden = i % 2 == 0;
        l.Subordinate = i % 7 == 0 && i > 0;
    }
    QStringList names;
    for (const TLayer& l : layers) names << QString::fromLatin1(l.Name.c_str());
    QImage picture(129, MaxLayers * LayerRowHeight, QImage::Format_RGB32);
    const TLayerRowIcons& icons = LayerRowIcons();
    QFont font(QStringLiteral("DejaVu Sans"), 8);
    for (auto _ : state) {
        QPainter painter(&picture);
        painter.setFont(font);
        for (int i = 0; i < MaxLayers; ++i) {
            const TLayerRowLook look{i == 3, false, Qt::black, Qt::white};
            DrawLayerRow(painter, QRect(0, i * LayerRowHeight, 129, LayerRowHeight), i, names[i],
                         layers[static_cast<std::size_t>(i)], look, icons);
        }
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_DrawLayerList255)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);  // fonts and pictures for the list's drawing
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
