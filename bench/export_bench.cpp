// The JPEG export of a 12-megapixel project from the main window (the redraw at full size, the
// encoding, the file written safely, the redraw that brings the outline back), measured in the
// same loop as libjpeg-turbo's own cjpeg encoding the very pixels the export encodes, with the
// same settings, from a PPM file (its quickest input) to a file. The export's encoder alone is
// measured beside them. The photograph is the sample exterior enlarged to 4000 x 3000 under
// eight recoloured layers of a few hundred runs a row.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "editor/renderer.h"
#include "bench/bench_process.h"
#include "platform/jpeg_file.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "shell/main_form.h"
#include "shell/main_state.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kLayers = 8;

const fs::path& BenchFolder() { return bench_process::BenchFolder("export_bench"); }
using bench_process::Run;

// The sample photograph enlarged bilinearly.
TBitmap24 BigPhoto()
{
    TBitmap24 small;
    LoadJpegFile(std::string(ZANTEVA_SAMPLE_PHOTO), small);
    TBitmap24 big(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const double sy = (y + 0.5) * small.Height() / kHeight - 0.5;
        const int y0 = std::max(0, static_cast<int>(sy));
        const int y1 = std::min(small.Height() - 1, y0 + 1);
        const double fy = std::clamp(sy - y0, 0.0, 1.0);
        std::uint8_t* out = big.ScanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            const double sx = (x + 0.5) * small.Width() / kWidth - 0.5;
            const int x0 = std::max(0, static_cast<int>(sx));
            const int x1 = std::min(small.Width() - 1, x0 + 1);
            const double fx = std::clamp(sx - x0, 0.0, 1.0);
            for (int c = 0; c < 3; ++c) {
                auto at = [&](int px, int py) { return small.ScanLine(py)[3 * px + c]; };
                const double v = (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) + (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
                out[3 * x + c] = static_cast<std::uint8_t>(v + 0.5);
            }
        }
    }
    return big;
}

// Eight recoloured layers over bands of the picture, each row cut into runs of 5 to 40 pixels.
void MakeProject()
{
    TProject& project = Main::Project;
    project.CurrentPicture = (BenchFolder() / "dum.bmp").string();
    project.Photo = BigPhoto();
    project.Mask = TMask::CreateBlank(kWidth, kHeight);
    project.Layers = OriginalLayerOnly();
    for (int i = 1; i <= kLayers; ++i) {
        TLayer layer = project.Layers[0];
        layer.Name = "vrstva " + std::to_string(i);
        layer.PaintColor = ClampedRGB(40 + 25 * i, 200 - 20 * i, 90 + 15 * i);
        layer.RealColor = ClampedRGB(150, 140, 130);
        layer.Hidden = false;
        layer.Selected = false;
        project.Layers.push_back(layer);
    }
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> length(5, 40);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth;) {
            const int end = std::min(kWidth - 1, x + length(rng));
            const auto layer = static_cast<std::uint8_t>(((x * kLayers) / kWidth + y % 2) % (kLayers + 1));
            project.Mask->FillSpan(x, end, y, layer);
            x = end + 1;
        }
}

// ---- measuring -----------------------------------------------------------------------------

double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct TPeer {
    const char* counter;
    std::function<void()> work;
    double seconds = 0;
};

// The operation and each peer in every iteration, one after the other, so that both see the same
// machine state; the benchmark's time is the operation's, the ratios are of the sums, and the
// peers' own times per call are counters in milliseconds.
template <class F>
void MeasureAgainst(benchmark::State& state, F operation, std::vector<TPeer> peers)
{
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        operation();
        seconds += Seconds(t0);
        state.PauseTiming();
        for (TPeer& peer : peers) {
            const auto t1 = Clock::now();
            peer.work();
            peer.seconds += Seconds(t1);
        }
        state.ResumeTiming();
    }
    const double calls = static_cast<double>(state.iterations());
    for (const TPeer& peer : peers) {
        state.counters[peer.counter] = seconds / peer.seconds;
        state.counters[std::string(peer.counter).replace(0, 1, "ms")] = 1e3 * peer.seconds / calls;
    }
}

// ---- the benchmarks ------------------------------------------------------------------------

TForm1* form = nullptr;

void SetZoom(float zoom)
{
    while (Main::Edit.ZoomFactor < zoom) form->VintorImage9Click();
    while (Main::Edit.ZoomFactor > zoom) form->VintorImage10Click();
}

// The export at a zoom; the peers encode the picture of the colour view at full size.
void BM_Export12MP(benchmark::State& state)
{
    const float zoom = static_cast<float>(state.range(0)) / 4.0f;
    SetZoom(zoom);
    const std::string exported = (BenchFolder() / "export.jpg").string();
    SetModalHook([&](const TModalRequest&) { return TModalAnswer{1, Utf8ToQString(exported)}; });

    const TProject& project = Main::Project;
    TBitmap24 rendered(kWidth, kHeight);
    const TPhotoRect whole = WholePicture(*project.Mask);
    RenderRegion({project.Photo, *project.Mask, project.Layers, 1.0f, false}, rendered, whole.X1, whole.Y1, whole.X2,
                 whole.Y2);
    const std::string ppm = (BenchFolder() / "export.ppm").string();
    {
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
        std::vector<char> row(static_cast<std::size_t>(kWidth) * 3);
        for (int y = 0; y < kHeight; ++y) {
            const std::uint8_t* in = rendered.ScanLine(y);
            for (int x = 0; x < kWidth; ++x)
                for (int c = 0; c < 3; ++c) row[static_cast<std::size_t>(3 * x + c)] = static_cast<char>(in[3 * x + 2 - c]);
            out.write(row.data(), static_cast<std::streamsize>(row.size()));
        }
    }
    const std::string cjpegOut = (BenchFolder() / "cjpeg.jpg").string();
    MeasureAgainst(state, [&] { form->SaveRecoloredPicture(); },
                   {{"x_cjpeg", [&] { Run({"cjpeg", "-quality", "90", "-baseline", "-dct", "float", "-outfile", cjpegOut, ppm}); }},
                    {"x_encode", [&] { SaveJpegFile((BenchFolder() / "encoder.jpg").string(), rendered); }}});
    SetModalHook({});
    state.counters["MB"] = static_cast<double>(fs::file_size(exported)) / 1e6;
}
BENCHMARK(BM_Export12MP)->Arg(4)->Arg(1)->ArgName("zoom_x4")->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    TForm1 window;
    window.FormCreate();
    form = &window;
    MakeProject();
    const TProject& project = Main::Project;
    window.SetDisplayPictureSize(project.Photo.Width(), project.Photo.Height());
    window.UpdateWholePicture();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    form = nullptr;
    return 0;
}
