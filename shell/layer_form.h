#pragma once
// The layer properties dialog: the name, the wall's real colour and the mask colour of a new or
// an existing layer. It is not modal: while it is open a press on the picture measures the wall
// colour into it. It edits a copy of the layer and hands it back to the main window, and it
// closes only through its two buttons.
#include <QWidget>
#include <cstdint>
#include <optional>

#include "forms/ui_layer.h"
#include "model/layer.h"

class QCloseEvent;
class QPainter;
class TForm1;
class TNameValidator;
class TPaintBox;

class TeLayer : public QWidget, public Ui::TeLayer {
    Q_OBJECT
public:
    explicit TeLayer(QWidget* parent = nullptr);

    // Binds the dialog to the main window (Form1, created before it): the picture's wall-colour
    // measure comes here from now on.
    void FormCreate();

    // The copy being edited, the index of its layer (-1 for a new one) and the layer list's
    // serial when the dialog was opened for it. They keep their values after the dialog closes.
    TLayer EditedLayer;
    int EditedLayerIndex = -1;
    std::uint64_t EditedLayerSerial = 0;

    // The index to hand back: the kept one while the layers have been neither removed nor
    // replaced since, else LostLayerIndex. A new layer stays new whatever happened.
    int KeptLayerIndex() const;

    // Handlers.
    void realColorClick();
    void maskColorClick();
    void VintorImage1Click();  // OK; also Enter in the name box
    void VintorImage2Click();  // cancel
    int PaintBox1Paint(TPaintBox* sender, QPainter& painter);
    // The picture's wall-colour measure: the colour, when one was measured, goes into the
    // real-colour panel; the dialog comes to the front either way.
    void WallColorMeasured(std::optional<TColor> Measured);

protected:
    // The close box and Alt+F4 do nothing: the dialog ends only through OK or cancel, which
    // end the wall-colour measure too.
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowNameRefusal();
    TForm1* mainForm_ = nullptr;
    TNameValidator* nameValidator_ = nullptr;
};

// Opens the dialog on a copy of Layer. NewMaskColor >= 0 marks a new layer: Layer's name is
// emptied, its wall colour becomes 0xD0D0D0 and its mask colour NewMaskColor. When the dialog is
// already open it takes the new content and the earlier edit is dropped.
void ShowLayerProperties(TLayer& Layer, TColor NewMaskColor, int Index);
