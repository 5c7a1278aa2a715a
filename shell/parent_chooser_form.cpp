/*
 * Asks for a parent layer through the single dialog Form2, which must exist before
 * ChooseParentLayer is called. Each call refills the list, runs the dialog and reads the outcome
 * from ChooseCancelled and the selected row.
 */
#include "shell/parent_chooser_form.h"

#include "controls/vintor_image.h"
#include "forms/pictures.h"
#include "model/layer_commands.h"
#include "platform/bind_handler.h"
#include "platform/canvas.h"
#include "platform/dialog_owner.h"
#include "platform/handler.h"
#include "platform/layout.h"
#include "platform/paint_box.h"
#include "platform/qt_color.h"
#include "platform/qt_text.h"
#include "shell/forms.h"

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setupUi(this);
    setFixedSize(240, 272);
    AssignFormPictures(this, QStringLiteral("chooser"));
    AlignClient(PaintBox1);
    list->SetItemHeight(13);
    list->SetColor(ToQColor(0xFEFAEB));
    OnClicked(VintorImage1, this, &TForm2::VintorImage1Click);
    OnClicked(VintorImage2, this, &TForm2::VintorImage2Click);
    PaintBox1->OnPaint = [this](TPaintBox* s, QPainter& p) { PaintBox1Paint(s, p); };
}

void TForm2::VintorImage1Click()
{
    // Without a selected row OK does nothing and the dialog stays open.
    if (list->ItemIndex() < 0) return;
    ChooseCancelled = false;
    accept();
}

void TForm2::VintorImage2Click() { reject(); }

void TForm2::reject()
{
    ChooseCancelled = true;
    QDialog::reject();
}

int TForm2::PaintBox1Paint(TPaintBox*, QPainter& painter)
{
    return PaintStrip(painter, Image1->pixmap().toImage(), width());
}

std::string ChooseParentLayer(const TLayerList& Layers, int Exclude, const std::string& Current)
{
    TForm2& chooser = *Form2;
    chooser.list->Clear();
    for (const std::string& name : ParentChoiceNames(Layers, Exclude)) chooser.list->Add(FromCp1250(name));
    chooser.list->SetItemIndex(ParentChoiceRow(Layers, Exclude, Current));
    OpenAboveOwner(&chooser);  // not under the catalogue window, which stays on top
    chooser.exec();
    const int row = chooser.list->ItemIndex();
    // The flag is needed besides the row, because a preselected row remains selected after a
    // cancel.
    if (chooser.ChooseCancelled || row < 0) return {};
    // The list leaves Exclude out, so a row number is not a layer index: with layer 2 excluded,
    // the layers after it sit one row higher.
    const int chosen = LayerOfParentChoice(row, Exclude);
    return Layers.at(static_cast<std::size_t>(chosen)).Name;
}
