#pragma once
// The catalogue's records behind the lists of the catalogue window: fan decks, paint kinds and
// shades. Texts are UTF-8 (the catalogue holds code page 1250; the connection converts).
#include <cstdint>
#include <string>

#include "platform/color.h"

// A colour component of a shade that has no colour values; a shade whose R holds it counts as
// a shade without colour values everywhere.
constexpr std::int32_t NoColourValue = 300;

// A fan deck of the fan-deck list.
struct TVejir {
    std::int32_t id = 0;
    std::string jmeno;
    bool alkyd = false;    // vejir_typ is "a"; any other type counts as dispersion
    bool vlastni = false;  // vejir_vlastni is 1: a fan deck of the user's own
};

// A paint kind of the paint-kind list.
struct TFirma {
    std::int32_t id = 0;
    std::string jmeno;
    std::string jednotka;  // the unit of the paint quantity
};

// A shade of the shade list.
struct TOdstin {
    std::int32_t id = 0;
    std::string jmeno;
    std::int32_t R = NoColourValue;
    std::int32_t G = NoColourValue;
    std::int32_t B = NoColourValue;
    std::string notice;
    std::int32_t vejir_id = 0;  // the fan deck through which the shade was found
    std::string vejir_popis;    // "[A] name": the fan deck's type upper-cased in brackets, then its name

    bool HasColour() const { return R != NoColourValue; }
};

// The colour of a shade's swatch and of its hand-over: R + 256 G + 65536 B, as the catalogue's
// three values add up (a value of 300 in G or B carries into the next channel).
constexpr TColor ShadeSwatchColor(const TOdstin& Odstin) { return Odstin.R + 256 * Odstin.G + 65536 * Odstin.B; }
