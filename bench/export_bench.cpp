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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "editor/renderer.h"
#include "bench/bench_process.h"
#include "bench/peer_runner.h"
#include "bench/sample_photo.h"
#include "bench/window_main.h"
#include "platform/plain/jpeg_file.h"
#include "platform/qt/modal.h"
#include "platform/qt/qt_text.h"
#include "shell/main_form.h"
#include "shell/main_state.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kLayers = 8;

const fs::path& BenchFolder() { return bench_process::BenchFolder("export_bench"); }
using bench_process::Run;

TBitmap24 BigPhoto() { return sample_photo::Bitmap(kWidth, kHeight); }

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

using bench_peers::MeasureAgainst;
using bench_peers::TPeer;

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
    return window_main::Run(argc, argv, form, false, [](TForm1& window) {
        MakeProject();
        const TProject& project = Main::Project;
        window.SetDisplayPictureSize(project.Photo.Width(), project.Photo.Height());
        window.UpdateWholePicture();
    });
}
