#include "shell/main_window_host.h"

#include "catalogue/palette_grid.h"
#include "shell/main_form.h"
#include "shell/main_state.h"

const TProject& TForm1Host::Project() const { return Main::Project; }

void TForm1Host::SetLayerShade(int Index, const TLayerShade& Shade)
{
    if (!StoreLayerShade(Main::Project.Layers, Index, Shade)) return;
    form_.ListBox2->viewport()->update();  // the layer's swatch
    form_.UpdateRegion(0, 0, 10000, 10000, true);
}

void TForm1Host::SetLayerQuantity(int Index, std::int32_t Quantity)
{
    if (Index < 0 || static_cast<std::size_t>(Index) >= Main::Project.Layers.size()) return;
    Main::Project.Layers[static_cast<std::size_t>(Index)].Quantity = Quantity;
}

bool TForm1Host::GiveFreeColour(TColor Colour)
{
    const int selected = form_.ListBox2->ItemIndex();
    const std::optional<TLayerShade> shade = FreeColourShade(Main::Project.Layers, selected, Colour);
    if (!shade) return false;
    SetLayerShade(selected, *shade);
    return true;
}

int TForm1Host::ShowMessageDialog(const QString& Caption, const QString& Msg, TMsgDlgType DlgType,
                                  unsigned Buttons, int DefaultResult, int HelpContext)
{
    return form_.ShowMessageDialog(Caption, Msg, DlgType, Buttons, DefaultResult, HelpContext);
}
