#pragma once
// The catalogue session: the connection to the colour catalogue with its transaction and
// queries, the records behind the catalogue window's three lists, the user's filter and sort
// choices, the layer the window works for, and the rules by which a load learns that a newer
// one has taken over. One instance is made at start-up, before the windows, and handed to the
// catalogue window, the palette window and the overview; the windows show what it holds.
// Plain C++: each load reports every record it keeps, so that a list beside it grows with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/catalogue_queries.h"
#include "catalogue/catalogue_records.h"
#include "catalogue/catalogue_statements.h"
#include "catalogue/similar_shades.h"
#include "model/project.h"
#include "platform/firebird_database.h"
#include "platform/firebird_query.h"

struct TFbClient;

// The shade list's sort mark: by name, in the order of the catalogue's rows, or by colour.
enum class TShadeOrder { Name, Database, Colour };

class TCatalogue {
public:
    // Over a loaded client library, with the connection's user name and password; nothing
    // connects before the first load. ProgramFolder (UTF-8) holds the catalogue "kvelo.dat".
    TCatalogue(std::shared_ptr<const TFbClient> Client, const std::string& UserName, const std::string& Password,
               std::string ProgramFolder);
    ~TCatalogue();
    TCatalogue(const TCatalogue&) = delete;
    TCatalogue& operator=(const TCatalogue&) = delete;

    // Connects to the program folder's catalogue when not connected and checks its data
    // version: false for a version this program cannot read. Throws the engine's errors.
    bool ConnectUsable();
    // Gives up the query and the connection, before the program ends on a wrong version.
    void Disconnect();

    // The fan-deck list under the filter, in place of the one held.
    void LoadVejire(const std::function<void(const TVejir&)>& Shown);
    // Every fan deck whatever the filter says, each with id 0, in place of the one held.
    void LoadAllVejire(const std::function<void(const TVejir&)>& Shown);
    // The name of fan deck VejirId, the empty text when there is none.
    std::string VejirName(std::int32_t VejirId);
    // Every id of the fan decks with Vejir's name and type.
    std::vector<std::int32_t> VejirIds(const TVejir& Vejir);

    // Adds the paint kinds offered for the ids; an empty set adds none and runs no statement.
    void ReadFirmy(const std::vector<std::int32_t>& VejirIds, const std::function<void(const TFirma&)>& Shown);
    void ClearFirmy();

    // The first id of Vejir's fan decks for which paint kind FirmaId is offered. Throws
    // EIBClientError when none is.
    std::int32_t VejirIdOffering(const TVejir& Vejir, std::int32_t FirmaId);
    // Opens the shades of one fan-deck id in one paint kind on IBQuery1.
    void OpenOdstiny(std::int32_t VejirId, std::int32_t FirmaId, TOdstinySort Sort);
    // Opens the name search for the text on IBQuerySearch.
    void OpenNameSearch(const std::string& Utf8Text);
    // Adds the shades of the statement open on Query from its current row to its end, letting
    // other handlers run after each row (Pump). A load has lost to a newer one when the shade
    // records were emptied or the query's result replaced in between: it stops there.
    TReadEnd ReadOdstiny(TIBQuery& Query, const std::function<void(const TOdstin&)>& Shown,
                         const std::function<void()>& Pump);
    // Adds the shades within the bounds, without letting other handlers run in between.
    void ReadSimilarShades(const TColourBounds& Bounds, const std::function<void(const TOdstin&)>& Shown);
    // Orders the shade records as a chain of nearest colours.
    void SortOdstinyByColour();
    // Empties the shade records; a load still reading them learns that it has lost.
    void ClearOdstiny();

    // Binds the session to layer Index of the layer list of this serial. Every binding is a new
    // showing of a layer; the result names it for ShowSuperseded.
    std::uint64_t BindLayer(std::int32_t Index, std::uint64_t LayerListSerial);
    // True once a later binding has started: the showing Call has lost.
    bool ShowSuperseded(std::uint64_t Call) const { return Call != showCalls_; }
    // Whether a binding was ever made.
    bool Bound() const { return bound_; }
    // The bound layer's index; -1 before the first binding and after the layers it was made
    // for changed (a removal, a new, opened or imported project), until the next binding.
    int BoundLayer(const TProject& Project) const;
    std::int32_t LayerIndex = 0;

    // The connection and its queries. The name search reads its rows on a query of its own, so
    // that what other handlers read on IBQuery1 between two of its rows does not end it.
    std::unique_ptr<TIBDatabase> IBDatabase1;
    TIBTransaction* IBTransaction1 = nullptr;
    std::unique_ptr<TIBQuery> IBQuery1;
    std::unique_ptr<TIBQuery> IBQuerySearch;
    const std::string ProgramFolder;

    // Parallel to the items of the fan-deck, paint-kind and shade lists.
    std::vector<TVejir> Vejire;
    std::vector<TFirma> Firmy;
    std::vector<TOdstin> Odstiny;
    std::uint8_t ViewMode = 0;  // 0 one fan deck's shades, 1 the result of a search

    TVejirFilter Filter;
    TShadeOrder Order = TShadeOrder::Database;

private:
    // The binding: made by BindLayer for the layer list of this serial.
    bool bound_ = false;
    std::uint64_t boundSerial_ = 0;
    // Moves on with every binding, so that an older showing still loading sees it has lost.
    std::uint64_t showCalls_ = 0;
    // Every emptying of the shade records moves it on.
    std::uint64_t odstinyCleared_ = 0;
};
