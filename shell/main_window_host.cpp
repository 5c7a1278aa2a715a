#include "shell/main_window_host.h"

#include "shell/main_form.h"
#include "shell/main_state.h"

TProject& TForm1Host::Project() { return Main::Project; }

int TForm1Host::SelectedLayer() const { return form_.ListBox2->ItemIndex(); }

void TForm1Host::SetLayerShade(int Index, const TLayerShade& Shade)
{
    if (!StoreLayerShade(Main::Project.Layers, Index, Shade)) return;
    form_.ListBox2->viewport()->update();  // the layer's swatch
    form_.UpdateRegion(0, 0, 10000, 10000, true);
}

void TForm1Host::UpdateRegion(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    form_.UpdateRegion(X1, Y1, X2, Y2, true);
}

int TForm1Host::ShowMessageDialog(const QString& Caption, const QString& Msg, TMsgDlgType DlgType,
                                  unsigned Buttons, int DefaultResult, int HelpContext)
{
    return form_.ShowMessageDialog(Caption, Msg, DlgType, Buttons, DefaultResult, HelpContext);
}
