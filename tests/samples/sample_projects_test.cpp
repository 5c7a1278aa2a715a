// The sample projects that the build makes: each opens as a project, and each of its layers
// holds a fair part of the photograph and is painted with a shade of the sample catalogue, so
// that the first open, the overview and the catalogue window show the program's purpose.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/overview_lookups.h"
#include "model/project_files.h"
#include "platform/cp1250.h"
#include "platform/firebird_client.h"
#include "platform/firebird_database.h"
#include "support/catalogue_file.h"
#include "support/temp_folder.h"

namespace {

std::vector<std::size_t> PixelsPerLayer(const TMask& mask, std::size_t layers)
{
    std::vector<std::size_t> count(layers);
    for (const TMaskRow& row : mask.Rows)
        for (const TMaskRun& run : row) count.at(run.Layer) += static_cast<std::size_t>(run.EndX - run.StartX + 1);
    return count;
}

struct TSampleCase {
    const char* picture;
    int width, height;
    std::vector<std::string> layers;  // UTF-8, after "Originál"
    double leastShare;                // of the photograph, for the smallest layer
};

const std::vector<TSampleCase>& Samples()
{
    static const std::vector<TSampleCase> cases = {
        {"domy/Cihlový dům.bmp", 1024, 683, {"Fasáda", "Okenice", "Střecha", "Okna"}, 0.003},
        {"interier/Obývací pokoj.bmp", 1280, 900, {"Stěna", "Luxfery", "Stolek", "Podlaha"}, 0.005},
    };
    return cases;
}

TEST(SampleProjects, EachOpensWithItsNamedLayers)
{
    for (const TSampleCase& c : Samples()) {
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
            EXPECT_FALSE(layer.Subordinate);
            EXPECT_GE(static_cast<double>(pixels[i]) / total, c.leastShare);
            for (std::size_t j = 1; j < i; ++j) EXPECT_NE(layer.MaskColor, files.Layers[j].MaskColor);
        }
    }
}

// Every layer's shade is one of the sample catalogue (built here from the same rows as the
// program's kvelo.dat), offered in the layer's fan deck and paint kind, painted in the shade's
// own colour and with a quantity: the overview finds its name, fan deck and paint kind, and the
// catalogue window opens on it.
TEST(SampleProjects, EveryLayerIsPaintedWithAShadeOfTheSampleCatalogue)
{
    test_files::TTempFolder folder;
    std::ifstream rows(SAMPLE_CATALOGUE_ROWS);
    std::stringstream text;
    text << rows.rdbuf();
    ASSERT_FALSE(text.str().empty());
    test_files::BuildCatalogue(folder / "kvelo.dat", text.str());
    TIBDatabase database(LoadFbClient("libfbclient.so.2"));
    database.DatabaseName = (folder / "kvelo.dat").string();
    database.Params.UserName = "SYSDBA";
    database.Params.Password = "masterkey";
    TIBQuery query(database);

    for (const TSampleCase& c : Samples()) {
        SCOPED_TRACE(c.picture);
        const TProjectFiles files = ReadProjectFiles(std::string(SAMPLES_DIR) + "/" + c.picture);
        for (std::size_t i = 1; i < files.Layers.size(); ++i) {
            const TLayer& layer = files.Layers[i];
            SCOPED_TRACE(cp1250::ToUtf8(layer.Name));
            EXPECT_GT(layer.Quantity, 0);
            const TOverviewLookups found = LookUpOverviewRow(query, layer.OdstinId, layer.VejirId, layer.FirmaId);
            ASSERT_EQ(found.Odstiny.size(), 1u);
            EXPECT_EQ(found.Odstiny[0].Swatch, std::optional<TColor>(layer.PaintColor));
            EXPECT_EQ(found.Vejire.size(), 1u);
            EXPECT_EQ(found.Firmy.size(), 1u);
            query.SetSQL("SELECT COUNT(*) AS n FROM Odstin_in_vejir "
                         "WHERE OIV_odstin_id = :odstin AND OIV_vejir_id = :vejir AND OIV_firma_id = :firma");
            query.ParamByName("odstin").SetAsInteger(layer.OdstinId);
            query.ParamByName("vejir").SetAsInteger(layer.VejirId);
            query.ParamByName("firma").SetAsInteger(layer.FirmaId);
            query.Open();
            EXPECT_EQ(query.FieldByName("n").AsInteger(), 1);
        }
    }
}

}  // namespace
