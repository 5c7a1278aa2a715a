/*
 * Fills one record from three statements run in turn on the same query object. Each result is read
 * to its end and copied out before the next statement replaces it.
 */
#include "catalogue/overview_lookups.h"

namespace {

void Open(TIBQuery& query, const char* statement, std::int32_t id)
{
    query.SetSQL(statement);
    query.ParamByName("id").SetAsInteger(id);
    query.Open();
    query.First();
}

std::vector<std::string> ReadNames(TIBQuery& query, const char* statement, std::int32_t id, const char* column)
{
    Open(query, statement, id);
    std::vector<std::string> names;
    while (!query.Eof()) {
        names.push_back(query.FieldByName(column).AsString());
        query.Next();
    }
    return names;
}

}  // namespace

TOverviewLookups LookUpOverviewRow(TIBQuery& Query, std::int32_t OdstinId, std::int32_t VejirId, std::int32_t FirmaId)
{
    TOverviewLookups found;
    Open(Query, OverviewOdstinStatement, OdstinId);
    while (!Query.Eof()) {
        TOverviewShade shade;
        shade.Jmeno = Query.FieldByName("odstin_jmeno").AsString();
        const TIBField r = Query.FieldByName("odstin_R");
        const TIBField g = Query.FieldByName("odstin_G");
        const TIBField b = Query.FieldByName("odstin_B");
        // NULL is ruled out before a value is read as a number. Only red is compared with 300:
        // (300, 10, 10) gets no swatch, while (10, 300, 10) goes on to ClampedRGB.
        if (!r.IsNull() && !g.IsNull() && !b.IsNull() && r.AsInteger() != 300)
            shade.Swatch = ClampedRGB(r.AsInteger(), g.AsInteger(), b.AsInteger());
        // Added with or without a swatch, so the name is still there to show.
        found.Odstiny.push_back(std::move(shade));
        Query.Next();
    }
    found.Vejire = ReadNames(Query, OverviewVejirStatement, VejirId, "vejir_jmeno");
    found.Firmy = ReadNames(Query, OverviewFirmaStatement, FirmaId, "firma_jmeno");
    return found;
}
