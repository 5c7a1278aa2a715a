/*
 * Runs the catalogue's statements on a query the caller hands in and turns the rows into records.
 * The list readers set the text, fill in the parameters, open, go to the first row and pass each
 * record to a callback before stepping on. Shades take two calls: OpenOdstiny leaves the query on
 * its first row, and ReadOdstinyRows walks on from wherever the query stands. Columns are found by
 * name, so the select lists must keep the names read here.
 */
#include "catalogue/catalogue_queries.h"

#include "platform/firebird/firebird_errors.h"

namespace {

// Fills the places that IdParams wrote, so the statement must be built for exactly ids.size()
// places: ids {7, 9} set id0 to 7 and id1 to 9.
void SetIds(TIBQuery& query, const std::vector<std::int32_t>& ids)
{
    for (std::size_t i = 0; i < ids.size(); ++i) query.ParamByName("id" + std::to_string(i)).SetAsInteger(ids[i]);
}

// NULL has to stay distinct from 0, which is a real component value, as in black.
std::int32_t ComponentOrNone(const TIBQuery& query, const char* column)
{
    const TIBField field = query.FieldByName(column);
    return field.IsNull() ? NoColorValue : field.AsInteger();
}

// "[" + the type upper-cased (letters a to z only) + "] " + the name.
std::string VejirPopis(std::string typ, const std::string& jmeno)
{
    // The bytes of accented letters in UTF-8 lie outside a to z, so they pass through whole. Type
    // "a" and name "Eko" give "[A] Eko".
    for (char& c : typ)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return "[" + typ + "] " + jmeno;
}

}  // namespace

bool CatalogueVersionIsUsable(TIBQuery& Query)
{
    Query.SetSQL(VersionStatement);
    Query.Open();
    Query.First();
    if (Query.Eof()) return false;
    const TIBField version = Query.FieldByName("verze_exe");
    return !version.IsNull() && version.AsInteger() == 0;
}

void ReadVejire(TIBQuery& Query, const TVejirFilter& Filter, const std::function<void(TVejir&&)>& Add)
{
    Query.SetSQL(VejireStatement(Filter));
    Query.Open();
    Query.First();
    while (!Query.Eof()) {
        TVejir vejir;
        vejir.id = Query.FieldByName("vejir_id").AsInteger();
        vejir.jmeno = Query.FieldByName("vejir_jmeno").AsString();
        vejir.alkyd = Query.FieldByName("vejir_typ").AsString() == "a";
        vejir.vlastni = Query.FieldByName("vejir_vlastni").AsInteger() == 1;
        // Add must not run another statement on this Query: Next would then step through that
        // statement's rows.
        Add(std::move(vejir));
        Query.Next();
    }
}

std::vector<std::int32_t> FindVejirIds(TIBQuery& Query, const TVejir& Vejir)
{
    Query.SetSQL(VejirIdsStatement);
    // The type is rebuilt from the flag, so only "a" or "d" is ever asked for.
    Query.ParamByName("typ").SetAsString(Vejir.alkyd ? "a" : "d");
    Query.ParamByName("jmeno").SetAsString(Vejir.jmeno);
    Query.Open();
    Query.First();
    std::vector<std::int32_t> ids;
    while (!Query.Eof()) {
        ids.push_back(Query.FieldByName("vejir_id").AsInteger());
        Query.Next();
    }
    return ids;
}

void ReadFirmy(TIBQuery& Query, const std::vector<std::int32_t>& VejirIds, const std::function<void(TFirma&&)>& Add)
{
    // Without ids the statement would end in "IN ()", which is not valid SQL.
    if (VejirIds.empty()) return;
    Query.SetSQL(FirmyStatement(VejirIds.size()));
    SetIds(Query, VejirIds);
    Query.Open();
    Query.First();
    while (!Query.Eof()) {
        TFirma firma;
        firma.id = Query.FieldByName("firma_id").AsInteger();
        firma.jmeno = Query.FieldByName("firma_jmeno").AsString();
        firma.jednotka = Query.FieldByName("firma_jednotka").AsString();
        Add(std::move(firma));
        Query.Next();
    }
}

std::int32_t FirstVejirIdOffering(TIBQuery& Query, std::int32_t FirmaId, const std::vector<std::int32_t>& VejirIds)
{
    const char* const none = "Zvolený druh barvy se u tohoto vějíře nenabízí.";
    if (VejirIds.empty()) throw EIBClientError(none);
    Query.SetSQL(VejirIdOfFirmaStatement(VejirIds.size()));
    Query.ParamByName("firma").SetAsInteger(FirmaId);
    SetIds(Query, VejirIds);
    Query.Open();
    Query.First();
    if (Query.Eof()) throw EIBClientError(none);
    // The statement has no ORDER BY, so this is the first row the engine returns, not necessarily
    // the earliest id in VejirIds.
    return Query.FieldByName("FIV_vejir_id").AsInteger();
}

void OpenOdstiny(TIBQuery& Query, std::int32_t VejirId, std::int32_t FirmaId, TOdstinySort Sort)
{
    Query.SetSQL(OdstinyStatement(Sort));
    Query.ParamByName("vejir").SetAsInteger(VejirId);
    Query.ParamByName("firma").SetAsInteger(FirmaId);
    Query.Open();
    Query.First();
}

TOdstin ReadOdstinRow(const TIBQuery& Query)
{
    TOdstin odstin;
    odstin.id = Query.FieldByName("odstin_id").AsInteger();
    odstin.jmeno = Query.FieldByName("odstin_jmeno").AsString();
    odstin.R = ComponentOrNone(Query, "odstin_R");
    odstin.G = ComponentOrNone(Query, "odstin_G");
    odstin.B = ComponentOrNone(Query, "odstin_B");
    const TIBField notice = Query.FieldByName("odstin_notice");
    odstin.notice = notice.IsNull() ? std::string() : notice.AsString();
    odstin.vejir_id = Query.FieldByName("vejir_id").AsInteger();
    odstin.vejir_popis = VejirPopis(Query.FieldByName("vejir_typ").AsString(), Query.FieldByName("vejir_jmeno").AsString());
    return odstin;
}

TReadEnd ReadOdstinyRows(TIBQuery& Query, const std::function<void(TOdstin&&)>& Add, const std::function<void()>& Pump,
                         const std::function<bool()>& StillWanted)
{
    // Taken before the first Pump, as the mark of this load's own result.
    const std::uint64_t serial = Query.Serial();
    while (!Query.Eof()) {
        Add(ReadOdstinRow(Query));
        // The step comes before Pump, so it is taken while the result is still this load's own.
        Query.Next();
        Pump();
        // This must stand between Pump and the next Eof, or a row of a foreign result could be
        // added. A load overtaken after its last row also ends as Superseded, while an empty
        // result gives End without pumping.
        if (Query.Serial() != serial || !StillWanted()) return TReadEnd::Superseded;
    }
    return TReadEnd::End;
}
