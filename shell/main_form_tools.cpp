// The tool panel: the five tool buttons with the option bar, undo and redo.
#include "controls/vintor_image.h"
#include "editor/zoom.h"
#include "platform/bind_handler.h"
#include "platform/handler.h"
#include "shell/main_form.h"
#include "shell/main_state.h"

void TForm1::ConnectEditingHandlers()
{
    OnClicked(VintorImage3, this, &TForm1::undoClick);
    OnClicked(VintorImage12, this, &TForm1::redoClick);
    OnClicked(VintorImage9, this, &TForm1::VintorImage9Click);
    OnClicked(VintorImage10, this, &TForm1::VintorImage10Click);
    OnClicked(VintorImage4, this, &TForm1::VintorImage4Click);
    OnClicked(VintorImage5, this, &TForm1::VintorImage5Click);
    OnClicked(VintorImage6, this, &TForm1::VintorImage6Click);
    OnClicked(VintorImage7, this, &TForm1::VintorImage7Click);
    OnClicked(VintorImage8, this, &TForm1::VintorImage8Click);
    connect(trackBar, &QSlider::valueChanged, this, [this] { RunHandler([&] { trackBarChange(); }); });
    image->OnMouseDown = [this](Qt::MouseButton button, Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
        RunHandler([&] { imageMouseDown(button, x, y); });
    };
    image->OnMouseMove = [this](Qt::MouseButton, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y) {
        RunHandler([&] { imageMouseMove(buttons, shift, x, y); });
    };
}

// The chosen button shows pressed and the others of the group (undo, zoom and the tools) not.
void TForm1::ShowToolChosen(TTool Tool, TVintorImage* Button)
{
    Main::Edit.CurrentTool = Tool;
    for (int n = 3; n <= 10; ++n) {
        if (TVintorImage* other = FindButton(this, QStringLiteral("VintorImage%1").arg(n))) {
            other->SetShowFixedPicture(false);
            if (Tool == TTool::ToleranceFill) other->update();
        }
    }
    Button->SetShowFixedPicture(true);
}

namespace {

// The option bar goes away and comes back, as the form shows it anew.
void ShowOptionBar(Ui::TForm1& form, bool show)
{
    for (QWidget* w : std::initializer_list<QWidget*>{form.trackBarKind, form.trackBar, form.toolOption}) w->setVisible(false);
    if (show)
        for (QWidget* w : std::initializer_list<QWidget*>{form.trackBarKind, form.trackBar, form.toolOption}) w->setVisible(true);
}

}  // namespace

void TForm1::VintorImage4Click()
{
    TEditState& edit = Main::Edit;
    ShowToolChosen(TTool::Pencil, VintorImage4);
    ShowOptionBar(*this, true);
    trackBarKind->setText(QStringLiteral("Tloušťka:"));
    trackBar->setValue(edit.PenWidth);  // raises trackBarChange when the position changes
    toolOption->setText(QString::number(edit.PenWidth));
    edit.LineStartX = -1;
}

void TForm1::VintorImage7Click()
{
    TEditState& edit = Main::Edit;
    ShowToolChosen(TTool::Lines, VintorImage7);
    ShowOptionBar(*this, true);
    trackBarKind->setText(QStringLiteral("Tloušťka:"));
    trackBar->setValue(edit.PenWidth);
    toolOption->setText(QString::number(edit.PenWidth));
    edit.LineStartX = -1;
}

void TForm1::VintorImage5Click()
{
    TEditState& edit = Main::Edit;
    ShowToolChosen(TTool::ToleranceFill, VintorImage5);
    ShowOptionBar(*this, true);
    trackBarKind->setText(QStringLiteral("Práh:"));
    trackBar->setValue(static_cast<int>(Round(static_cast<long double>(edit.FillThreshold) / 5)));
    toolOption->setText(QString::number(edit.FillThreshold));
    edit.FillTolerance = edit.FillThreshold;
}

void TForm1::VintorImage6Click()
{
    ShowToolChosen(TTool::FullFill, VintorImage6);
    ShowOptionBar(*this, false);
    Main::Edit.FillTolerance = 255;
}

void TForm1::VintorImage8Click()
{
    ShowToolChosen(TTool::LayerPick, VintorImage8);
    ShowOptionBar(*this, false);
}

void TForm1::trackBarChange()
{
    TEditState& edit = Main::Edit;
    switch (edit.CurrentTool) {
    case TTool::Pencil:
    case TTool::Lines:
        edit.PenWidth = trackBar->value();
        toolOption->setVisible(true);
        toolOption->setText(QString::number(edit.PenWidth));
        break;
    case TTool::ToleranceFill:
        edit.FillThreshold = trackBar->value() * 5;
        edit.FillTolerance = edit.FillThreshold;
        toolOption->setVisible(true);
        toolOption->setText(QString::number(edit.FillThreshold));
        break;
    default:  // after the view switch the bar may still be shown; moving it changes nothing
        break;
    }
}

void TForm1::PushUndoStep() { ::PushUndoStep(Main::Project, Main::Edit); }

void TForm1::ClearUndoHistory() { Main::Edit.Undo.Clear(); }

// Undo and redo put back the mask with its lock table and the line tool's open end; the layer
// records stay. The mask put back differs from the saved one, or may: the project is changed.
void TForm1::undoClick()
{
    if (!UndoMaskEdit(Main::Project, Main::Edit)) return;
    Main::Project.Modified = true;
    UpdateWholePicture();
}

void TForm1::redoClick()
{
    if (!RedoMaskEdit(Main::Project, Main::Edit)) return;
    Main::Project.Modified = true;
    UpdateWholePicture();
}
