#pragma once
// Plain pieces of handing a shade to a layer and of showing a layer's shade in the catalogue
// window: the colour and keys a layer gets, and the two look-ups that find the layer's fan deck
// again among all fan decks.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue_records.h"
#include "model/project.h"
#include "platform/firebird/firebird_query.h"

// The message of a quantity that is no whole number.
inline constexpr const char* QuantityErrorCaption = "Chyba při vkládání parametru";
inline constexpr const char* QuantityErrorText = "Vkládaná hodnota musí být celé číslo.";

inline constexpr const char* VejirNameStatement = "SELECT vejir_jmeno FROM Vejir WHERE vejir_id = :id";
// Every fan deck whatever the filters say, one row per name, type and own mark, without ids.
inline constexpr const char* AllVejireStatement =
    "SELECT DISTINCT(vejir_jmeno), vejir_typ, vejir_vlastni FROM Vejir ORDER BY vejir_typ, vejir_jmeno;";

// The colour a layer gets for a shade: its three values added up, or -1 (the photograph's own
// colours) for a shade without colour values.
TColor HandOverColor(const TOdstin& Odstin);

// What a layer stores for a shade: the colour, the shade's id and the fan deck that the shade
// itself belongs to, the chosen paint kind (-1 when the paint-kind list offers none) and the
// quantity.
TLayerShade HandedShade(const TOdstin& Odstin, const TFirma* Firma, std::int32_t Quantity);

// The name of fan deck VejirId, the empty text when there is none.
std::string FindVejirName(TIBQuery& Query, std::int32_t VejirId);

// Every fan deck, in the statement's order, each with id 0.
void ReadAllVejire(TIBQuery& Query, const std::function<void(TVejir&&)>& Add);

// The index of the last record whose key is Key, -1 when none is.
template <class Record, class KeyOf>
int LastIndexWith(const std::vector<Record>& Records, std::int32_t Key, KeyOf keyOf)
{
    int found = -1;
    for (std::size_t i = 0; i < Records.size(); ++i)
        if (keyOf(Records[i]) == Key) found = static_cast<int>(i);
    return found;
}
