// The overview's three look-ups against a catalogue built by isql-fb.
#include "catalogue/overview_lookups.h"

#include <gtest/gtest.h>

#include <memory>

#include "catalogue/small_catalogue.h"
#include "platform/firebird_client.h"
#include "platform/firebird_database.h"
#include "support/temp_folder.h"

namespace {

using catalogue_test::SmallCatalogue;

// Besides the small catalogue: a shade whose red is the "no colour values" mark, a fan deck
// without a name, and a paint kind whose id is the free colour's 0.
const std::string Rows = SmallCatalogue + R"(
INSERT INTO Odstin VALUES (51, 'Třistovka', 300, 10, 10, NULL);
INSERT INTO Vejir VALUES (8, NULL, 'd', 0);
INSERT INTO Firma VALUES (0, 'Bez druhu', 'l', 'd');
)";

// Gives each test a query on a catalogue file of its choice.
class OverviewLookupsTest : public ::testing::Test {
protected:
    // A missing file is not noticed here: the failure is expected from the first look-up, which
    // the last test relies on.
    void Connect(const std::filesystem::path& file)
    {
        database = std::make_unique<TIBDatabase>(LoadFbClient("libfbclient.so.2"));
        database->DatabaseName = file.string();
        database->Params.UserName = "SYSDBA";
        database->Params.Password = "masterkey";
        query = std::make_unique<TIBQuery>(*database);
    }

    // The order matters: members are destroyed from the last to the first, so the query goes
    // before the database it was built on, and both go before the folder with the file.
    test_files::TTempFolder folder;
    std::unique_ptr<TIBDatabase> database;
    std::unique_ptr<TIBQuery> query;
};

std::vector<std::string> Names(const std::vector<TOverviewShade>& shades)
{
    std::vector<std::string> names;
    for (const TOverviewShade& s : shades) names.push_back(s.Jmeno);
    return names;
}

// A swatch holds blue in its highest byte and red in its lowest: shade 11 with 120, 200, 80 is 78,
// C8, 50 in hexadecimal and gives 0x50C878. One missing channel, or a stored red of 300, is enough
// for no swatch.
TEST_F(OverviewLookupsTest, FindsTheNamesAndTheSwatchOfTheLayersIds)
{
    test_files::BuildCatalogue(folder / "kvelo.dat", Rows);
    Connect(folder / "kvelo.dat");
    using TNames = std::vector<std::string>;
    struct TCase {
        const char* what;
        std::int32_t odstin, vejir, firma;
        TNames odstiny, vejire, firmy;
        // Optional, because black is the value 0 and must differ from having no swatch.
        std::optional<TColor> swatch;
    };
    const std::vector<TCase> cases = {
        {"a shade with colour values", 11, 1, 2, {"Jarní zelená"}, {"Jaro"}, {"Email"}, 0x50C878},
        {"no shade chosen", -1, -1, -1, {}, {}, {}, std::nullopt},
        {"a free colour: only what the catalogue holds under 0", 0, 0, 0, {}, {}, {"Bez druhu"}, std::nullopt},
        {"no colour values at all", 41, 4, 1, {"Na objednávku"}, {"Vlastní zahrada"}, {"Fasádní"}, std::nullopt},
        {"no green value", 42, 4, 1, {"Bez zelené"}, {"Vlastní zahrada"}, {"Fasádní"}, std::nullopt},
        {"red 300 in the catalogue", 51, 3, 1, {"Třistovka"}, {"Podzim"}, {"Fasádní"}, std::nullopt},
        {"black is a colour", 33, 3, 1, {"Černá"}, {"Podzim"}, {"Fasádní"}, 0x000000},
    };
    std::vector<std::string> run;
    // Records each statement as it is opened, so the comparison at the end of the loop proves that
    // exactly three run, in that order, even when the ids are -1 and nothing can be found.
    query->OnOpen = [&](const std::string& sql) { run.push_back(sql); };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        run.clear();
        const TOverviewLookups found = LookUpOverviewRow(*query, c.odstin, c.vejir, c.firma);
        EXPECT_EQ(Names(found.Odstiny), c.odstiny);
        EXPECT_EQ(found.Vejire, c.vejire);
        EXPECT_EQ(found.Firmy, c.firmy);
        // Without a shade there is no first element to read a swatch from.
        if (!c.odstiny.empty()) {
            EXPECT_EQ(found.Odstiny[0].Swatch, c.swatch);
        }
        // Read to its end: a shade load that the drawing interrupted stops there.
        EXPECT_TRUE(query->Eof());
        // The ids travel as parameters of the fixed texts.
        const std::vector<std::string> statements = {OverviewOdstinStatement, OverviewVejirStatement,
                                                     OverviewFirmaStatement};
        EXPECT_EQ(run, statements);
    }
}

// In the first case shade 11 and paint kind 1 exist, so only the NULL name of fan deck 8 can cause
// the failure.
TEST_F(OverviewLookupsTest, AFailureIsThrown)
{
    struct TCase {
        const char* what;
        bool build;
        std::int32_t vejir;
    };
    for (const TCase& c : {TCase{"a fan deck without a name", true, 8}, TCase{"no catalogue file", false, 1}}) {
        SCOPED_TRACE(c.what);
        // A folder for each case, so the second one does not find the catalogue built for the
        // first.
        test_files::TTempFolder own;
        if (c.build) test_files::BuildCatalogue(own / "kvelo.dat", Rows);
        Connect(own / "kvelo.dat");
        EXPECT_ANY_THROW(LookUpOverviewRow(*query, 11, c.vejir, 1));
        // The query goes before its database, and both before the folder is removed. Otherwise the
        // next Connect would replace the database while the old query still existed.
        query.reset();
        database.reset();
    }
}

}  // namespace
