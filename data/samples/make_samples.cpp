// Builds the sample projects from the photographs in data/photos: each photograph becomes a
// project already divided into a few named layers with mask colours, each layer painted with a
// shade of the sample catalogue (data/catalogue) in one of its fan decks and paint kinds, with a
// quantity, so that the program, its overview and its catalogue window show their purpose on
// the first open. The masks are made with the mask's own
// FillSpan, from fixed seeds and tolerances: a seeded fill of similar colour inside a clip
// rectangle, or the bright pixels of a rectangle. The same inputs always give the same files.
//
//   make_samples <photo folder> <output folder> [--preview]
//
// writes <output>/domy/<name>.bmp and <output>/interier/<name>.bmp with their mask files;
// --preview also writes <name>.preview.bmp with every layer filled with its mask colour.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "model/project.h"
#include "model/project_files.h"
#include "platform/bmp_file.h"
#include "platform/cp1250.h"
#include "platform/jpeg_file.h"

namespace {

namespace fs = std::filesystem;

struct TRect {
    int left, top, right, bottom;  // inclusive
    bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// One rule that gives pixels to a layer; pixels already given to another layer stay there.
struct TRegion {
    enum class TKind { Fill, Bright } kind;
    int layer;
    TRect clip;
    int seedX = 0, seedY = 0;  // Fill: where it starts
    int tolerance = 0;         // Fill: the largest channel difference from the seed's colour;
                               // Bright: the least value of the darkest channel
};

struct TSampleLayer {
    const char* name;  // UTF-8
    TColor mask;
    // A shade of the sample catalogue: its colour as the catalogue gives it, its id, the fan
    // deck and the paint kind it is offered in there, and the quantity.
    TLayerShade shade;
};

struct TSample {
    const char* photo;
    TProjectFolder folder;
    const char* picture;  // UTF-8
    std::vector<TSampleLayer> layers;
    std::vector<TRegion> regions;
};

using TKind = TRegion::TKind;

// Colours are 0x00BBGGRR.
const std::vector<TSample> Samples = {
    {"exterior-brick-house-1024x683.jpg",
     TProjectFolder::Exteriors,
     "Cihlový dům.bmp",
     {{"Fasáda", 0x3C50E6, {0x9CC4D6, 2, 7, 1, 25}},         // "Pískovcová", own fan deck, acrylic facade paint
      {"Okenice", 0x3CC83C, {0x4E6A00, 24, 8, 4, 3}},        // "Zelená lahvová", own fan deck, gloss enamel
      {"Střecha", 0xC8783C, {0x313B6E, 1099, 1, 5, 18}},     // "Brownish Red", Werner 1821, matt enamel
      {"Okna", 0x28D2F0, {0xFAFAFF, 23, 8, 4, 2}}},          // "Bílá sněhová", own fan deck, gloss enamel
     {
         // Window frames first, so that the fills of the walls go round them.
         {TKind::Bright, 4, {356, 412, 386, 492}, 0, 0, 150},
         {TKind::Bright, 4, {470, 412, 504, 492}, 0, 0, 150},
         {TKind::Bright, 4, {718, 414, 748, 492}, 0, 0, 150},
         {TKind::Bright, 4, {818, 414, 850, 492}, 0, 0, 150},
         {TKind::Bright, 4, {370, 278, 404, 340}, 0, 0, 150},
         {TKind::Bright, 4, {508, 284, 542, 344}, 0, 0, 150},
         {TKind::Bright, 4, {775, 290, 803, 352}, 0, 0, 150},
         // Shutters, each inside its own rectangle.
         {TKind::Fill, 2, {335, 410, 353, 493}, 344, 450, 45},
         {TKind::Fill, 2, {385, 410, 404, 493}, 394, 450, 45},
         {TKind::Fill, 2, {454, 410, 472, 493}, 463, 450, 45},
         {TKind::Fill, 2, {502, 410, 521, 493}, 511, 450, 45},
         {TKind::Fill, 2, {702, 414, 720, 493}, 710, 450, 45},
         {TKind::Fill, 2, {748, 414, 766, 493}, 757, 450, 45},
         {TKind::Fill, 2, {805, 414, 823, 493}, 813, 450, 45},
         {TKind::Fill, 2, {846, 414, 864, 493}, 855, 450, 45},
         // The gable end and the walls below the cornice, left and right of the tree's trunk,
         // each seed on clean brick.
         {TKind::Fill, 1, {150, 183, 244, 384}, 200, 230, 36},
         {TKind::Fill, 1, {150, 183, 244, 384}, 240, 300, 36},
         {TKind::Fill, 1, {150, 183, 244, 384}, 180, 280, 36},
         {TKind::Fill, 1, {245, 330, 272, 384}, 258, 365, 30},
         {TKind::Fill, 3, {175, 442, 295, 482}, 235, 465, 35},  // the roof of the porch
         {TKind::Fill, 1, {150, 386, 612, 568}, 370, 505, 36},
         {TKind::Fill, 1, {150, 386, 612, 568}, 487, 505, 36},
         {TKind::Fill, 1, {150, 386, 612, 568}, 250, 500, 36},
         {TKind::Fill, 1, {150, 386, 612, 568}, 360, 555, 36},
         {TKind::Fill, 1, {150, 386, 612, 568}, 487, 400, 36},
         {TKind::Fill, 1, {150, 386, 612, 568}, 370, 400, 36},
         {TKind::Fill, 1, {150, 386, 612, 568}, 600, 395, 36},
         {TKind::Fill, 1, {612, 386, 668, 425}, 640, 395, 36},
         {TKind::Fill, 1, {668, 386, 895, 568}, 730, 505, 36},
         {TKind::Fill, 1, {668, 386, 895, 568}, 730, 400, 36},
         {TKind::Fill, 1, {668, 386, 895, 568}, 835, 400, 36},
         {TKind::Fill, 1, {668, 386, 895, 568}, 835, 505, 36},
         {TKind::Fill, 1, {668, 386, 895, 568}, 880, 450, 36},
         {TKind::Fill, 1, {668, 386, 895, 568}, 780, 420, 36},
         // The roof, above the cornice.
         {TKind::Fill, 3, {245, 188, 895, 382}, 330, 240, 35},
         {TKind::Fill, 3, {245, 188, 895, 382}, 450, 330, 35},
         {TKind::Fill, 3, {245, 188, 895, 382}, 560, 250, 35},
         {TKind::Fill, 3, {245, 188, 895, 382}, 850, 340, 35},
     }},
    {"interior-plain-wall-1280x900.jpg",
     TProjectFolder::Interiors,
     "Obývací pokoj.bmp",
     {{"Stěna", 0xE6A03C, {0xA5D6FA, 4073, 4, 3, 12}},      // "Pale Orange Yellow", ISCC-NBS, interior paint
      {"Luxfery", 0x3CDCE6, {0xC0BCB4, 4190, 4, 3, 2}},     // "Light Bluish Gray", ISCC-NBS, interior paint
      {"Stolek", 0x3C3CC8, {0x37405D, 22, 8, 5, 1}},        // "Tmavě hnědá ořechová", own fan deck, matt enamel
      {"Podlaha", 0xB43CB4, {0x436994, 1104, 1, 5, 4}}},    // "Yellowish Brown", Werner 1821, matt enamel
     {
         // Each glass block of the window wall, in its grid of lighter joints.
         {TKind::Fill, 2, {205, 0, 1160, 298}, 290, 60, 50},
         {TKind::Fill, 2, {205, 0, 1160, 298}, 460, 60, 50},
         {TKind::Fill, 2, {205, 0, 1160, 298}, 640, 60, 50},
         {TKind::Fill, 2, {205, 0, 1160, 298}, 800, 60, 50},
         {TKind::Fill, 2, {205, 0, 1160, 298}, 980, 60, 50},
         {TKind::Fill, 2, {205, 0, 1160, 298}, 1100, 60, 50},
         {TKind::Fill, 2, {205, 0, 1160, 298}, 290, 210, 50},
         {TKind::Fill, 2, {205, 0, 1160, 298}, 460, 210, 50},
         {TKind::Fill, 2, {205, 0, 1160, 298}, 640, 210, 50},
         {TKind::Fill, 2, {205, 0, 1160, 298}, 800, 210, 50},
         {TKind::Fill, 2, {205, 0, 1160, 298}, 980, 210, 50},
         {TKind::Fill, 2, {205, 0, 1160, 298}, 1100, 210, 50},
         // The painted wall, in the light and in the shadows that the table casts on it.
         {TKind::Fill, 1, {200, 290, 1170, 840}, 400, 350, 35},
         {TKind::Fill, 1, {200, 290, 1170, 840}, 1100, 500, 35},
         {TKind::Fill, 1, {200, 290, 1170, 840}, 450, 450, 35},
         {TKind::Fill, 1, {200, 290, 1170, 840}, 1150, 580, 35},
         {TKind::Fill, 1, {200, 290, 1170, 840}, 700, 400, 35},
         {TKind::Fill, 1, {200, 290, 1170, 840}, 880, 520, 35},
         {TKind::Fill, 1, {200, 290, 1170, 840}, 300, 700, 35},
         {TKind::Fill, 1, {200, 290, 1170, 840}, 250, 800, 35},
         {TKind::Fill, 1, {200, 290, 1170, 840}, 780, 540, 35},
         {TKind::Fill, 1, {200, 290, 1170, 840}, 350, 620, 35},
         // The pallet table, then the floor beside it.
         {TKind::Fill, 3, {360, 555, 1079, 899}, 700, 600, 40},
         {TKind::Fill, 3, {360, 555, 1079, 899}, 1000, 620, 40},
         {TKind::Fill, 3, {360, 555, 1079, 899}, 800, 570, 40},
         {TKind::Fill, 3, {1080, 592, 1205, 899}, 1120, 620, 40},
         {TKind::Fill, 3, {1080, 592, 1205, 899}, 1150, 650, 40},
         {TKind::Fill, 3, {1080, 592, 1205, 899}, 1180, 800, 40},
         {TKind::Fill, 3, {360, 555, 1079, 899}, 1050, 800, 40},
         {TKind::Fill, 4, {230, 830, 365, 899}, 300, 870, 40},
     }},
};

int ChannelDistance(TColor a, TColor b)
{
    int most = 0;
    most = std::max(most, std::abs(RedOf(a) - RedOf(b)));
    most = std::max(most, std::abs(GreenOf(a) - GreenOf(b)));
    most = std::max(most, std::abs(BlueOf(a) - BlueOf(b)));
    return most;
}

// The photograph averaged over 5 x 5 pixels, so that the texture of bricks or wood does not
// break a region of one surface into pieces.
TBitmap24 Smoothed(const TBitmap24& photo)
{
    TBitmap24 out(photo.Width(), photo.Height());
    for (int y = 0; y < photo.Height(); ++y)
        for (int x = 0; x < photo.Width(); ++x) {
            int sum[3] = {}, n = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int px = x + dx, py = y + dy;
                    if (px < 0 || py < 0 || px >= photo.Width() || py >= photo.Height()) continue;
                    const TColor c = photo.Pixel(px, py);
                    sum[0] += RedOf(c);
                    sum[1] += GreenOf(c);
                    sum[2] += BlueOf(c);
                    ++n;
                }
            out.SetPixel(x, y, ClampedRGB(sum[0] / n, sum[1] / n, sum[2] / n));
        }
    return out;
}

// A scan-line fill over the smoothed photograph: each popped pixel grows into the longest free
// run of similar colour on its row, which goes into the mask as one span; the rows above and
// below are seeded from it.
void Fill(const TBitmap24& photo, TMask& mask, const TRegion& r, std::vector<bool>& done)
{
    const TColor seed = photo.Pixel(r.seedX, r.seedY);
    const auto free = [&](int x, int y) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(photo.Width()) + static_cast<std::size_t>(x);
        return r.clip.Holds(x, y) && !done[at] && mask.LayerAt(x, y) == 0 &&
               ChannelDistance(photo.Pixel(x, y), seed) <= r.tolerance;
    };
    std::vector<std::pair<int, int>> stack{{r.seedX, r.seedY}};
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        if (!free(x, y)) continue;
        int left = x, right = x;
        while (left > r.clip.left && free(left - 1, y)) --left;
        while (right < r.clip.right && free(right + 1, y)) ++right;
        for (int i = left; i <= right; ++i) done[static_cast<std::size_t>(y) * static_cast<std::size_t>(photo.Width()) + static_cast<std::size_t>(i)] = true;
        mask.FillSpan(left, right, y, static_cast<std::uint8_t>(r.layer));
        for (int i = left; i <= right; ++i)
            for (int ny : {y - 1, y + 1})
                if (ny >= 0 && ny < photo.Height()) stack.emplace_back(i, ny);
    }
}

