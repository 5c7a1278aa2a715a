#pragma once
// What the overview shows of the catalogue for one layer: the names of its shade, fan deck and
// paint kind and the shade's swatch, looked up by id on the catalogue query each time a row is
// drawn. Plain C++: the window draws what comes back.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/plain/color.h"
#include "platform/firebird/firebird_query.h"

// The three look-ups; each compares with its id as the parameter :id.
inline constexpr const char* OverviewOdstinStatement =
    "SELECT odstin_jmeno, odstin_R, odstin_G, odstin_B FROM Odstin WHERE odstin_id = :id";
inline constexpr const char* OverviewVejirStatement =
    "SELECT vejir_jmeno, vejir_typ FROM Vejir WHERE vejir_id = :id";
inline constexpr const char* OverviewFirmaStatement =
    "SELECT firma_jmeno, firma_jednotka, firma_typ FROM Firma WHERE firma_id = :id";

struct TOverviewShade {
    std::string Jmeno;
    // The shade's colour; none when a colour value is NULL or its red is 300.
    std::optional<TColor> Swatch;
};

// Every row that each look-up found, in the order the catalogue gave them; an id that matches
// no row (-1, or 0 after a free colour) gives none.
struct TOverviewLookups {
    std::vector<TOverviewShade> Odstiny;
    std::vector<std::string> Vejire;
    std::vector<std::string> Firmy;
};

// Runs the shade, fan-deck and paint-kind look-ups in this order, each read to its end, so that
// a shade load interrupted by the drawing finds the query at an end. Throws the query's error
// (no connection, a failing statement, a NULL name); nothing is returned then.
TOverviewLookups LookUpOverviewRow(TIBQuery& Query, std::int32_t OdstinId, std::int32_t VejirId, std::int32_t FirmaId);
