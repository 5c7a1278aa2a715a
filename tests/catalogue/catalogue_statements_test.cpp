#include <gtest/gtest.h>

#include "catalogue/catalogue_statements.h"

TEST(VejireStatement, TheFilterPiecesAreJoinedAsTheyStand)
{
    const std::string base = "SELECT vejir_jmeno, vejir_id, vejir_typ, vejir_vlastni FROM Vejir  ";
    const std::string order = " ORDER BY vejir_typ, vejir_jmeno;";
    struct Case {
        bool alkyd, disperz, own;
        std::string filter;
    } cases[] = {
        {false, false, true, ""},
        {true, false, true, " WHERE vejir_typ = 'a' "},
        {false, true, true, " WHERE vejir_typ = 'd' "},
        {true, true, true, " WHERE vejir_typ = 'd' "},  // the dispersion condition replaces the alkyd one
        {false, false, false, " WHERE vejir_vlastni = '0' "},
        {true, false, false, " WHERE vejir_typ = 'a'  AND vejir_vlastni = '0' "},
        {true, true, false, " WHERE vejir_typ = 'd'  AND vejir_vlastni = '0' "},
    };
    for (const Case& c : cases)
        for (bool both : {false, true}) {  // the mark of "both kinds" is never consulted
            TVejirFilter filter;
            filter.OnlyAlkyd = c.alkyd;
            filter.OnlyDisperz = c.disperz;
            filter.AlkydDisperz = both;
            filter.ShowVlastniVejire = c.own;
            EXPECT_EQ(VejireStatement(filter), base + c.filter + order);
        }
}

TEST(IdStatements, EverySetOfIdsIsPassedAsParameters)
{
    EXPECT_EQ(IdParams(1), ":id0");
    EXPECT_EQ(IdParams(3), ":id0, :id1, :id2");
    EXPECT_NE(FirmyStatement(2).find("FIV_vejir_id IN (:id0, :id1)"), std::string::npos);
    EXPECT_NE(VejirIdOfFirmaStatement(1).find("FIV_firma_id = :firma AND FIV_vejir_id IN (:id0)"), std::string::npos);
}
