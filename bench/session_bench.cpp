// A session on a 48-megapixel photograph (8000 x 6000) in the real main window (offscreen, or on
// an X server when QT_QPA_PLATFORM says so), run once in a process of its own: the import of
// the JPEG, zooming out to 0.5 and 0.25, a tolerance fill and a full fill, zooming in to 0.5, and
// the import of a second JPEG of that size. Reported: the process's peak resident memory
// against the picture's bytes (8000 x 6000 x 3), and each import against djpeg decoding the
// same file to a BMP file, run beside it. The photograph is the sample exterior enlarged and
// encoded by cjpeg at quality 90.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_process.h"
#include "bench/peer_runner.h"
#include "bench/sample_photo.h"
#include "bench/window_main.h"
#include "platform/qt/message_box.h"
#include "platform/qt/modal.h"
#include "platform/qt/qt_text.h"
#include "shell/main_form.h"
#include "shell/main_state.h"

namespace {

namespace fs = std::filesystem;
using bench_peers::Clock;
using bench_peers::Seconds;

constexpr int kWidth = 8000;
constexpr int kHeight = 6000;

const fs::path& BenchFolder() { return bench_process::BenchFolder("session_bench"); }
using bench_process::Run;

std::string BigJpeg(const std::string& name) { return sample_photo::Jpeg(kWidth, kHeight, BenchFolder(), name); }

// The peak resident memory of the process so far, in bytes.
double PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return 1024.0 * std::strtod(line.c_str() + 6, nullptr);
    return 0;
}

TForm1* form = nullptr;

void BM_Session48MP(benchmark::State& state)
{
    const std::string first = BigJpeg("fotka.jpg");
    const std::string second = (BenchFolder() / "fotka2.jpg").string();
    fs::copy_file(first, second, fs::copy_options::overwrite_existing);
    const std::string djpegOut = (BenchFolder() / "djpeg.bmp").string();
    std::string chosen;
    SetModalHook([&](const TModalRequest& request) {
        if (request.kind == TModalRequest::Kind::OpenDialog) return TModalAnswer{1, Utf8ToQString(chosen)};
        return TModalAnswer{IDNO, {}};  // "Chcete uložit změny v dokumentu?"
    });
    const double before = PeakResidentBytes();
    double importSeconds[2] = {}, djpegSeconds[2] = {};
    int imports = 0;
    auto import = [&](const std::string& photo) {
        chosen = photo;
        auto t0 = Clock::now();
        form->VintorImage11Click();
        importSeconds[imports] = Seconds(t0);
        t0 = Clock::now();
        Run({"djpeg", "-bmp", "-outfile", djpegOut, photo});
        djpegSeconds[imports++] = Seconds(t0);
    };
    for (auto _ : state) {
        import(first);
        if (Main::Project.Photo.Width() != kWidth) {
            state.SkipWithError("the import did not open the photograph");
            break;
        }
        form->VintorImage13Click();  // the mask view and its tools
        TLayer layer = Main::Project.Layers[0];  // a layer to fill, as the layer dialog adds one
        layer.Name = "Fasada";
        layer.MaskColor = 0x7800FA;
        layer.Selected = true;
        Main::Project.Layers.push_back(layer);
        Main::Project.NoteLayersReplaced();
        form->ListBox2->Add(QStringLiteral("Fasada"));
        form->ListBox2->SetItemIndex(1);
        form->VintorImage10Click();
        form->VintorImage10Click();
        form->VintorImage5Click();  // the tolerance fill on the sky
        form->imageMouseDown(Qt::LeftButton, kWidth * 15 / 100 / 4, kHeight / 10 / 4);
        form->VintorImage6Click();  // the full fill
        form->imageMouseDown(Qt::LeftButton, kWidth / 2 / 4, kHeight * 9 / 10 / 4);
        form->VintorImage9Click();
        const std::string firstPicture = Main::Project.CurrentPicture;
        import(second);
        if (Main::Project.CurrentPicture == firstPicture) {
            state.SkipWithError("the second import did not open the photograph");
            break;
        }
    }
    SetModalHook({});
    const double peak = PeakResidentBytes();
    if (peak == 0) state.SkipWithError("no peak resident memory in /proc/self/status");
    const double picture = 3.0 * kWidth * kHeight;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["before_MB"] = before / 1e6;
    state.counters["picture_MB"] = picture / 1e6;
    state.counters["x_picture"] = peak / picture;
    // The first import also maps the display picture's memory; the second reuses the photograph's.
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i + 1);
        state.counters["import" + n + "_ms"] = 1e3 * importSeconds[i];
        state.counters["djpeg" + n + "_ms"] = 1e3 * djpegSeconds[i];
        state.counters["x_djpeg" + n] = importSeconds[i] / djpegSeconds[i];
    }
}
// The peak memory is the process's: one session in one process, whatever the command line asks.
BENCHMARK(BM_Session48MP)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return window_main::Run(argc, argv, form, true, [](TForm1&) {
        Main::ProgramDir = BenchFolder().string();
        fs::create_directories(BenchFolder() / "domy");
    });
}
