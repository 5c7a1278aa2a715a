#pragma once
// The parent chooser: a modal list of layer names from which "Povolit/podřídit vrstvu" takes
// the parent of a new sub-layer.
#include <QDialog>
#include <string>

#include "forms/ui_parent_chooser.h"
#include "model/layer.h"

class QPainter;
class TPaintBox;

class TForm2 : public QDialog, public Ui::TForm2 {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    void FormCreate() {}

    // The result of the last choice: false after OK, true after cancel, Escape or the close box.
    bool ChooseCancelled = false;

    void VintorImage1Click();  // OK: only with a row selected
    void VintorImage2Click();  // cancel
    int PaintBox1Paint(TPaintBox* sender, QPainter& painter);

    // Escape and the close box end the choice as cancel does.
    void reject() override;
};

// Lets the user choose a layer other than Exclude, with the layer named Current preselected.
// Returns the chosen layer's name, or an empty text when the choice was cancelled or no row
// was selected.
std::string ChooseParentLayer(const TLayerList& Layers, int Exclude, const std::string& Current);
