// The catalogue window's side of the palette window: the openers in the shade list and the two
// pop-up menus, the grid that follows the shade list, and what the palette does with the list.
#include <QAction>

#include "catalogue/windows/catalogue_form.h"
#include "catalogue/windows/palette_form.h"
#include "platform/bind_handler.h"
#include "platform/handler.h"
#include "platform/message_dialog.h"

void Tbarvy::ConnectPaletteOpeners()
{
    for (QAction* opener : {ShowInPalete, Zobrazitpaletuodstnvje1}) opener->setEnabled(true);
    OnTriggered(ShowInPalete, this, &Tbarvy::ShowInPaleteClick);
    OnTriggered(Zobrazitpaletuodstnvje1, this, &Tbarvy::Zobrazitpaletuodstnvje1Click);
    ListBoxOdstiny->OnDblClick = [this](TListBox*) { RunHandler([this] { ListBoxOdstinyDblClick(); }); };
}

void Tbarvy::UpdatePaletteGrid()
{
    if (TPaleta && TPaleta->isVisible()) TPaleta->UpdateGrid();
}

// Opens the palette with its info panel on the selected shade; hands nothing over.
void Tbarvy::ListBoxOdstinyDblClick()
{
    const int selected = ListBoxOdstiny->ItemIndex();
    if (selected < 0 || !TPaleta) return;
    TPaleta->ShowWithShadeValues(selected);
}

void Tbarvy::ShowInPaleteClick() { ListBoxOdstinyDblClick(); }

// Opens the palette without its info panel on the selected shade, or on the first one, which is
// selected from code and not handed over. The columns are those of the last fit.
void Tbarvy::Zobrazitpaletuodstnvje1Click()
{
    if (ListBoxOdstiny->Count() == 0) {
        MessageDlg(QStringLiteral("Paletu nelze zobrazit. Vějíř neobsahuje žádný odstín."), TMsgDlgType::mtWarning,
                   mbOK, 0, this);
        return;
    }
    if (!TPaleta) return;
    if (ListBoxOdstiny->ItemIndex() < 0) ListBoxOdstiny->SetItemIndex(0);
    TPaleta->ShowWithoutShadeValues();
}

int Tbarvy::SelectedShade() const { return ListBoxOdstiny->ItemIndex(); }

void Tbarvy::SelectShade(int Index) { ListBoxOdstiny->SetItemIndex(Index); }

void Tbarvy::HandOverSelectedShade()
{
    if (ListBoxOdstiny->OnClick) ListBoxOdstiny->OnClick(ListBoxOdstiny);
}
