/*
 * Turns a layer and its catalogue results into positioned texts and swatches without painting
 * anything, and picks the layers that get a row.
 */
#include "shell/overview_row.h"

#include "platform/qt/qt_text.h"

namespace {

constexpr int TextLeft = 100;
// Measured from the row's bottom edge, as the lines were placed.
constexpr int NameY = OverviewRowHeight - 84;
// In a row 90 high the five lines start at 6, 21, 36, 51 and 66.
constexpr int VejirY = OverviewRowHeight - 69;
constexpr int OdstinY = OverviewRowHeight - 54;
constexpr int FirmaY = OverviewRowHeight - 39;
constexpr int QuantityY = OverviewRowHeight - 24;

}  // namespace

TOverviewRowLayout LayOutOverviewRow(const TLayer& Layer, const TOverviewLookups* Found)
{
    TOverviewRowLayout row;
    auto text = [&row](int y, std::string s, bool bold = false) { row.Texts.push_back({TextLeft, y, std::move(s), bold}); };
    if (Found)
        for (const TOverviewShade& shade : Found->Odstiny) {
            // Several shades share one position, so the last one found ends up on top.
            text(OdstinY, "Odstin: " + shade.Jmeno);
            if (shade.Swatch) row.Swatches.push_back(*shade.Swatch);
        }
    text(NameY, QStringToUtf8(FromCp1250(Layer.Name)), true);
    if (Found) {
        for (const std::string& name : Found->Vejire) text(VejirY, "Vějíř: " + name);
        for (const std::string& name : Found->Firmy) text(FirmaY, "Druh barvy: " + name);
    }
    text(QuantityY, "Množství: " + std::to_string(Layer.Quantity));
    return row;
}

std::vector<int> OverviewLayers(const TLayerList& Layers)
{
    // Four layers with the third subordinate give 1 and 3; an empty list gives no rows.
    std::vector<int> rows;
    for (std::size_t i = 1; i < Layers.size(); ++i)
        if (!Layers[i].Subordinate) rows.push_back(static_cast<int>(i));
    return rows;
}
