// The catalogue window's paint kinds and shades: choosing a fan deck or a paint kind, the shade
// loads with their sort modes, and the jump from a shade to its whole fan deck.
#include <QSignalBlocker>

#include "catalogue/windows/catalogue_form.h"
#include "catalogue/windows/list_growth.h"
#include "platform/application.h"
#include "platform/qt_text.h"

void Tbarvy::SetViewMode(std::uint8_t Mode)
{
    catalogue_.ViewMode = Mode;
    ListBoxOdstiny->SetItemHeight(Mode == 0 ? 31 : 40);
}

void Tbarvy::ClearFirmy()
{
    const QSignalBlocker quiet(ComboBoxDruhBarvy);
    ComboBoxDruhBarvy->clear();
    catalogue_.ClearFirmy();
}

// The paint kinds offered for the fan-deck ids, added to the list, the first one chosen when
// none is.
void Tbarvy::ShowFirmy(const std::vector<std::int32_t>& VejirIds)
{
    catalogue_.ReadFirmy(VejirIds, [this](const TFirma& firma) {
        const QSignalBlocker quiet(ComboBoxDruhBarvy);
        ComboBoxDruhBarvy->addItem(Utf8ToQString(firma.jmeno));
    });
    if (ComboBoxDruhBarvy->count() > 0 && ComboBoxDruhBarvy->currentIndex() < 0) {
        const QSignalBlocker quiet(ComboBoxDruhBarvy);
        ComboBoxDruhBarvy->setCurrentIndex(0);
    }
}

void Tbarvy::ClearOdstiny()
{
    ListBoxOdstiny->Clear();
    catalogue_.ClearOdstiny();
}

bool Tbarvy::SelectedFanDeckAndPaintKind() const
{
    return ListBoxFirmy->ItemIndex() >= 0 && ComboBoxDruhBarvy->currentIndex() >= 0;
}

bool Tbarvy::ListBoxFirmyClick()
{
    catalogue_.Order = TShadeOrder::Database;
    ShowMarks();
    ClearFirmy();
    ClearOdstiny();
    const int selected = ListBoxFirmy->ItemIndex();
    if (selected < 0) return true;
    ShowFirmy(catalogue_.VejirIds(catalogue_.Vejire.at(static_cast<std::size_t>(selected))));
    SetViewMode(0);
    return LoadOdstiny(SortAsStored);
}

bool Tbarvy::ComboBoxDruhBarvyChange()
{
    const int chosen = ComboBoxDruhBarvy->currentIndex();
    if (chosen < 0 || catalogue_.Firmy.empty()) return true;
    LabelJednotka->setText(Utf8ToQString(catalogue_.Firmy.at(static_cast<std::size_t>(chosen)).jednotka));
    SetViewMode(0);
    ClearOdstiny();
    return LoadOdstiny(SortAsStored);
}

bool Tbarvy::LoadOdstiny(TOdstinySort SortMode)
{
    if (!SelectedFanDeckAndPaintKind()) return true;
    const TVejir vejir = catalogue_.Vejire.at(static_cast<std::size_t>(ListBoxFirmy->ItemIndex()));
    const std::int32_t firmaId = catalogue_.Firmy.at(static_cast<std::size_t>(ComboBoxDruhBarvy->currentIndex())).id;
    const std::int32_t vejirId = catalogue_.VejirIdOffering(vejir, firmaId);
    ClearOdstiny();
    catalogue_.OpenOdstiny(vejirId, firmaId, SortMode);
    TListGrowth growth(*ListBoxOdstiny);
    const TReadEnd end = catalogue_.ReadOdstiny(
        *catalogue_.IBQuery1,
        [&](const TOdstin& odstin) {
            ListBoxOdstiny->Add(Utf8ToQString(odstin.jmeno));
            growth.Grew();
        },
        [this] {
            if (pumpRows_) TApplication::ProcessMessages();
        });
    // The command that took the list over has set it up its own way.
    if (end == TReadEnd::Superseded) return false;
    ListBoxOdstiny->SetItemIndex(-1);
    ListBoxOdstiny->viewport()->update();
    UpdatePaletteGrid();
    return true;
}

void Tbarvy::ShortOdstinNameClick()
{
    catalogue_.Order = TShadeOrder::Name;
    ShowMarks();
    if (!SelectedFanDeckAndPaintKind()) return;
    SetViewMode(0);
    LoadOdstiny(SortByName);
}

void Tbarvy::ShortOdstinDBClick()
{
    catalogue_.Order = TShadeOrder::Database;
    ShowMarks();
    if (!SelectedFanDeckAndPaintKind()) return;
    SetViewMode(0);
    LoadOdstiny(SortById);
}

void Tbarvy::ShowVejirFromOdstinClick()
{
    const std::vector<TOdstin>& odstiny = catalogue_.Odstiny;
    const int selected = ListBoxOdstiny->ItemIndex();
    if (selected < 0 || selected >= static_cast<int>(odstiny.size())) return;
    const std::int32_t vejirId = odstiny[static_cast<std::size_t>(selected)].vejir_id;
    const std::int32_t odstinId = odstiny[static_cast<std::size_t>(selected)].id;
    // A command run during one of the loads has chosen something else: it stays chosen.
    if (!VejireReloadClick()) return;
    auto firstWith = [](const auto& records, std::int32_t id, auto key) {
        const int count = static_cast<int>(records.size());
        for (int i = 0; i < count; ++i)
            if (key(records[static_cast<std::size_t>(i)]) == id) return i;
        return count - 1;  // the last one when none matches, nothing in an empty list
    };
    ListBoxFirmy->SetItemIndex(firstWith(catalogue_.Vejire, vejirId, [](const TVejir& v) { return v.id; }));
    if (!ListBoxFirmyClick()) return;
    ListBoxOdstiny->SetItemIndex(firstWith(catalogue_.Odstiny, odstinId, [](const TOdstin& o) { return o.id; }));
}
