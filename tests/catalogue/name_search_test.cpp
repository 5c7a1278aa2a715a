// The name search's statement and rows against a catalogue built by isql-fb.
#include <gtest/gtest.h>

#include "catalogue/catalogue_queries.h"
#include "catalogue/name_search.h"
#include "catalogue/search_fixture.h"
#include "platform/errors.h"
#include "platform/firebird_errors.h"

using namespace search_test;

namespace {

// Runs searches on the query that the base fixture provides and collects the rows, so that the
// tests can compare whole records.
class NameSearchTest : public SearchCatalogueTest {
protected:
    // The search read to its end as the catalogue window reads it; Pumps counts the passes of
    // the message loop between rows.
    std::vector<TOdstin> Search(const std::string& text)
    {
        std::vector<TOdstin> found;
        OpenNameSearch(*query, text);
        // The last callback answers true each time, so nothing here asks the read to stop early
        // and it has to report End.
        const TReadEnd end = ReadOdstinyRows(
            *query, [&](TOdstin&& o) { found.push_back(std::move(o)); }, [&] { ++pumps; }, [] { return true; });
        EXPECT_EQ(end, TReadEnd::End);
        return found;
    }
    // Search adds to this count and does not reset it, so a test that checks the count sets it to
    // zero before each search.
    int pumps = 0;
};

}  // namespace

// The table names shades, but the search returns a row for each fan deck a shade is in, so RowsOf
// turns the ids into the expected rows before the comparison. "Žlut" leaves only shade 101, yet
// that shade comes back twice, once from "Jaro" and once from "Léto".
TEST_F(NameSearchTest, OneRowPerShadeAndFanDeckWhoseNameContainsTheText)
{
    struct Case {
        const char* what;
        std::string text;
        std::set<int> ids;
    } cases[] = {
        {"the empty text: every shade of every fan deck", "", AllShadesInFanDecks(false)},
        {"a part of the name, as typed", "lut", {101, 102, 111}},
        {"Czech letters, in their case", "Žlut", {101, 111}},
        {"no case folding", "žlut", {102}},
        {"no case folding of a to z", "mrak", {}},
        {"% is a wildcard", "50%", {103, 104}},
        {"_ is a wildcard", "A_B", {105, 106}},
        {"a quote in the text", "'oblíbená'", {107}},
        {"a statement in the text", "' OR odstin_jmeno LIKE '%", {}},
        {"the text as long as the column", LongName, {108}},
        {"a text longer than the column", LongName + "a", {}},
        {"more wildcards than the column is long", std::string(200, '%'), AllShadesInFanDecks(false)},
        {"nothing matches", "modrofialová", {}},
    };
    for (const Case& c : cases) {
        // The case is const, so the shade without a fan deck is taken out of a copy: {101, 111}
        // becomes {101}.
        std::set<int> ids = c.ids;
        ids.erase(111);  // a shade in no fan deck is never found
        pumps = 0;
        const std::vector<TOdstin> found = Search(c.text);
        EXPECT_EQ(RowsIn(found), RowsOf(ids)) << c.what;
        EXPECT_EQ(pumps, static_cast<int>(found.size())) << c.what << ": a message pass after every row";
    }
}

TEST_F(NameSearchTest, RowsReadAsShadesOfTheirOwnFanDeck)
{
    const std::vector<TOdstin> found = Search("Bez barvy");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, 109);
    EXPECT_EQ(found[0].jmeno, "Bez barvy");
    // 300 in a channel means that it has no value, and HasColour has to see it that way.
    EXPECT_EQ(std::tie(found[0].R, found[0].G, found[0].B), std::make_tuple(300, 300, 300));
    EXPECT_FALSE(found[0].HasColour());
    EXPECT_EQ(found[0].notice, "Namíchá prodejce");
    EXPECT_EQ(found[0].vejir_id, 3);
    EXPECT_EQ(found[0].vejir_popis, "[D] Podzim");

    std::vector<TOdstin> yellow = Search("Žlutá");
    // The order of the rows is not part of what is tested, so they are sorted by fan deck before
    // they are addressed by index.
    std::sort(yellow.begin(), yellow.end(), [](const TOdstin& a, const TOdstin& b) { return a.vejir_id < b.vejir_id; });
    ASSERT_EQ(yellow.size(), 2u);
    EXPECT_EQ(yellow[0].vejir_popis, "[A] Jaro");
    EXPECT_EQ(yellow[1].vejir_popis, "[D] Léto");
    EXPECT_EQ(std::tie(yellow[0].R, yellow[0].G, yellow[0].B), std::make_tuple(250, 230, 90));
    EXPECT_EQ(yellow[0].notice, "");
}

TEST_F(NameSearchTest, TheTextTravelsAsAParameter)
{
    // Pasted into the statement, the quote would end the literal and OR 1 = 1 would match every
    // shade. As a parameter it is plain text that no name contains, so the query is at its end at
    // once.
    OpenNameSearch(*query, "x' OR 1 = 1 --");
    EXPECT_EQ(query->SQL().find("x'"), std::string::npos);
    EXPECT_TRUE(query->Eof());
}

TEST_F(NameSearchTest, TextsTheSearchCannotSendFailAsErrors)
{
    // No name can hold a character that code page 1250 lacks, nor a text longer than the field's.
    EXPECT_THROW(OpenNameSearch(*query, "zelená 绿"), ECodePageError);
    EXPECT_THROW(OpenNameSearch(*query, std::string(NameSearchMaxLength + 1, 'a')), EIBClientError);
    // This also shows that the same query still opens after the two failures above.
    OpenNameSearch(*query, std::string(NameSearchMaxLength, '%'));  // the longest text still runs
    EXPECT_FALSE(query->Eof());
}