void MarkBright(const TBitmap24& photo, TMask& mask, const TRegion& r)
{
    for (int y = r.clip.top; y <= r.clip.bottom; ++y)
        for (int x = r.clip.left; x <= r.clip.right; ++x) {
            const TColor c = photo.Pixel(x, y);
            const int darkest = std::min({RedOf(c), GreenOf(c), BlueOf(c)});
            if (darkest >= r.tolerance && mask.LayerAt(x, y) == 0) mask.FillSpan(x, x, y, static_cast<std::uint8_t>(r.layer));
        }
}

// The wall's real colour, as the wall-colour measure would take it on the lit part of the
// surface: the average of the brighter half of the layer's pixels. (The average of all of them
// would lie in the shadows, and the lit parts would be repainted brighter than the paint.)
TColor LitColour(const TBitmap24& photo, const TMask& mask, int layer)
{
    std::vector<TColor> pixels;
    for (int y = 0; y < mask.Height; ++y)
        for (const TMaskRun& run : mask.Rows[static_cast<std::size_t>(y)])
            if (run.Layer == layer)
                for (int x = run.StartX; x <= run.EndX; ++x) pixels.push_back(photo.Pixel(x, y));
    if (pixels.empty()) return 0xFFFFFF;
    const auto brightness = [](TColor c) { return RedOf(c) + GreenOf(c) + BlueOf(c); };
    const auto half = pixels.begin() + static_cast<std::ptrdiff_t>(pixels.size() / 2);
    std::nth_element(pixels.begin(), half, pixels.end(),
                     [&](TColor a, TColor b) { return brightness(a) > brightness(b); });
    std::uint64_t sum[3] = {};
    const std::uint64_t count = static_cast<std::uint64_t>(half - pixels.begin()) + 1;
    for (auto it = pixels.begin(); it <= half; ++it) {
        sum[0] += static_cast<std::uint64_t>(RedOf(*it));
        sum[1] += static_cast<std::uint64_t>(GreenOf(*it));
        sum[2] += static_cast<std::uint64_t>(BlueOf(*it));
    }
    return ClampedRGB(static_cast<std::int32_t>(sum[0] / count), static_cast<std::int32_t>(sum[1] / count),
                      static_cast<std::int32_t>(sum[2] / count));
}

