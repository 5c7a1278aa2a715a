// The user's actions on a 12-megapixel project in the real main window (offscreen, or on an X
// server when QT_QPA_PLATFORM says so), each measured in the same loop as its peer:
// - a zoom step (the display picture resized and redrawn whole) against a redraw of the whole
//   picture alone at the new zoom;
// - a fill at zoom 0.25 against the same fill at zoom 1 (undo step, fill, redraw), on the sample
//   exterior enlarged to 4000 x 3000 in the mask view: the sky at threshold 20, and a full fill;
// - one press of the line tool at pen width 20 across a mask holding a noisy fill (4.4 million
//   runs) in the mask view: undo step, segment and redraw, with the repaint of the window.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/peer_runner.h"
#include "bench/plaster.h"
#include "bench/sample_photo.h"
#include "bench/window_main.h"
#include "editor/edit_state.h"
#include "editor/renderer.h"
#include "editor/zoom.h"
#include "shell/main_form.h"
#include "shell/main_state.h"

namespace {

using bench_peers::Clock;
using bench_peers::Seconds;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

TForm1* form = nullptr;

TBitmap24 BigPhoto() { return sample_photo::Bitmap(kWidth, kHeight); }

// Opens Photo as the project in the mask view at zoom 1: "Originál", "Fasada" (selected, so
// the view fills it) and "Okna" (painted), a blank mask, "Fasada" the current layer.
void OpenProject(const TBitmap24& Photo)
{
    TProject& project = Main::Project;
    project.CurrentPicture = "/tmp/window_bench.bmp";
    project.Photo = Photo;
    project.Mask = TMask::CreateBlank(Photo.Width(), Photo.Height());
    project.Layers = OriginalLayerOnly();
    for (int i = 1; i <= 2; ++i) project.Layers.push_back(project.Layers[0]);
    project.Layers[1].Name = "Fasada";
    project.Layers[1].MaskColor = Rgb(250, 0, 120);
    project.Layers[1].Selected = true;
    project.Layers[2].Name = "Okna";
    project.Layers[2].MaskColor = Rgb(20, 200, 40);
    project.Layers[2].Selected = false;
    project.Layers[2].Hidden = false;
    project.Layers[2].PaintColor = Rgb(200, 180, 60);
    project.NoteLayersReplaced();
    form->ListBox2->Clear();
    for (const TLayer& layer : project.Layers) form->ListBox2->Add(QString::fromStdString(layer.Name));
    form->ListBox2->SetItemIndex(1);
    Main::Edit.ZoomFactor = 1.0f;
    Main::Edit.Undo.Clear();
    form->SetDisplayPictureSize(Photo.Width(), Photo.Height());
    if (!form->MaskView()) form->VintorImage13Click();
    form->UpdateWholePicture();
}

void SetZoom(float zoom)
{
    while (Main::Edit.ZoomFactor < zoom) form->VintorImage9Click();
    while (Main::Edit.ZoomFactor > zoom) form->VintorImage10Click();
}

// ---- zoom ----------------------------------------------------------------------------------

// Steps 1 -> 0.5 -> 0.25 -> 0.5 -> 1, each against a whole redraw at the zoom it reaches into
// a display picture of that size kept by the benchmark.
void BM_ZoomStep(benchmark::State& state)
{
    static const TBitmap24 photo = BigPhoto();
    OpenProject(photo);
    const TProject& project = Main::Project;
    struct TStep {
        float to;
        bool in;
    };
    const TStep steps[] = {{0.5f, false}, {0.25f, false}, {0.5f, true}, {1.0f, true}};
    std::vector<TBitmap24> displays;
    for (const TStep& s : steps) displays.emplace_back(ZoomedSize(kWidth, s.to), ZoomedSize(kHeight, s.to));
    TRecolorTables tables;
    double stepSeconds = 0, redrawSeconds = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            auto t0 = Clock::now();
            if (steps[i].in)
                form->VintorImage9Click();
            else
                form->VintorImage10Click();
            stepSeconds += Seconds(t0);
            const TRenderSource source{project.Photo, *project.Mask, project.Layers, steps[i].to, true, &tables};
            const TPhotoRect whole = WholePicture(*project.Mask);
            t0 = Clock::now();
            RenderRegion(source, displays[i], whole.X1, whole.Y1, whole.X2, whole.Y2);
            redrawSeconds += Seconds(t0);
        }
    }
    const double n = static_cast<double>(state.iterations()) * std::size(steps);
    state.counters["step_ms"] = 1e3 * stepSeconds / n;
    state.counters["redraw_ms"] = 1e3 * redrawSeconds / n;
    state.counters["x_redraw"] = stepSeconds / redrawSeconds;
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ---- the fill ------------------------------------------------------------------------------

