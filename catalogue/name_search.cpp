/*
 * Runs the name search as a single parameterised query. The length check comes before the query is
 * touched, so a refused text leaves its earlier statement in place.
 */
#include "catalogue/name_search.h"

#include "platform/plain/cp1250.h"
#include "platform/firebird/firebird_errors.h"

std::string NameSearchStatement()
{
    return "SELECT DISTINCT odstin_id, odstin_jmeno, odstin_R, odstin_G, odstin_B, odstin_notice, "
           "vejir_id, vejir_typ, vejir_jmeno FROM Odstin, Vejir, Odstin_in_vejir "
           "WHERE odstin_jmeno LIKE CAST(:hledany AS VARCHAR(" + std::to_string(NameSearchMaxLength + 2) + ")) "
           "AND vejir_id = OIV_vejir_id AND odstin_id = OIV_odstin_id";
}

std::string NameSearchPattern(const std::string& Utf8Text) { return "%" + Utf8Text + "%"; }

void OpenNameSearch(TIBQuery& Query, const std::string& Utf8Text)
{
    // Code page 1250 has one byte per character, so "ž", two bytes in UTF-8, counts once here.
    if (cp1250::FromUtf8(Utf8Text).size() > static_cast<std::size_t>(NameSearchMaxLength))
        throw EIBClientError("Hledaný text je delší než " + std::to_string(NameSearchMaxLength) + " znaků.");
    Query.SetSQL(NameSearchStatement());
    Query.ParamByName("hledany").SetAsString(NameSearchPattern(Utf8Text));
    Query.Open();
    Query.First();
}
