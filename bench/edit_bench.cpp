// Editing the mask: the flood fill against OpenCV's cv::floodFill on the same picture and seed,
// a tolerance fill on a real photograph scaled up, one line segment and one pencil drag event
// with all their work (undo push, mask writes, redraw of the touched rectangle), and the memory
// of an undo history of pencil strokes. Fixed seeds; OpenCV is a peer of this benchmark only.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <stdexcept>
#include <string>

#include <jpeglib.h>
#include <opencv2/imgproc.hpp>

#include "bench/plaster.h"
#include "editor/edit_state.h"
#include "editor/flood_fill.h"
#include "editor/mask_line.h"
#include "editor/pencil.h"
#include "editor/renderer.h"
#include "platform/plain/color.h"

// Live heap bytes, for the memory of the undo history (single-threaded).
namespace {
std::size_t liveBytes = 0;
}
void* operator new(std::size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    liveBytes += malloc_usable_size(p);
    return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept
{
    if (!p) return;
    liveBytes -= malloc_usable_size(p);
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

cv::Mat MatOf(TBitmap24& picture)
{
    return cv::Mat(picture.Height(), picture.Width(), CV_8UC3, picture.Bits(), picture.Stride());
}

// A 6000 x 4000 picture of flat rectangles with sharp edges: tiles of colours within 5 per
// channel of a base, islands of far colours, and black walls with gaps inside a black frame
// that encloses most of the picture. Every colour but black has every channel at 60 or more.
struct TFlatScene {
    static constexpr int W = 6000, H = 4000;
    static constexpr TColor Base = Rgb(150, 140, 130);
    TBitmap24 Picture{W, H};
    int SeedX = 3000, SeedY = 2000;

    TFlatScene()
    {
        std::mt19937 random(8);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        auto rect = [&](int x1, int y1, int x2, int y2, TColor c) {
            for (int y = std::max(y1, 0); y < std::min(y2, H); ++y)
                for (int x = std::max(x1, 0); x < std::min(x2, W); ++x) Picture.SetPixel(x, y, c);
        };
        for (int y = 0; y < H;) {
            const int h = pick(30, 300);
            for (int x = 0; x < W;) {
                const int w = pick(30, 300);
                rect(x, y, x + w, y + h, Rgb(150 + pick(-5, 5), 140 + pick(-5, 5), 130 + pick(-5, 5)));
                x += w;
            }
            y += h;
        }
        for (int i = 0; i < 400; ++i) {  // islands, about a tenth of the picture
            const int x = pick(0, W), y = pick(0, H), w = pick(20, 250), h = pick(20, 250);
            rect(x, y, x + w, y + h, Rgb(pick(200, 255), pick(60, 90), pick(190, 255)));
        }
        const TColor black = 0;
        rect(100, 100, W - 100, 103, black);
        rect(100, H - 103, W - 100, H - 100, black);
        rect(100, 100, 103, H - 100, black);
        rect(W - 103, 100, W - 100, H - 100, black);
        for (int i = 1; i < 8; ++i) {  // walls across the enclosed area, each with a gap
            const int x = i * W / 8, gap = pick(300, H - 600);
            rect(x, 103, x + 3, gap, black);
            rect(x, gap + 150, x + 3, H - 103, black);
        }
        rect(SeedX - 200, SeedY - 200, SeedX + 200, SeedY + 200, Base);  // no island on the seed
    }
};

const TFlatScene& FlatScene()
{
    static const TFlatScene scene;
    return scene;
}

// Ours and OpenCV's on the same picture, seed and pixels, interleaved in one loop; only the
// fills are timed. OpenCV writes the mark into the same pixels that our fill marks, so after
// the first round both pictures must be byte for byte the same.
void BM_FloodFillAgainstOpenCV(benchmark::State& state, bool full)
{
    const TFlatScene& scene = FlatScene();
    TLayerList layers(2);
    layers[1].MaskColor = full ? 0 : Rgb(20, 40, 220);
    const TColor mark = layers[1].MaskColor;
    const int tolerance = full ? 255 : 20;
    const TColor seed = scene.Picture.Pixel(scene.SeedX, scene.SeedY);
    // Full: every channel at 30 or more (black fails); tolerance: within 10 of the seed per
    // channel, as the tiles lie within 5 of the base.
    const cv::Scalar lo = full ? cv::Scalar(BlueOf(seed) - 30, GreenOf(seed) - 30, RedOf(seed) - 30) : cv::Scalar(10, 10, 10);
    const cv::Scalar up = full ? cv::Scalar(255, 255, 255) : cv::Scalar(10, 10, 10);
    const cv::Scalar newVal(BlueOf(mark), GreenOf(mark), RedOf(mark));

    TBitmap24 ours = scene.Picture, theirs = scene.Picture;
    double oursSeconds = 0, theirsSeconds = 0;
    TFillResult result;
    int area = 0;
    bool checked = false;
    for (auto _ : state) {
        std::memcpy(ours.Bits(), scene.Picture.Bits(), scene.Picture.Stride() * TFlatScene::H);
        std::memcpy(theirs.Bits(), scene.Picture.Bits(), scene.Picture.Stride() * TFlatScene::H);
        auto mask = TMask::CreateBlank(TFlatScene::W, TFlatScene::H);

        auto start = Clock::now();
        result = FillFromPixel(ours, *mask, layers, 1, tolerance, scene.SeedX, scene.SeedY);
        const double a = Seconds(start);
        cv::Mat image = MatOf(theirs);
        start = Clock::now();
        area = cv::floodFill(image, cv::Point(scene.SeedX, scene.SeedY), newVal, nullptr, lo, up, 4 | cv::FLOODFILL_FIXED_RANGE);
        const double b = Seconds(start);
        oursSeconds += a;
        theirsSeconds += b;
        state.SetIterationTime(a);
        if (!checked) {
            checked = true;
            if (result.Pixels != static_cast<std::size_t>(area) || !(ours == theirs)) {
                state.SkipWithError("the two fills took different pixels");
                break;
            }
        }
    }
    const double n = static_cast<double>(state.iterations());

    state.counters["ours_ms"] = 1000 * oursSeconds / n;
    state.counters["opencv_ms"] = 1000 * theirsSeconds / n;
    state.counters["ratio"] = oursSeconds / theirsSeconds;
    state.counters["pixels"] = static_cast<double>(result.Pixels);
    state.counters["opencv_pixels"] = area;
    state.counters["spans"] = static_cast<double>(result.Spans);
}
// Every round copies two whole pictures back untimed, so the rounds are counted, not timed.
BENCHMARK_CAPTURE(BM_FloodFillAgainstOpenCV, full_fill, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_FloodFillAgainstOpenCV, tolerance_20, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The sample photographs of the repository (data/photos/).
std::string PhotoPath(const std::string& name) { return std::string(PHOTOS_DIR) + "/" + name; }

// A sample photograph, decoded with libjpeg and scaled to W x H with OpenCV's linear
// interpolation, as the working picture of a fill. Scaling up smooths the picture; Grain adds
// back a sensor's noise, a uniform step of up to that much per channel and pixel.
TBitmap24 ScaledPhoto(const std::string& name, int w, int h, int grain = 0)
{
    const std::string path = PhotoPath(name);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw std::runtime_error("missing " + path);
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    TBitmap24 photo(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = photo.ScanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    TBitmap24 scaled(w, h);
    cv::Mat to = MatOf(scaled);
    cv::resize(MatOf(photo), to, to.size(), 0, 0, cv::INTER_LINEAR);
    if (grain > 0) {
        std::mt19937 random(12);
        std::uniform_int_distribution<int> step(-grain, grain);
        for (int y = 0; y < h; ++y) {
            std::uint8_t* p = scaled.ScanLine(y);
            for (int i = 0; i < 3 * w; ++i) p[i] = static_cast<std::uint8_t>(std::clamp(p[i] + step(random), 0, 255));
        }
    }
    return scaled;
}

// A tolerance fill at threshold 20 on a real photograph at 6000 x 4000: the sky of the house
// and the plain wall of the room, pressed where the user would press, as scaled and with grain.
void BM_ToleranceFillOnAPhotograph(benchmark::State& state, const char* name, double seedX, double seedY, int grain)
{
    constexpr int W = 6000, H = 4000;
    static std::map<std::pair<std::string, int>, TBitmap24> photos;
    const auto key = std::pair{std::string(name), grain};
    if (!std::filesystem::is_regular_file(PhotoPath(name))) {
        state.SkipWithError(("the photograph " + PhotoPath(name) + " is missing").c_str());
        return;
    }
    if (!photos.count(key)) photos.emplace(key, ScaledPhoto(name, W, H, grain));
    const TBitmap24& photo = photos.at(key);
    TLayerList layers(2);
    layers[1].MaskColor = Rgb(250, 0, 120);
    const int x = static_cast<int>(seedX * W), y = static_cast<int>(seedY * H);
    TBitmap24 working = photo;
    TFillResult result;
    for (auto _ : state) {
        std::memcpy(working.Bits(), photo.Bits(), photo.Stride() * H);
        auto mask = TMask::CreateBlank(W, H);
        const auto start = Clock::now();
        result = FillFromPixel(working, *mask, layers, 1, 20, x, y);
        state.SetIterationTime(Seconds(start));
    }
    state.counters["spans"] = static_cast<double>(result.Spans);
    state.counters["pixels"] = static_cast<double>(result.Pixels);
}
BENCHMARK_CAPTURE(BM_ToleranceFillOnAPhotograph, house_sky, "exterior-brick-house-1024x683.jpg", 0.15, 0.1, 0)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_ToleranceFillOnAPhotograph, house_sky_grain_8, "exterior-brick-house-1024x683.jpg", 0.15, 0.1, 8)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_ToleranceFillOnAPhotograph, room_wall, "interior-plain-wall-1280x900.jpg", 0.28, 0.42, 0)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_ToleranceFillOnAPhotograph, room_wall_grain_8, "interior-plain-wall-1280x900.jpg", 0.28, 0.42, 8)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A 4000 x 3000 project whose mask holds a noisy fill: a photograph of speckled plaster (three
// pixels in four close to its grey, the rest dark grains) filled at threshold 20 into layer 1
// from the middle, which leaves a hole at every grain, about 1500 runs a row; the mask view shows
// it with layer 1 selected. Without grains the same fill leaves one run a row.
struct TEditScene {
    static constexpr int W = 4000, H = 3000;
    TBitmap24 Photo;
    TBitmap24 Display{W, H};
    TProject Project;
    TEditState Edit;
    TRecolorTables Tables;
    std::size_t Runs = 0;

    explicit TEditScene(bool grains) : Photo(Plaster(W, H, grains))
    {
        Project.Mask = TMask::CreateBlank(W, H);
        Project.Layers.resize(3);
        Project.Layers[1].MaskColor = Rgb(250, 0, 120);
        Project.Layers[2].MaskColor = Rgb(20, 200, 40);
        Project.Layers[2].Selected = false;
        Project.Layers[2].Hidden = false;
        Project.Layers[2].PaintColor = Rgb(200, 180, 60);
        TBitmap24 working = Photo;
        FillFromPixel(working, *Project.Mask, Project.Layers, 1, 20, W / 2, H / 2);
        for (const TMaskRow& row : Project.Mask->Rows) Runs += row.size();
        Redraw(TPhotoRect{0, 0, W, H});
    }

    void Redraw(const TPhotoRect& r)
    {
        const TRenderSource source{Photo, *Project.Mask, Project.Layers, 1.0f, true, &Tables};
        RenderRegion(source, Display, r.X1, r.Y1, r.X2, r.Y2, true);
    }

    // The rows a line segment painted, as the window redraws them.
    void Redraw(const std::vector<TPhotoRect>& rows)
    {
        const TRenderSource source{Photo, *Project.Mask, Project.Layers, 1.0f, true, &Tables};
        RenderRegions(source, Display, rows, true);
    }
};

TEditScene& EditScene(bool grains = true)
{
    static TEditScene noisy(true);
    if (grains) return noisy;
    static TEditScene plain(false);
    return plain;
}

// One press of the line tool at pen width 20: the undo push, the segment and the redraw of the
// rows it painted, each timed; beside them the same segment as its 39 plain passes.
void BM_LineSegmentEvent(benchmark::State& state, int toX, int toY, bool grains)
{
    TEditScene& scene = EditScene(grains);
    constexpr int w = 20;
    const int fromX = 0, fromY = 1500;
    double pushSeconds = 0, segmentSeconds = 0, redrawSeconds = 0, passesSeconds = 0;
    std::vector<TPhotoRect> rows;
    std::uint8_t layer = 2;
    PushUndoStep(scene.Project, scene.Edit);  // the step before, whose rows the next one shares
    for (auto _ : state) {
        layer = layer == 2 ? 1 : 2;  // every event paints its pixels anew
        auto start = Clock::now();
        PushUndoStep(scene.Project, scene.Edit);
        const double push = Seconds(start);
        start = Clock::now();
        DrawLineSegment(*scene.Project.Mask, fromX, fromY, toX, toY, w, layer, &rows);
        const double segment = Seconds(start);
        start = Clock::now();
        scene.Redraw(rows);
        const double redraw = Seconds(start);
        state.SetIterationTime(push + segment + redraw);
        pushSeconds += push, segmentSeconds += segment, redrawSeconds += redraw;

        auto copy = TMask::CreateCopy(*scene.Project.Mask);
        start = Clock::now();
        for (int k = 1 - w; k <= w - 1; ++k) DrawMaskLine(*copy, fromX - w, fromY + k, toX - w, toY + k, 2 * w, layer);
        passesSeconds += Seconds(start);
    }
    scene.Edit.Undo.Clear();
    const double n = static_cast<double>(state.iterations());
    state.counters["push_ms"] = 1000 * pushSeconds / n;
    state.counters["segment_ms"] = 1000 * segmentSeconds / n;
    state.counters["redraw_ms"] = 1000 * redrawSeconds / n;
    state.counters["passes_ms"] = 1000 * passesSeconds / n;
    state.counters["mask_runs"] = static_cast<double>(scene.Runs);
}
BENCHMARK_CAPTURE(BM_LineSegmentEvent, along_a_row, 3999, 1500, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LineSegmentEvent, diagonal, 3999, 2999, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LineSegmentEvent, along_a_row_few_runs, 3999, 1500, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LineSegmentEvent, diagonal_few_runs, 3999, 2999, false)->UseManualTime()->Unit(benchmark::kMillisecond);

// One mouse move of a pencil drag at pen width 20: the stamp and the redraw of its square.
void BM_PencilDragEvent(benchmark::State& state)
{
    TEditScene& scene = EditScene();
    int x = 200;
    std::uint8_t layer = 2;
    for (auto _ : state) {
        x = x >= 3800 ? 200 : x + 7;
        layer = x == 200 ? (layer == 2 ? 1 : 2) : layer;
        const TPhotoRect touched = StampPencil(*scene.Project.Mask, x, 700, 20, layer);
        scene.Redraw(touched);
    }
}
BENCHMARK(BM_PencilDragEvent)->Unit(benchmark::kMicrosecond);

// Fifty pencil strokes (a press and 30 drag stamps each, pen width 10) on the noisy 12-megapixel
// mask: the history's heap bytes per step against one full copy of the mask, and the time of
// a push, which compares every row with the step before.
void BM_UndoHistoryOfPencilStrokes(benchmark::State& state)
{
    TEditScene& scene = EditScene();
    auto& mask = scene.Project.Mask;
    std::size_t historyBytes = 0, fullCopyBytes = 0;
    double pushSeconds = 0;
    for (auto _ : state) {
        const std::size_t beforeCopy = liveBytes;
        {
            auto copy = TMask::CreateCopy(*mask);
            fullCopyBytes = liveBytes - beforeCopy;
        }
        std::mt19937 random(50);
        for (int stroke = 0; stroke < 50; ++stroke) {
            const auto start = Clock::now();
            PushUndoStep(scene.Project, scene.Edit);
            pushSeconds += Seconds(start);
            int x = static_cast<int>(random() % 3600) + 200, y = static_cast<int>(random() % 2600) + 200;
            for (int stamp = 0; stamp <= 30; ++stamp) {
                StampPencil(*mask, x, y, 10, static_cast<std::uint8_t>(1 + stroke % 2));
                x += static_cast<int>(random() % 15) - 7;
                y += static_cast<int>(random() % 15) - 7;
            }
            scene.Edit.Undo.CurrentStateSaved = false;
        }
        const std::size_t withHistory = liveBytes;
        scene.Edit.Undo.Clear();
        historyBytes = withHistory - liveBytes;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bytes_per_step"] = static_cast<double>(historyBytes) / 50;
    state.counters["full_copy_bytes"] = static_cast<double>(fullCopyBytes);
    state.counters["step_vs_copy"] = static_cast<double>(historyBytes) / 50 / static_cast<double>(fullCopyBytes);
    state.counters["push_ms"] = 1000 * pushSeconds / (50 * n);
    state.counters["mask_runs"] = static_cast<double>(scene.Runs);
}
BENCHMARK(BM_UndoHistoryOfPencilStrokes)->Unit(benchmark::kMillisecond)->Iterations(3);

// A full copy of that mask, as every push made before the rows were shared.
void BM_FullMaskCopy(benchmark::State& state)
{
    TEditScene& scene = EditScene();
    for (auto _ : state) benchmark::DoNotOptimize(TMask::CreateCopy(*scene.Project.Mask));
}
BENCHMARK(BM_FullMaskCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