// A press of the tolerance fill (or the full fill) on photograph pixel (X, Y) at zoom 0.25 and
// the same press at zoom 1, one after the other in every iteration; between them, untimed, the
// mask and the undo history are put back and the zoom changed.
void BM_FillAtZoomQuarter(benchmark::State& state, bool full)
{
    static const TBitmap24 photo = BigPhoto();
    OpenProject(photo);
    const int x = kWidth * 15 / 100, y = kHeight / 10;
    if (full)
        form->VintorImage6Click();
    else
        form->VintorImage5Click();
    const auto blank = TMask::CreateBlank(kWidth, kHeight);
    auto reset = [&] {
        Main::Project.Mask = TMask::CreateCopy(*blank);
        Main::Edit.Undo.Clear();
        form->UpdateWholePicture();
    };
    double quarterSeconds = 0, oneSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        SetZoom(0.25f);
        state.ResumeTiming();
        auto t0 = Clock::now();
        form->imageMouseDown(Qt::LeftButton, x / 4, y / 4);
        quarterSeconds += Seconds(t0);
        state.PauseTiming();
        reset();
        SetZoom(1.0f);
        state.ResumeTiming();
        t0 = Clock::now();
        form->imageMouseDown(Qt::LeftButton, x, y);
        oneSeconds += Seconds(t0);
    }
    std::size_t pixels = 0;
    for (const TMaskRow& row : Main::Project.Mask->Rows)
        for (const TMaskRun& run : row)
            if (run.Layer == 1) pixels += static_cast<std::size_t>(run.EndX - run.StartX + 1);
    const double n = static_cast<double>(state.iterations());
    state.counters["quarter_ms"] = 1e3 * quarterSeconds / n;
    state.counters["one_ms"] = 1e3 * oneSeconds / n;
    state.counters["x_one"] = quarterSeconds / oneSeconds;
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK_CAPTURE(BM_FillAtZoomQuarter, sky_threshold_20, false)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_FillAtZoomQuarter, full_fill, true)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ---- the line tool -------------------------------------------------------------------------

// The plaster filled at threshold 20 into "Fasada" from the middle: a hole at every grain,
// about 1500 runs a row. The line tool paints "Okna" and "Fasada" by turns.
void BM_LineEvent(benchmark::State& state, int fromX, int fromY, int toX, int toY)
{
    static const TBitmap24 plaster = Plaster(kWidth, kHeight, true);
    static std::unique_ptr<TMask> noisy;
    OpenProject(plaster);
    if (!noisy) {
        form->VintorImage5Click();
        form->imageMouseDown(Qt::LeftButton, kWidth / 2, kHeight / 2);
        noisy = TMask::CreateCopy(*Main::Project.Mask);
    }
    Main::Project.Mask = TMask::CreateCopy(*noisy);
    Main::Edit.Undo.Clear();
    form->UpdateWholePicture();
    form->VintorImage7Click();
    Main::Edit.PenWidth = 20;
    std::size_t runs = 0;
    for (const TMaskRow& row : noisy->Rows) runs += row.size();
    double seconds = 0;
    int events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The history grows by every step, as in the window; now and then it is given back
        // to the system, so that the steps after take fresh memory as the window's do.
        if (events % 8 == 0) {
            Main::Edit.Undo.Clear();
            malloc_trim(0);
            const TMaskEdit start(Main::Project, Main::Edit);
        }
        form->ListBox2->SetItemIndex(events % 2 == 0 ? 2 : 1);
        Main::Edit.LineStartX = fromX;
        Main::Edit.LineStartY = fromY;
        state.ResumeTiming();
        const auto t0 = Clock::now();
        form->imageMouseDown(Qt::LeftButton, toX, toY);
        seconds += Seconds(t0);
        ++events;
    }
    Main::Edit.Undo.Clear();
    state.counters["event_ms"] = 1e3 * seconds / static_cast<double>(state.iterations());
    state.counters["mask_runs"] = static_cast<double>(runs);
}
BENCHMARK_CAPTURE(BM_LineEvent, along_a_row, 0, 1500, 3999, 1500)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LineEvent, diagonal, 0, 1500, 3999, 2999)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LineEvent, corner_to_corner, 0, 0, 3999, 2999)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return window_main::Run(argc, argv, form, true); }
