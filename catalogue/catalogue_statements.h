#pragma once
// The statements of the catalogue window. Every compared value is a parameter; the only texts
// put together are the fixed pieces of the fan-deck filters and of the sort orders, and the
// parameter places of a set of ids.
#include <cstddef>
#include <string>

// The kinds of fan deck that the fan-deck list shows: one of the three filter menu items is
// marked at a time.
enum class TVejirKinds { Alkyd, Dispersion, Both };

// The choices of the fan-deck list's filter menu.
struct TVejirFilter {
    TVejirKinds Kinds = TVejirKinds::Both;
    bool ShowVlastniVejire = true;
};

// The shade list's sort modes.
enum TOdstinySort : int { SortAsStored = 0, SortByName = 1, SortById = 2 };

inline constexpr const char* VersionStatement = "SELECT verze_exe FROM verze;";

// The fan-deck list with the filters of the marks, joined as the pieces stand.
std::string VejireStatement(const TVejirFilter& Filter);

// The ids of every fan deck of one name and type; parameters :typ and :jmeno.
inline constexpr const char* VejirIdsStatement =
    "SELECT vejir_id FROM Vejir WHERE vejir_typ = :typ AND vejir_jmeno = :jmeno";

// ":id0, :id1, ..." for Count ids (Count > 0).
std::string IdParams(std::size_t Count);

// The distinct paint kinds offered for a set of fan-deck ids :id0.. (Count > 0).
std::string FirmyStatement(std::size_t Count);

// The fan-deck ids, among :id0.. (Count > 0), for which paint kind :firma is offered.
std::string VejirIdOfFirmaStatement(std::size_t Count);

// The distinct shades of fan deck :vejir in paint kind :firma, in a sort mode.
std::string OdstinyStatement(TOdstinySort Sort);
