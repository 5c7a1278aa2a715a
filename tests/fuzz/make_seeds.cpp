// Writes the seed corpus of the fuzz targets whose inputs the program itself makes: mask files
// (through the program's own writer), code page texts and editing scripts. The pictures' seeds
// are copies of tests/data/pictures, made by Debian's tools. Run by hand when a seed should
// change:
//
//   cmake --build build --target fuzz_make_seeds && build/tests/fuzz/fuzz_make_seeds tests/data/corpus
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/layer.h"
#include "model/mask.h"
#include "model/project.h"
#include "platform/plain/cp1250.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

TLayer Layer(const std::string& name, TColor paint, bool locked = false, const std::string& parent = {})
{
    TLayer layer;
    InitDefaultLayer(layer);
    layer.Name = cp1250::FromUtf8(name);
    layer.PaintColor = paint;
    layer.RealColor = 0xA0B0C0;
    layer.Locked = locked;
    layer.Subordinate = !parent.empty();
    layer.ParentName = cp1250::FromUtf8(parent);
    return layer;
}

void MaskSeeds(const fs::path& folder)
{
    // As an import leaves it: 3 x 2, "Originál" alone, no scheme.
    auto blank = TMask::CreateBlank(3, 2);
    blank->SaveMaskFile(folder / "blank-3x2.mask", OriginalLayerOnly(), {});

    // A painted project: layers with shades, a locked one, a sub-layer, two schemes.
    auto painted = TMask::CreateBlank(12, 5);
    painted->FillSpan(2, 6, 0, 1);
    painted->FillSpan(4, 11, 1, 2);
    painted->FillSpan(0, 3, 2, 3);
    painted->FillSpan(8, 9, 2, 1);
    painted->FillSpan(5, 5, 4, 2);
    TLayerList layers = OriginalLayerOnly();
    layers.push_back(Layer("Fasáda", 0x3060C0));
    layers.push_back(Layer("Okna", 0xF0F0F0, true));
    layers.push_back(Layer("Římsa", -1, false, "Fasáda"));
    painted->SetLocked(2, true);
    const TSchemeList schemes = {{cp1250::FromUtf8("Jarní"), layers}, {cp1250::FromUtf8("Prázdné"), {}}};
    painted->SaveMaskFile(folder / "painted-12x5.mask", layers, schemes);

    // Rows as a damaged file may hold them: a gap, an overlap, out of order, beyond the row,
    // none, an empty run of a layer no list has, and neighbours of one layer.
    auto damaged = TMask::CreateBlank(10, 7);
    damaged->Rows = {{{3, 0, 4}, {3, 5, 9}},
                     {{1, 0, 3}, {2, 6, 9}},
                     {{1, 5, 9}, {2, 0, 4}},
                     {{1, 0, 65535}},
                     {},
                     {{200, 9, 2}},
                     {{0, 0, 6}, {1, 4, 9}}};
    damaged->SaveMaskFile(folder / "damaged-rows-10x7.mask", {Layer("Originál", -1), Layer("Zeď", 0x204080)}, {});
}

void TextSeeds(const fs::path& folder)
{
    Write(folder / "originál-cp1250", OriginalLayerName);
    const std::string sentence = "Příliš žluťoučký kůň úpěl ďábelské ódy – „Zanteva“ €";
    Write(folder / "czech-utf8", sentence);
    Write(folder / "czech-cp1250", cp1250::FromUtf8(sentence));
    std::string every;
    for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
    Write(folder / "every-byte", every);
}

// Editing scripts: the first bytes give the size and the layers, then one operation after the
// other with its arguments (see fuzz_mask_edits.cpp).
void EditSeeds(const fs::path& folder)
{
    std::uint32_t state = 12345;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return static_cast<char>(state >> 16);
    };
    for (int length : {64, 256, 1024}) {
        std::string script;
        for (int i = 0; i < length; ++i) script += next();
        Write(folder / ("random-" + std::to_string(length)), script);
    }
    // 20 x 3, four layers, the third a sub-layer of the first: paint, push, undo, redo,
    // lock, remove the parent and the sub-layer.
    const std::vector<int> script = {19, 2, 4, 1, 0, 3,   0, 6, 12, 5, 1,  5, 0, 2, 9, 6, 3, 6, 7, 2, 1,
                                     0, 0, 20, 5, 2, 1, 5, 2, 0, 4, 2, 1, 3, 0, 6, 6, 7, 3, 1, 3, 1, 8, 3, 3};
    std::string bytes;
    for (int b : script) bytes += static_cast<char>(b);
    Write(folder / "paint-undo-remove", bytes);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const fs::path corpus = argv[1];
    fs::create_directories(corpus / "mask_file");
    MaskSeeds(corpus / "mask_file");
    TextSeeds(corpus / "cp1250");
    EditSeeds(corpus / "mask_edits");
    return 0;
}
