/*
 * Checks the SQL texts for the fan-deck list and for look-ups by sets of ids as plain strings,
 * with no database. The list statement is compared whole, so every space counts, while the longer
 * id statements are only searched for their parameter lists.
 */
#include <gtest/gtest.h>

#include "catalogue/catalogue_statements.h"

TEST(VejireStatement, TheFilterPiecesAreJoinedAsTheyStand)
{
    // With an empty filter three spaces stand before ORDER BY: two end base and one starts order.
    const std::string base = "SELECT vejir_jmeno, vejir_id, vejir_typ, vejir_vlastni FROM Vejir  ";
    const std::string order = " ORDER BY vejir_typ, vejir_jmeno;";
    struct Case {
        TVejirKinds kinds;
        bool own;
        std::string filter;
    } cases[] = {
        {TVejirKinds::Both, true, ""},
        {TVejirKinds::Alkyd, true, " WHERE vejir_typ = 'a' "},
        {TVejirKinds::Dispersion, true, " WHERE vejir_typ = 'd' "},
        {TVejirKinds::Both, false, " WHERE vejir_vlastni = '0' "},
        {TVejirKinds::Alkyd, false, " WHERE vejir_typ = 'a'  AND vejir_vlastni = '0' "},
        {TVejirKinds::Dispersion, false, " WHERE vejir_typ = 'd'  AND vejir_vlastni = '0' "},
    };
    for (const Case& c : cases) {
        TVejirFilter filter;
        filter.Kinds = c.kinds;
        filter.ShowVlastniVejire = c.own;
        EXPECT_EQ(VejireStatement(filter), base + c.filter + order);
    }
}

TEST(IdStatements, EverySetOfIdsIsPassedAsParameters)
{
    // Numbering starts at 0, so three ids end at :id2.
    EXPECT_EQ(IdParams(1), ":id0");
    EXPECT_EQ(IdParams(3), ":id0, :id1, :id2");
    EXPECT_NE(FirmyStatement(2).find("FIV_vejir_id IN (:id0, :id1)"), std::string::npos);
    EXPECT_NE(VejirIdOfFirmaStatement(1).find("FIV_firma_id = :firma AND FIV_vejir_id IN (:id0)"), std::string::npos);
}
