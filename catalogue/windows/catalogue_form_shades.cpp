// The catalogue window's paint kinds and shades: choosing a fan deck or a paint kind, the shade
// loads with their sort modes, and the jump from a shade to its whole fan deck.
#include <QSignalBlocker>

#include "catalogue/catalogue_queries.h"
#include "catalogue/windows/catalogue_form.h"
#include "catalogue/windows/list_growth.h"
#include "platform/qt_text.h"

void Tbarvy::SetViewMode(std::uint8_t Mode)
{
    ViewMode = Mode;
    ListBoxOdstiny->SetItemHeight(Mode == 0 ? 31 : 40);
}

void Tbarvy::ClearFirmy()
{
    const QSignalBlocker quiet(ComboBoxDruhBarvy);
    ComboBoxDruhBarvy->clear();
    Firmy.clear();
}

void Tbarvy::ClearOdstiny()
{
    ListBoxOdstiny->Clear();
    Odstiny.clear();
    ++odstinyCleared_;
}

bool Tbarvy::SelectedFanDeckAndPaintKind() const
{
    return ListBoxFirmy->ItemIndex() >= 0 && ComboBoxDruhBarvy->currentIndex() >= 0;
}

bool Tbarvy::ListBoxFirmyClick()
{
    SortMarks = {false, true, false};
    ShowMarks();
    ClearFirmy();
    ClearOdstiny();
    const int selected = ListBoxFirmy->ItemIndex();
    if (selected < 0) return true;
    const std::vector<std::int32_t> ids = FindVejirIds(*IBQuery1, Vejire.at(static_cast<std::size_t>(selected)));
    ReadFirmy(*IBQuery1, ids, [this](TFirma&& firma) {
        const QSignalBlocker quiet(ComboBoxDruhBarvy);
        ComboBoxDruhBarvy->addItem(Utf8ToQString(firma.jmeno));
        Firmy.push_back(std::move(firma));
    });
    if (ComboBoxDruhBarvy->count() > 0 && ComboBoxDruhBarvy->currentIndex() < 0) {
        const QSignalBlocker quiet(ComboBoxDruhBarvy);
        ComboBoxDruhBarvy->setCurrentIndex(0);
    }
    SetViewMode(0);
    return LoadOdstiny(SortAsStored);
}

bool Tbarvy::ComboBoxDruhBarvyChange()
{
    const int chosen = ComboBoxDruhBarvy->currentIndex();
    if (chosen < 0 || Firmy.empty()) return true;
    LabelJednotka->setText(Utf8ToQString(Firmy.at(static_cast<std::size_t>(chosen)).jednotka));
    SetViewMode(0);
    ClearOdstiny();
    return LoadOdstiny(SortAsStored);
}

bool Tbarvy::LoadOdstiny(TOdstinySort SortMode)
{
    if (!SelectedFanDeckAndPaintKind()) return true;
    const TVejir vejir = Vejire.at(static_cast<std::size_t>(ListBoxFirmy->ItemIndex()));
    const std::int32_t firmaId = Firmy.at(static_cast<std::size_t>(ComboBoxDruhBarvy->currentIndex())).id;
    const std::vector<std::int32_t> ids = FindVejirIds(*IBQuery1, vejir);
    const std::int32_t vejirId = FirstVejirIdOffering(*IBQuery1, firmaId, ids);
    ClearOdstiny();
    OpenOdstiny(*IBQuery1, vejirId, firmaId, SortMode);
    const std::uint64_t list = odstinyCleared_;
    TListGrowth growth(*ListBoxOdstiny);
    const TReadEnd end = ReadOdstinyRows(
        *IBQuery1,
        [&](TOdstin&& odstin) {
            ListBoxOdstiny->Add(Utf8ToQString(odstin.jmeno));
            Odstiny.push_back(std::move(odstin));
            growth.Grew();
        },
        [this] {
            if (pumpRows_) TApplication::ProcessMessages();
        },
        [this, list] { return odstinyCleared_ == list; });
    // The command that took the list over has set it up its own way.
    if (end == TReadEnd::Superseded) return false;
    ListBoxOdstiny->SetItemIndex(-1);
    ListBoxOdstiny->viewport()->update();
    UpdatePaletteGrid();
    return true;
}

void Tbarvy::ShortOdstinNameClick()
{
    SortMarks = {true, false, false};
    ShowMarks();
    if (!SelectedFanDeckAndPaintKind()) return;
    SetViewMode(0);
    LoadOdstiny(SortByName);
}

void Tbarvy::ShortOdstinDBClick()
{
    SortMarks = {false, true, false};
    ShowMarks();
    if (!SelectedFanDeckAndPaintKind()) return;
    SetViewMode(0);
    LoadOdstiny(SortById);
}

void Tbarvy::ShowVejirFromOdstinClick()
{
    const int selected = ListBoxOdstiny->ItemIndex();
    if (selected < 0 || selected >= static_cast<int>(Odstiny.size())) return;
    const std::int32_t vejirId = Odstiny[static_cast<std::size_t>(selected)].vejir_id;
    const std::int32_t odstinId = Odstiny[static_cast<std::size_t>(selected)].id;
    // A command run during one of the loads has chosen something else: it stays chosen.
    if (!VejireReloadClick()) return;
    auto firstWith = [](const auto& records, std::int32_t id, auto key) {
        const int count = static_cast<int>(records.size());
        for (int i = 0; i < count; ++i)
            if (key(records[static_cast<std::size_t>(i)]) == id) return i;
        return count - 1;  // the last one when none matches, nothing in an empty list
    };
    ListBoxFirmy->SetItemIndex(firstWith(Vejire, vejirId, [](const TVejir& v) { return v.id; }));
    if (!ListBoxFirmyClick()) return;
    ListBoxOdstiny->SetItemIndex(firstWith(Odstiny, odstinId, [](const TOdstin& o) { return o.id; }));
}
