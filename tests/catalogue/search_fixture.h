#pragma once
// A small catalogue for the searches, built by isql-fb from one table of shades with the fan
// decks and paint kinds each one is linked to, so that the expected rows of a search follow
// from the same table.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue_records.h"
#include "platform/firebird/firebird_client.h"
#include "platform/firebird/firebird_database.h"
#include "platform/firebird/firebird_query.h"
#include "support/catalogue_file.h"
#include "support/temp_folder.h"

namespace search_test {

struct TShadeRow {
    std::int32_t id;
    std::string name;
    std::optional<int> r, g, b;
    std::vector<std::pair<int, int>> links;  // fan deck, paint kind
};

// A name exactly as long as the column (80 characters, one of them accented).
inline const std::string LongName = "Dlouhá" + std::string(74, 'a');

inline const std::vector<TShadeRow> Shades = {
    // For the name search.
    {101, "Žlutá", 250, 230, 90, {{1, 1}, {2, 1}}},
    {102, "žlutavá", 240, 220, 100, {{2, 1}}},
    {103, "Mrak 50%", 200, 200, 200, {{1, 1}}},
    {104, "Mrak 50 procent", 190, 190, 190, {{1, 1}}},
    {105, "A_B", 10, 20, 30, {{3, 1}}},
    {106, "AxB", 11, 21, 31, {{3, 1}}},
    {107, "Jeho 'oblíbená'", 100, 100, 100, {{2, 1}}},
    {108, LongName, 1, 2, 3, {{1, 1}}},
    {109, "Bez barvy", std::nullopt, std::nullopt, std::nullopt, {{3, 1}}},
    {110, "Šedá", 128, 128, 128, {{1, 1}, {1, 2}}},  // one fan deck under two paint kinds
    {111, "Žlutá osiřelá", 250, 231, 90, {}},         // in no fan deck
    // For the similar shades around (125, 25, 211) within 30: red 95..155, green 0..55,
    // blue 181..241.
    {201, "Na dolních mezích", 95, 0, 181, {{2, 1}}},
    {202, "Na horních mezích", 155, 55, 241, {{2, 1}}},
    {203, "Málo červené", 94, 30, 200, {{2, 1}}},
    {204, "Moc červené", 156, 30, 200, {{2, 1}}},
    {205, "Moc zelené", 125, 56, 200, {{2, 1}}},
    {206, "Málo modré", 125, 30, 180, {{2, 1}}},
    {207, "Moc modré", 125, 30, 242, {{2, 1}}},
    {208, "Bez zelené", 125, std::nullopt, 211, {{2, 1}}},
    {209, "Přesně", 125, 25, 211, {{1, 2}, {2, 1}, {2, 2}}},
    {210, "Bílá", 255, 255, 255, {{3, 1}}},
    {211, "Skoro bílá", 220, 250, 250, {{3, 1}}},
    {212, "Světlá", 219, 250, 250, {{3, 1}}},
};

inline std::string Value(const std::optional<int>& v) { return v ? std::to_string(*v) : "NULL"; }

inline std::string Rows()
{
    std::string sql = test_files::UsableVersion + R"(
INSERT INTO Firma VALUES (1, 'Fasádní', 'l', 'd');
INSERT INTO Firma VALUES (2, 'Email', 'kg', 'a');
INSERT INTO Vejir VALUES (1, 'Jaro', 'a', 0);
INSERT INTO Vejir VALUES (2, 'Léto', 'd', 0);
INSERT INTO Vejir VALUES (3, 'Podzim', 'd', 1);
INSERT INTO Firma_in_vejir VALUES (1, 1);
INSERT INTO Firma_in_vejir VALUES (2, 1);
INSERT INTO Firma_in_vejir VALUES (1, 2);
INSERT INTO Firma_in_vejir VALUES (2, 2);
INSERT INTO Firma_in_vejir VALUES (1, 3);
)";
    for (const TShadeRow& s : Shades) {
        sql += "INSERT INTO Odstin VALUES (" + std::to_string(s.id) + ", " + test_files::QuotedSql(s.name) + ", " +
               Value(s.r) + ", " + Value(s.g) + ", " + Value(s.b) + ", " +
               (s.r ? "NULL" : "'Namíchá prodejce'") + ");\n";
        for (const auto& [vejir, firma] : s.links)
            sql += "INSERT INTO Odstin_in_vejir VALUES (" + std::to_string(s.id) + ", " + std::to_string(vejir) + ", " +
                   std::to_string(firma) + ");\n";
    }
    return sql;
}

// (shade id, fan-deck id) of every row that a search finding these shades must give.
inline std::multiset<std::pair<int, int>> RowsOf(const std::set<int>& ids)
{
    std::multiset<std::pair<int, int>> rows;
    for (const TShadeRow& s : Shades) {
        if (!ids.count(s.id)) continue;
        std::set<int> decks;
        for (const auto& link : s.links) decks.insert(link.first);
        for (int deck : decks) rows.insert({s.id, deck});
    }
    return rows;
}

inline std::set<int> AllShadesInFanDecks(bool withColorOnly)
{
    std::set<int> ids;
    for (const TShadeRow& s : Shades)
        if (!s.links.empty() && (!withColorOnly || (s.r && s.g && s.b))) ids.insert(s.id);
    return ids;
}

inline std::multiset<std::pair<int, int>> RowsIn(const std::vector<TOdstin>& found)
{
    std::multiset<std::pair<int, int>> rows;
    for (const TOdstin& o : found) rows.insert({o.id, o.vejir_id});
    return rows;
}

class SearchCatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new test_files::TTempFolder;
        test_files::BuildCatalogue(*folder / "kvelo.dat", Rows());
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    void SetUp() override
    {
        database = std::make_unique<TIBDatabase>(LoadFbClient("libfbclient.so.2"));
        database->DatabaseName = (*folder / "kvelo.dat").string();
        database->Params.UserName = "SYSDBA";
        database->Params.Password = "masterkey";
        query = std::make_unique<TIBQuery>(*database);
    }
    void TearDown() override
    {
        query.reset();
        database.reset();
    }

    inline static test_files::TTempFolder* folder = nullptr;
    std::unique_ptr<TIBDatabase> database;
    std::unique_ptr<TIBQuery> query;
};

}  // namespace search_test
