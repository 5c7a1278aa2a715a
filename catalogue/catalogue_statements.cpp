/*
 * Builds statement texts only; the caller runs them and sets each named parameter. The functions
 * taking a Count must get the number of ids that will be set.
 */
#include "catalogue/catalogue_statements.h"

std::string VejireStatement(const TVejirFilter& Filter)
{
    std::string filter;
    if (Filter.Kinds == TVejirKinds::Alkyd) filter = " WHERE vejir_typ = 'a' ";
    if (Filter.Kinds == TVejirKinds::Dispersion) filter = " WHERE vejir_typ = 'd' ";
    // The first condition needs WHERE and a second one AND. Alkyd without own decks gives "WHERE
    // vejir_typ = 'a' AND vejir_vlastni = '0'"; Both leaves only the second condition, led by
    // WHERE.
    if (!Filter.ShowVlastniVejire) filter += filter.empty() ? " WHERE vejir_vlastni = '0' " : " AND vejir_vlastni = '0' ";
    return "SELECT vejir_jmeno, vejir_id, vejir_typ, vejir_vlastni FROM Vejir  " + filter +
           " ORDER BY vejir_typ, vejir_jmeno;";
}

std::string IdParams(std::size_t Count)
{
    std::string list;
    // Count 3 gives ":id0, :id1, :id2".
    for (std::size_t i = 0; i < Count; ++i) list += (i ? ", :id" : ":id") + std::to_string(i);
    return list;
}

std::string FirmyStatement(std::size_t Count)
{
    // DISTINCT keeps a paint kind offered for several of the ids from appearing once per id.
    return "SELECT DISTINCT firma_jmeno, firma_jednotka, firma_id FROM Firma, Firma_in_vejir "
           "WHERE FIV_firma_id = firma_id AND FIV_vejir_id IN (" + IdParams(Count) + ")";
}

std::string VejirIdOfFirmaStatement(std::size_t Count)
{
    return "SELECT FIV_vejir_id FROM Firma_in_vejir WHERE FIV_firma_id = :firma AND FIV_vejir_id IN (" +
           IdParams(Count) + ")";
}

std::string OdstinyStatement(TOdstinySort Sort)
{
    // Any other mode adds no ORDER BY, which leaves the row order to the engine.
    const char* order = Sort == SortByName ? " ORDER BY odstin_jmeno " : Sort == SortById ? " ORDER BY odstin_id " : "";
    return std::string("SELECT DISTINCT odstin_id, odstin_jmeno, odstin_R, odstin_G, odstin_B, odstin_notice, "
                       "vejir_id, vejir_jmeno, vejir_typ FROM Odstin, Odstin_in_vejir, Vejir "
                       "WHERE OIV_vejir_id = :vejir AND vejir_id = :vejir AND OIV_odstin_id = odstin_id "
                       "AND OIV_firma_id = :firma") + order;
}
