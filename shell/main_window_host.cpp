#include "shell/main_window_host.h"

#include "catalogue/palette_grid.h"
#include "shell/main_form.h"
#include "shell/main_state.h"

const TProject& TForm1Host::Project() const { return Main::Project; }

// The shade, the free colour and the quantity go into the mask file with the next save: a
// change of them is a change of the project, which closing the window must not lose unasked.
void TForm1Host::SetLayerShade(int Index, const TLayerShade& Shade)
{
    TLayerList& layers = Main::Project.Layers;
    if (Index < 0 || static_cast<std::size_t>(Index) >= layers.size()) return;
    const TLayer before = layers[static_cast<std::size_t>(Index)];
    if (!StoreLayerShade(layers, Index, Shade)) return;
    if (layers[static_cast<std::size_t>(Index)] != before) Main::Project.Modified = true;
    form_.ListBox2->viewport()->update();  // the layer's swatch
    form_.UpdateWholePicture();
}

void TForm1Host::SetLayerQuantity(int Index, std::int32_t Quantity)
{
    TLayerList& layers = Main::Project.Layers;
    if (Index < 0 || static_cast<std::size_t>(Index) >= layers.size()) return;
    TLayer& layer = layers[static_cast<std::size_t>(Index)];
    if (layer.Quantity == Quantity) return;
    layer.Quantity = Quantity;
    Main::Project.Modified = true;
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
                                  unsigned Buttons, int DefaultResult, int HelpContext, QWidget* Owner)
{
    return form_.ShowMessageDialog(Caption, Msg, DlgType, Buttons, DefaultResult, HelpContext, Owner);
}
