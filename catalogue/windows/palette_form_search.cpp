// The palette window's two searches for shades of a colour similar to the one shown, in all fan
// decks within the typed tolerances; the result replaces the catalogue window's shade list.
#include "catalogue/similar_shades.h"
#include "catalogue/windows/catalogue_form.h"
#include "catalogue/windows/main_window_host.h"
#include "catalogue/windows/palette_form.h"
#include "controls/vintor_image.h"
#include "platform/bind_handler.h"
#include "platform/draw_grid.h"
#include "platform/qt_text.h"

void TTPaleta::ConnectSearchHandlers()
{
    OnClicked(VintorImage1, this, &TTPaleta::VintorImage1Click);
    OnClicked(VintorImage2, this, &TTPaleta::VintorImage2Click);
}

void TTPaleta::VintorImage1Click() { SearchSimilarShades(false); }

void TTPaleta::VintorImage2Click() { SearchSimilarShades(true); }

void TTPaleta::SearchSimilarShades(bool FromColourBox)
{
    const std::optional<TRgbValues> tolerance = ParseTolerances(
        {QStringToUtf8(LabeledEdit1->text()), QStringToUtf8(LabeledEdit2->text()), QStringToUtf8(LabeledEdit3->text())});
    if (!tolerance) {
        MainWindowHost().ShowMessageDialog(Utf8ToQString(ToleranceErrorCaption), Utf8ToQString(ToleranceErrorText),
                                           TMsgDlgType::mtError, mbOK, 0, 0, this);
        return;
    }
    const std::vector<TOdstin>& odstiny = catalogue_.Odstiny;
    TRememberedShade remembered;
    const int selected = catalogueWindow_.SelectedShade();
    if (selected >= 0 && static_cast<std::size_t>(selected) < odstiny.size()) {
        const TOdstin& shade = odstiny[static_cast<std::size_t>(selected)];
        remembered = {shade.id, shade.vejir_id};
    } else if (!FromColourBox) {
        return ShowSearchResult();
    }
    // The shown colour: an empty label (a shade without colour values) fails here, before
    // anything has changed.
    const TRgbValues centre = {ShownValue(QStringToUtf8(LabelR->text())), ShownValue(QStringToUtf8(LabelG->text())),
                               ShownValue(QStringToUtf8(LabelB->text()))};
    const TColourBounds bounds = SimilarShadeBounds(centre, *tolerance);

    catalogueWindow_.ShowSimilarShades(bounds);
    if (odstiny.empty())
        MainWindowHost().ShowMessageDialog(Utf8ToQString(NothingSimilarCaption), Utf8ToQString(NothingSimilarText),
                                           TMsgDlgType::mtError, mbOK, 0, 0, this);
    catalogueWindow_.SelectShade(SimilarResultSelection(odstiny, remembered));
    if (FromColourBox) DrawGrid1->SetSelection(-1, -1);
    ShowSearchResult();
}

void TTPaleta::ShowSearchResult()
{
    DrawGrid1->setFocus();
    UpdateGrid();
    SyncSelection();
}
