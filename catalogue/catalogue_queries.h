#pragma once
// The catalogue's statements run on a query, and their rows read into records. The session
// hands in what it does with each record and, for the shade loads, how other handlers run
// between two rows.
#include <cstdint>
#include <functional>
#include <vector>

#include "catalogue/catalogue_records.h"
#include "catalogue/catalogue_statements.h"
#include "platform/firebird_query.h"

// The data version: true only when the first row's verze_exe is 0 (no row or NULL: not usable).
bool CatalogueVersionIsUsable(TIBQuery& Query);

// The fan-deck list under the filters, row by row in the statement's order.
void ReadVejire(TIBQuery& Query, const TVejirFilter& Filter, const std::function<void(TVejir&&)>& Add);

// Every id of the fan decks with the fan deck's name and type.
std::vector<std::int32_t> FindVejirIds(TIBQuery& Query, const TVejir& Vejir);

// The paint kinds offered for the ids; an empty set offers none and runs no statement.
void ReadFirmy(TIBQuery& Query, const std::vector<std::int32_t>& VejirIds, const std::function<void(TFirma&&)>& Add);

// The first fan-deck id among the ids for which the paint kind is offered. Throws
// EIBClientError when there is none (no row, or an empty set of ids).
std::int32_t FirstVejirIdOffering(TIBQuery& Query, std::int32_t FirmaId, const std::vector<std::int32_t>& VejirIds);

// Opens the shades of one fan-deck id in one paint kind.
void OpenOdstiny(TIBQuery& Query, std::int32_t VejirId, std::int32_t FirmaId, TOdstinySort Sort);

// The shade on the current row of a shade statement; NULL colour values read as
// NoColourValue, a NULL notice as the empty text.
TOdstin ReadOdstinRow(const TIBQuery& Query);

enum class TReadEnd { End, Superseded };

// Reads the open shade statement from its current row to its end: adds each shade, goes to the
// next row and then lets other handlers run (Pump). A handler that ran in between may have
// replaced the query's result, or emptied the list being filled (StillWanted turns false): the
// reading stops there and reads nothing of another statement as its own.
TReadEnd ReadOdstinyRows(TIBQuery& Query, const std::function<void(TOdstin&&)>& Add, const std::function<void()>& Pump,
                         const std::function<bool()>& StillWanted);
