#pragma once
// The main window as the catalogue windows see it.
#include "catalogue/windows/main_window_host.h"

class TForm1;

class TForm1Host : public TMainWindowHost {
public:
    explicit TForm1Host(TForm1& Form) : form_(Form) {}

    const TProject& Project() const override;
    // The three mark the project as changed when the layer's record changes.
    void SetLayerShade(int Index, const TLayerShade& Shade) override;
    void SetLayerQuantity(int Index, std::int32_t Quantity) override;
    bool GiveFreeColour(TColor Colour) override;
    int ShowMessageDialog(const QString& Caption, const QString& Msg, TMsgDlgType DlgType,
                          unsigned Buttons, int DefaultResult, int HelpContext, QWidget* Owner) override;

private:
    TForm1& form_;
};
