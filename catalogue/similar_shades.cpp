/*
 * Searches by one range per channel: SimilarShadeBounds makes the ranges, ReadSimilarShades binds
 * them and passes on the rows, and SimilarResultSelection picks a row from the collected result.
 * The numbers come from texts, where ParseTolerances reports a bad one by returning nothing and
 * ShownValue by throwing.
 */
#include "catalogue/similar_shades.h"

#include <algorithm>

#include "catalogue/catalogue_queries.h"
#include "platform/plain/errors.h"
#include "platform/plain/whole_number.h"

TColorBounds SimilarShadeBounds(const TRgbValues& Centre, const TRgbValues& Tolerance)
{
    TColorBounds bounds;
    for (std::size_t c = 0; c < 3; ++c) {
        const std::int64_t v = Centre[c], t = Tolerance[c];
        // Centre 100 with tolerance 10 gives 89 and 111, so 90 to 110 match; centre 5 with
        // tolerance 10 gives -1 and 16, so 0 to 15 match.
        const std::int64_t lo = v - t >= 0 ? v - t - 1 : -1;
        const std::int64_t hi = v + t + 1 <= 256 ? v + t + 1 : 256;
        // Each bound was limited on one side only. Centre 300 with tolerance 0 gives a lower bound
        // of 299, cut here to 256, and nothing matches.
        bounds[c].Lo = static_cast<std::int32_t>(std::clamp<std::int64_t>(lo, -1, 256));
        bounds[c].Hi = static_cast<std::int32_t>(std::clamp<std::int64_t>(hi, -1, 256));
    }
    return bounds;
}

std::optional<TRgbValues> ParseTolerances(const std::array<std::string, 3>& Utf8Texts)
{
    TRgbValues values{};
    for (std::size_t c = 0; c < 3; ++c) {
        const std::optional<std::int32_t> value = WholeNumber(Utf8Texts[c]);
        if (!value) return std::nullopt;
        values[c] = *value;
    }
    return values;
}

std::int32_t ShownValue(const std::string& Utf8Text)
{
    if (const std::optional<std::int32_t> value = WholeNumber(Utf8Text)) return *value;
    throw EConvertError("„" + Utf8Text + "“ není platné celé číslo.");
}

std::string SimilarShadesStatement()
{
    return "SELECT DISTINCT odstin_id, odstin_jmeno, odstin_R, odstin_G, odstin_B, odstin_notice, "
           "vejir_id, vejir_typ, vejir_jmeno FROM Odstin, Vejir, Odstin_In_Vejir "
           "WHERE odstin_R > :loR AND odstin_R < :hiR AND odstin_G > :loG AND odstin_G < :hiG "
           "AND odstin_B > :loB AND odstin_B < :hiB "
           "AND vejir_id = OIV_vejir_id AND odstin_id = OIV_odstin_id";
}

void ReadSimilarShades(TIBQuery& Query, const TColorBounds& Bounds, const std::function<void(TOdstin&&)>& Add)
{
    // The statement goes first, since the parameters bound below are named in its text.
    Query.SetSQL(SimilarShadesStatement());
    const char* const channel[] = {"R", "G", "B"};
    for (std::size_t c = 0; c < 3; ++c) {
        Query.ParamByName(std::string("lo") + channel[c]).SetAsInteger(Bounds[c].Lo);
        Query.ParamByName(std::string("hi") + channel[c]).SetAsInteger(Bounds[c].Hi);
    }
    Query.Open();
    Query.First();
    while (!Query.Eof()) {
        Add(ReadOdstinRow(Query));
        Query.Next();
    }
}

int SimilarResultSelection(const std::vector<TOdstin>& Result, const TRememberedShade& Remembered)
{
    if (Result.empty()) return -1;
    // Both ids are compared because a shade can appear in several fan decks: with shade 7 of deck
    // 2 remembered, rows (7, 1) and (7, 2) select row 1.
    for (std::size_t i = 0; i < Result.size(); ++i)
        if (Result[i].id == Remembered.id && Result[i].vejir_id == Remembered.vejir_id) return static_cast<int>(i);
    return 0;
}
