#pragma once
// The name search of the catalogue window: every shade, in every fan deck, whose name contains
// the user's text. The text travels only as a parameter, so quotes in it cannot change the
// statement; "%" and "_" in it act as LIKE's wildcards, and no case folding is applied.
#include <string>

#include "platform/firebird/firebird_query.h"

// The longest text, in characters, that the search field takes: with the two "%" around it the
// pattern fills the parameter's declared length exactly.
inline constexpr int NameSearchMaxLength = 32763;

// One row per shade and fan deck (a shade offered in one fan deck under several paint kinds gives
// one row), in the engine's order, with the nine shade columns of the shade loads. The pattern
// parameter is declared longer than any name column, so that a text as long as the column, with
// its two "%", is not refused as a truncated value.
std::string NameSearchStatement();

// "%" + Text + "%".
std::string NameSearchPattern(const std::string& Utf8Text);

// Opens the search for the text on the query and stands on its first row. Throws
// ECodePageError for a text that code page 1250 cannot hold, EIBClientError for a text longer
// than NameSearchMaxLength, and the engine's errors.
void OpenNameSearch(TIBQuery& Query, const std::string& Utf8Text);
