// The catalogue window's searches: the name search from the search field, the colour sort of the
// shade list, and the type-ahead of the fan-deck and shade lists.
#include <QAction>
#include <QShowEvent>

#include "catalogue/name_search.h"
#include "catalogue/type_ahead.h"
#include "catalogue/windows/catalogue_form.h"
#include "catalogue/windows/list_growth.h"
#include "platform/handler.h"
#include "platform/key_press.h"
#include "platform/qt_text.h"

namespace {

std::vector<std::string> ItemTexts(const TListBox& list)
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(list.Count()));
    for (const QString& item : list.Items()) texts.push_back(QStringToUtf8(item));
    return texts;
}

void ShowTypeAheadField(QLineEdit* field, const TTypeAhead& typeAhead)
{
    field->setText(Utf8ToQString(typeAhead.Text()));
    field->setVisible(typeAhead.FieldVisible());
}

}  // namespace

void Tbarvy::SetUpSearches()
{
    EditSearch->setMaxLength(NameSearchMaxLength);
    connect(EditSearch, &QLineEdit::returnPressed, this, [this] {
        char key = 13;
        RunHandler([&] { EditSearchKeyPress(key); });
    });
    ShortOdstinColor->setEnabled(true);
    // The menu item flips its own mark before it reports the click: the window's marks go back.
    connect(ShortOdstinColor, &QAction::triggered, this, [this] {
        RunHandler([this] { ShortOdstinColorClick(); });
        ShowMarks();
    });

    // The form's loader creates the fields before the lists they lie over.
    EditVejir->raise();
    EditOdstin->raise();
    Timer1 = NewTimer();
    Timer2 = NewTimer();
    typeAheadVejir_ = std::make_unique<TTypeAhead>(
        *Timer1, [this] { ShowTypeAheadField(EditVejir, *typeAheadVejir_); }, [this] { ListBoxFirmyClick(); });
    typeAheadOdstin_ = std::make_unique<TTypeAhead>(
        *Timer2, [this] { ShowTypeAheadField(EditOdstin, *typeAheadOdstin_); },
        // The end acts on the selected shade as a click in the list does.
        [this] { HandOverSelectedShade(); });
    SetOnKeyPress(ListBoxFirmy, [this](char32_t& key) { ListBoxFirmyKeyPress(key); });
    SetOnKeyPress(ListBoxOdstiny, [this](char32_t& key) { ListBoxOdstinyKeyPress(key); });
}

void Tbarvy::StartResultView()
{
    SetViewMode(1);
    ClearOdstiny();
}

void Tbarvy::ShowSimilarShades(const TColourBounds& Bounds)
{
    StartResultView();
    catalogue_.ReadSimilarShades(Bounds,
                                 [this](const TOdstin& odstin) { ListBoxOdstiny->Add(Utf8ToQString(odstin.jmeno)); });
}

void Tbarvy::EditSearchKeyPress(char& Key)
{
    if (Key != 13) return;
    StartResultView();
    catalogue_.OpenNameSearch(QStringToUtf8(EditSearch->text()));
    TReadEnd end;
    {
        TListGrowth growth(*ListBoxOdstiny);
        end = catalogue_.ReadOdstiny(
            *catalogue_.IBQuerySearch,
            [&](const TOdstin& odstin) {
                ListBoxOdstiny->Add(Utf8ToQString(odstin.jmeno));
                growth.Grew();
            },
            [] { TApplication::ProcessMessages(); });
    }
    // Another search or a load that ran in between has filled the list its own way.
    if (end == TReadEnd::Superseded) return;
    ListBoxOdstiny->viewport()->update();
    UpdatePaletteGrid();
    if (catalogue_.Order == TShadeOrder::Colour) {
        ShortOdstinColorClick();
    } else {
        catalogue_.Order = TShadeOrder::Database;  // the rows are in the engine's order
        ShowMarks();
    }
}

void Tbarvy::ShortOdstinColorClick()
{
    if (catalogue_.Odstiny.empty()) return;
    catalogue_.Order = TShadeOrder::Colour;
    ShowMarks();
    // Item by item in place: the list keeps its selected row number.
    catalogue_.SortOdstinyByColour();
    for (std::size_t p = 0; p < catalogue_.Odstiny.size(); ++p)
        ListBoxOdstiny->SetItem(static_cast<int>(p), Utf8ToQString(catalogue_.Odstiny[p].jmeno));
    ListBoxOdstiny->viewport()->update();
    UpdatePaletteGrid();
}

void Tbarvy::ListBoxFirmyKeyPress(char32_t& Key)
{
    ListBoxFirmy->SetItemIndex(typeAheadVejir_->KeyPress(Key, ItemTexts(*ListBoxFirmy)));
    Key = 0;
}

void Tbarvy::ListBoxOdstinyKeyPress(char32_t& Key)
{
    ListBoxOdstiny->SetItemIndex(typeAheadOdstin_->KeyPress(Key, ItemTexts(*ListBoxOdstiny)));
    Key = 0;
}

void Tbarvy::FormShow()
{
    Timer1->SetInterval(static_cast<std::uint32_t>(TypeAheadDelay));
    Timer2->SetInterval(static_cast<std::uint32_t>(TypeAheadDelay));
}

void Tbarvy::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) RunHandler([this] { FormShow(); });
}
