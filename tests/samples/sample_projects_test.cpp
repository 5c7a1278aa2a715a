// The sample projects that the build makes: each opens as a project, and each of its layers
// holds a fair part of the photograph with a free paint colour, so that the first open shows
// the program's purpose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/project_files.h"
#include "platform/cp1250.h"

namespace {

std::vector<std::size_t> PixelsPerLayer(const TMask& mask, std::size_t layers)
{
    std::vector<std::size_t> count(layers);
    for (const TMaskRow& row : mask.Rows)
        for (const TMaskRun& run : row) count.at(run.Layer) += static_cast<std::size_t>(run.EndX - run.StartX + 1);
    return count;
}

TEST(SampleProjects, EachOpensWithItsNamedLayers)
{
    struct TCase {
        const char* picture;
        int width, height;
        std::vector<std::string> layers;  // UTF-8, after "Originál"
        double leastShare;                // of the photograph, for the smallest layer
    };
    const std::vector<TCase> cases = {
        {"domy/Cihlový dům.bmp", 1024, 683, {"Fasáda", "Okenice", "Střecha", "Okna"}, 0.003},
        {"interier/Obývací pokoj.bmp", 1280, 900, {"Stěna", "Luxfery", "Stolek", "Podlaha"}, 0.005},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.picture);
        const TProjectFiles files = ReadProjectFiles(std::string(SAMPLES_DIR) + "/" + c.picture);
        EXPECT_EQ(files.Photo.Width(), c.width);
        EXPECT_EQ(files.Photo.Height(), c.height);
        ASSERT_EQ(files.Layers.size(), c.layers.size() + 1);
        EXPECT_EQ(files.Layers[0].Name, OriginalLayerName);
        EXPECT_TRUE(files.Schemes.empty());
        const std::vector<std::size_t> pixels = PixelsPerLayer(*files.Mask, files.Layers.size());
        const double total = static_cast<double>(c.width) * c.height;
        for (std::size_t i = 1; i < files.Layers.size(); ++i) {
            const TLayer& layer = files.Layers[i];
            SCOPED_TRACE(c.layers[i - 1]);
            EXPECT_EQ(cp1250::ToUtf8(layer.Name), c.layers[i - 1]);
            EXPECT_NE(layer.PaintColor, -1);
            EXPECT_EQ(layer.OdstinId, 0);  // a free colour: the catalogue keys are 0
            EXPECT_EQ(layer.VejirId, 0);
            EXPECT_EQ(layer.FirmaId, 0);
            EXPECT_FALSE(layer.Subordinate);
            EXPECT_GE(static_cast<double>(pixels[i]) / total, c.leastShare);
            for (std::size_t j = 1; j < i; ++j) EXPECT_NE(layer.MaskColor, files.Layers[j].MaskColor);
        }
    }
}

}  // namespace
