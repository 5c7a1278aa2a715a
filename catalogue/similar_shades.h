#pragma once
// The similar-shade search of the palette window: every shade, in every fan deck, whose red,
// green and blue each lie within a tolerance of the shown colour. Plain C++: the bounds, the
// statement and its rows, the tolerance check, the choice of the row selected in the result,
// and the texts of the two messages.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_records.h"
#include "platform/firebird/firebird_query.h"

inline constexpr const char* ToleranceErrorCaption = "Chyba při vkládání parametru";
inline constexpr const char* ToleranceErrorText = "Vkládaná hodnota musí být celé číslo.";
inline constexpr const char* NothingSimilarCaption = "Výsledek vyhledávání";
inline constexpr const char* NothingSimilarText =
    "V databázi nebyl nalezen žádný podobný odstín.\r\rZkuste zvětšit toleranci pro vyhledávání podobného odstínu.";

// Red, green, blue.
using TRgbValues = std::array<std::int32_t, 3>;

// The open bounds of one channel: a shade's component c matches when Lo < c < Hi.
struct TChannelBounds {
    std::int32_t Lo = -1, Hi = 256;
    bool operator==(const TChannelBounds&) const = default;
};
using TColorBounds = std::array<TChannelBounds, 3>;

// Per channel: Lo = v - t - 1 when v - t >= 0, else -1; Hi = v + t + 1 when v + t + 1 <= 256,
// else 256; so a component matches from max(v - t, 0) to min(v + t, 255). Worked out in 64 bits
// for any 32-bit centre and tolerance, then kept within -1..256, which matches the same shades
// (a channel's components lie in 0..255) and fits the columns' small integers as parameters.
TColorBounds SimilarShadeBounds(const TRgbValues& Centre, const TRgbValues& Tolerance);

// The three tolerance texts as whole numbers; nothing when any of them is none.
std::optional<TRgbValues> ParseTolerances(const std::array<std::string, 3>& Utf8Texts);

// A value label's text as a whole number. Throws EConvertError for anything else, the empty
// text of a shade without colour values among them.
std::int32_t ShownValue(const std::string& Utf8Text);

// The shades within the bounds, one row per shade and fan deck, in the engine's order, with the
// nine shade columns; a NULL component fails its comparison, so every row has a colour.
std::string SimilarShadesStatement();

// Runs the statement with the bounds and hands over every row, in order, without letting other
// handlers run in between.
void ReadSimilarShades(TIBQuery& Query, const TColorBounds& Bounds, const std::function<void(TOdstin&&)>& Add);

// The shade that was selected before the search, by its id and its fan deck; -1, -1 for none.
struct TRememberedShade {
    std::int32_t id = -1;
    std::int32_t vejir_id = -1;
};

// The row to select in the result: the first one holding the remembered shade in the remembered
// fan deck, else row 0; -1 for an empty result.
int SimilarResultSelection(const std::vector<TOdstin>& Result, const TRememberedShade& Remembered);
