// The catalogue session without a window: the version check, the loads with the records they
// keep, the rule by which a shade load loses to a newer one, and the bound layer.
#include "catalogue/catalogue_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "catalogue/small_catalogue.h"
#include "platform/firebird_client.h"
#include "platform/firebird_errors.h"
#include "support/temp_folder.h"

namespace {

using catalogue_test::SmallCatalogue;

class CatalogueSessionTest : public ::testing::Test {
protected:
    void Create(const std::string& rows = SmallCatalogue)
    {
        test_files::BuildCatalogue(folder / "kvelo.dat", rows);
        catalogue = std::make_unique<TCatalogue>(LoadFbClient("libfbclient.so.2"), "SYSDBA", "masterkey",
                                                 folder.Path().string());
    }

    // The shades of "Podzim" (id 3) in "Fasádní" (1), in the order of their ids.
    void OpenPodzim() { catalogue->OpenOdstiny(3, 1, SortById); }

    test_files::TTempFolder folder;
    std::unique_ptr<TCatalogue> catalogue;
};

std::vector<std::int32_t> Ids(const std::vector<TOdstin>& odstiny)
{
    std::vector<std::int32_t> ids;
    for (const TOdstin& o : odstiny) ids.push_back(o.id);
    return ids;
}

TEST_F(CatalogueSessionTest, OnlyDataVersionZeroIsUsable)
{
    const struct {
        const char* what;
        std::string version;
        bool usable;
    } cases[] = {
        {"version 0", "INSERT INTO verze VALUES (0);", true},
        {"version 1", "INSERT INTO verze VALUES (1);", false},
        {"no row", "", false},
        {"NULL", "INSERT INTO verze VALUES (NULL);", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(folder / "kvelo.dat");
        Create(c.version + SmallCatalogue.substr(test_files::UsableVersion.size()));
        EXPECT_EQ(catalogue->ConnectUsable(), c.usable);
        EXPECT_TRUE(catalogue->IBDatabase1->Connected());
        catalogue->Disconnect();
        EXPECT_FALSE(catalogue->IBQuery1);
        EXPECT_FALSE(catalogue->IBDatabase1);
    }
}

TEST_F(CatalogueSessionTest, EveryLoadShowsEachRecordBeforeKeepingIt)
{
    Create();
    ASSERT_TRUE(catalogue->ConnectUsable());
    std::vector<std::string> shown;
    // Each record is shown while the records kept are those shown before it.
    auto showVejir = [&](const TVejir& v) {
        EXPECT_EQ(catalogue->Vejire.size(), shown.size());
        shown.push_back(v.jmeno);
    };

    catalogue->Filter.Kinds = TVejirKinds::Alkyd;
    catalogue->Filter.ShowVlastniVejire = false;
    catalogue->LoadVejire(showVejir);
    EXPECT_EQ(shown, (std::vector<std::string>{"Jaro", "Jaro"}));
    ASSERT_EQ(catalogue->Vejire.size(), 2u);
    EXPECT_EQ(catalogue->Vejire[0].id + catalogue->Vejire[1].id, 1 + 2);

    // The paint kinds add up.
    shown.clear();
    auto showFirma = [&](const TFirma& f) {
        EXPECT_EQ(catalogue->Firmy.size(), shown.size());
        shown.push_back(f.jmeno);
    };
    catalogue->ReadFirmy(catalogue->VejirIds(catalogue->Vejire[0]), showFirma);
    catalogue->ReadFirmy({3}, showFirma);
    EXPECT_EQ(shown, (std::vector<std::string>{"Email", "Fasádní", "Lazura", "Email", "Fasádní"}));
    EXPECT_EQ(catalogue->Firmy.size(), 5u);

    // A load of the fan-deck list replaces what it held; every fan deck: one row a name and kind.
    shown.clear();
    catalogue->LoadAllVejire(showVejir);
    EXPECT_EQ(shown, (std::vector<std::string>{"Jaro", "Zima", "Podzim", "Prázdný", "Vlastní zahrada", "Cizí"}));
    for (const TVejir& v : catalogue->Vejire) EXPECT_EQ(v.id, 0) << v.jmeno;

    // "Jaro" offers "Lazura" (3) under its second id only; "Prázdný" offers nothing.
    EXPECT_EQ(catalogue->VejirIdOffering(catalogue->Vejire[0], 3), 2);
    EXPECT_THROW(catalogue->VejirIdOffering(catalogue->Vejire[3], 1), EIBClientError);
}

TEST_F(CatalogueSessionTest, AShadeLoadLosesWhenTheRecordsAreEmptiedOrTheQueryReplacedInBetween)
{
    Create();
    ASSERT_TRUE(catalogue->ConnectUsable());
    struct TCase {
        const char* what;
        int atRow;  // the row after which the other command runs; -1 none
        std::function<void(TCatalogue&)> meanwhile;
        TReadEnd end;
        std::vector<std::int32_t> kept;
    };
    const std::vector<TCase> cases = {
        {"nothing in between", -1, nullptr, TReadEnd::End, {31, 32, 33, 34}},
        {"the records emptied", 1, [](TCatalogue& c) { c.ClearOdstiny(); }, TReadEnd::Superseded, {}},
        {"another load of the records", 0,
         [](TCatalogue& c) {
             c.ClearOdstiny();
             c.OpenOdstiny(1, 1, SortById);
             c.ReadOdstiny(*c.IBQuery1, [](const TOdstin&) {}, [] {});
         },
         TReadEnd::Superseded, {11, 12}},
        // The look-ups of the overview, drawn in between, run on the same query.
        {"another statement on the query", 2,
         [](TCatalogue& c) {
             c.IBQuery1->SetSQL("SELECT vejir_jmeno FROM Vejir");
             c.IBQuery1->Open();
         },
         TReadEnd::Superseded, {31, 32, 33}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        catalogue->ClearOdstiny();
        OpenPodzim();
        int rows = 0;
        int shown = 0;
        const TReadEnd end = catalogue->ReadOdstiny(
            *catalogue->IBQuery1, [&](const TOdstin&) { ++shown; },
            [&] {
                if (rows++ == c.atRow) c.meanwhile(*catalogue);
            });
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(Ids(catalogue->Odstiny), c.kept);
        EXPECT_EQ(shown, c.atRow < 0 ? 4 : c.atRow + 1);
    }

    // The name search reads on its own query: a statement on the other one does not end it.
    catalogue->ClearOdstiny();
    catalogue->OpenNameSearch("Jarní");
    const TReadEnd end = catalogue->ReadOdstiny(
        *catalogue->IBQuerySearch, [](const TOdstin&) {}, [&] { OpenPodzim(); });
    EXPECT_EQ(end, TReadEnd::End);
    EXPECT_EQ(catalogue->Odstiny.size(), 4u);  // three shades, one of them in two fan decks
}

TEST_F(CatalogueSessionTest, TheBoundLayerHoldsUntilTheLayersItWasMadeForChange)
{
    TCatalogue session(LoadFbClient("libfbclient.so.2"), "SYSDBA", "masterkey", folder.Path().string());
    TProject project;
    project.Layers.resize(3);
    EXPECT_FALSE(session.Bound());
    EXPECT_EQ(session.BoundLayer(project), -1);

    const std::uint64_t first = session.BindLayer(2, project.LayerListSerial);
    EXPECT_TRUE(session.Bound());
    EXPECT_EQ(session.BoundLayer(project), 2);
    EXPECT_FALSE(session.ShowSuperseded(first));

    project.Layers.resize(2);  // no longer a layer, whatever the serial says
    EXPECT_EQ(session.BoundLayer(project), -1);
    project.Layers.resize(3);
    project.NoteLayersReplaced();
    EXPECT_EQ(session.BoundLayer(project), -1);

    // A later showing binds anew and wins over the one still loading.
    const std::uint64_t second = session.BindLayer(1, project.LayerListSerial);
    EXPECT_TRUE(session.ShowSuperseded(first));
    EXPECT_FALSE(session.ShowSuperseded(second));
    EXPECT_EQ(session.BoundLayer(project), 1);
}

}  // namespace
