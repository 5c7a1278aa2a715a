/*
 * Builds the record a layer stores for a shade, and looks up fan decks on a query lent by the
 * caller, replacing its statement.
 */
#include "catalogue/shade_handover.h"

TColor HandOverColor(const TOdstin& Odstin) { return Odstin.HasColour() ? ShadeSwatchColor(Odstin) : -1; }

TLayerShade HandedShade(const TOdstin& Odstin, const TFirma* Firma, std::int32_t Quantity)
{
    TLayerShade shade;
    shade.Color = HandOverColor(Odstin);
    shade.OdstinId = Odstin.id;
    shade.VejirId = Odstin.vejir_id;
    shade.FirmaId = Firma ? Firma->id : -1;
    shade.Quantity = Quantity;
    return shade;
}

std::string FindVejirName(TIBQuery& Query, std::int32_t VejirId)
{
    Query.SetSQL(VejirNameStatement);
    Query.ParamByName("id").SetAsInteger(VejirId);
    Query.Open();
    Query.First();
    // Being at the end right after First means no row was found, so the field is not read then.
    return Query.Eof() ? std::string() : Query.FieldByName("vejir_jmeno").AsString();
}

void ReadAllVejire(TIBQuery& Query, const std::function<void(TVejir&&)>& Add)
{
    Query.SetSQL(AllVejireStatement);
    Query.Open();
    Query.First();
    while (!Query.Eof()) {
        TVejir vejir;
        // The statement selects no id, because one of its rows can stand for several fan decks.
        vejir.id = 0;
        vejir.jmeno = Query.FieldByName("vejir_jmeno").AsString();
        vejir.alkyd = Query.FieldByName("vejir_typ").AsString() == "a";
        vejir.vlastni = Query.FieldByName("vejir_vlastni").AsInteger() == 1;
        // Runs while the query still stands on this row, so Add must not use the same query.
        Add(std::move(vejir));
        Query.Next();
    }
}