void WritePreview(const fs::path& file, const TBitmap24& photo, const TMask& mask, const TLayerList& layers)
{
    TBitmap24 preview = photo;
    for (int y = 0; y < mask.Height; ++y)
        for (const TMaskRun& run : mask.Rows[static_cast<std::size_t>(y)])
            if (run.Layer != 0)
                for (int x = run.StartX; x <= run.EndX; ++x) preview.SetPixel(x, y, layers[run.Layer].MaskColor);
    SaveBmpFile(file, preview);
}

void Build(const TSample& sample, const fs::path& photos, const fs::path& out, bool preview)
{
    TBitmap24 photo;
    LoadJpegFile(photos / sample.photo, photo);
    auto mask = TMask::CreateBlank(photo.Width(), photo.Height());
    TLayerList layers = OriginalLayerOnly();
    for (const TSampleLayer& l : sample.layers) {
        TLayer layer;
        InitDefaultLayer(layer);
        layer.Name = cp1250::FromUtf8(l.name);
        layer.MaskColor = l.mask;
        layers.push_back(layer);
        StoreLayerShade(layers, static_cast<int>(layers.size()) - 1, l.shade);
    }
    std::vector<bool> done(static_cast<std::size_t>(photo.Width()) * static_cast<std::size_t>(photo.Height()));
    const TBitmap24 smoothed = Smoothed(photo);
    for (const TRegion& r : sample.regions) {
        if (r.kind == TKind::Fill) Fill(smoothed, *mask, r, done);
        else MarkBright(photo, *mask, r);
    }
    for (std::size_t i = 1; i < layers.size(); ++i) layers[i].RealColor = LitColour(photo, *mask, static_cast<int>(i));

    const fs::path folder = out / ProjectFolderName(sample.folder);
    fs::create_directories(folder);
    const fs::path picture = folder / sample.picture;
    fs::remove(picture);
    fs::remove(picture.string() + ".mask");
    WriteNewProjectFiles(picture, photo, *mask, layers, {});
    if (preview) WritePreview(out / (fs::path(sample.picture).stem().string() + ".preview.bmp"), photo, *mask, layers);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <photo folder> <output folder> [--preview]\n", argv[0]);
        return 2;
    }
    const bool preview = argc > 3 && std::strcmp(argv[3], "--preview") == 0;
    try {
        for (const TSample& sample : Samples) Build(sample, argv[1], argv[2], preview);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
