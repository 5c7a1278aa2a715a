#pragma once
// The main window as the catalogue windows see it.
#include "catalogue/main_window_host.h"

class TForm1;

class TForm1Host : public TMainWindowHost {
public:
    explicit TForm1Host(TForm1& Form) : form_(Form) {}

    TProject& Project() override;
    int SelectedLayer() const override;
    // Both mark the project as changed when the layer's record changes.
    void SetLayerShade(int Index, const TLayerShade& Shade) override;
    void SetLayerQuantity(int Index, std::int32_t Quantity) override;
    void UpdateRegion(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    int ShowMessageDialog(const QString& Caption, const QString& Msg, TMsgDlgType DlgType,
                          unsigned Buttons, int DefaultResult, int HelpContext, QWidget* Owner) override;

private:
    TForm1& form_;
};
