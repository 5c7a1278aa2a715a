// The layer list: its rows, its click areas, its pop-up menu and the layer commands of the
// left panel, and the return of the layer dialog's record.
#include <QApplication>
#include <QMenu>

#include "controls/vintor_image.h"
#include "model/layer_commands.h"
#include "platform/bind_handler.h"
#include "platform/handler.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"
#include "shell/layer_form.h"
#include "shell/layer_list_drawing.h"
#include "shell/main_form.h"
#include "shell/main_state.h"
#include "shell/parent_chooser_form.h"

namespace {

// The click areas of a row, in the list's client pixels, both ends included.
bool InEye(int x) { return x >= 6 && x <= 18; }
// The three areas do not overlap, so one press hits at most one of them. Between them lie gaps of
// four pixels, 19 to 22 and 36 to 39: a press at x = 20 meets none of the tests and changes no
// layer.
bool InPadlock(int x) { return x >= 23 && x <= 35; }
bool InSwatch(int x) { return x >= 40 && x <= 52; }

const QString kError = QStringLiteral("Chyba");

}  // namespace

// Called from ConnectHandlers while the form is being built, after setupUi has created the widgets
// it uses. Most of the commands take no layer argument and read the list's selected row
// themselves, which lets the menu's properties entry and a double click share one handler.
void TForm1::ConnectLayerHandlers()
{
    OnClicked(VintorImage14, this, &TForm1::VintorImage14Click);
    OnClicked(VintorImage15, this, &TForm1::VintorImage15Click);
    OnClicked(VintorImage16, this, &TForm1::VintorImage16Click);
    OnClicked(VintorImage17, this, &TForm1::removeLayerClick);

    OnTriggered(Povolitpodditvrstvu1, this, &TForm1::Povolitpodditvrstvu1Click);
    OnTriggered(Nastavitoriginlnbarvu1, this, &TForm1::Nastavitoriginlnbarvu1Click);
    OnTriggered(Vyistitvrstvu1, this, &TForm1::cleanLayerClick);
    OnTriggered(Vlastnosti1, this, &TForm1::ListBox2DblClick);
    ListBox2->PopupMenu = PopupMenu1;

    ListBox2->OnDrawItem = [this](TListBox* l, QPainter& p, int i, const QRect& r, bool s) {
        ListBox2DrawItem(l, p, i, r, s);
    };
    // The click callback below carries no position, so the press has to leave its x behind for
    // ListBox2Click to test.
    ListBox2->OnMouseDown = [this](TListBox* l, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        ListBox2MouseDown(l, b, m, x, y);
    };
    ListBox2->OnClick = [this](TListBox*) { RunHandler([&] { ListBox2Click(); }); };
    ListBox2->OnDblClick = [this](TListBox*) { RunHandler([&] { ListBox2DblClick(); }); };
}

void TForm1::ListBox2DrawItem(TListBox* Control, QPainter& painter, int Index, const QRect& Rect, bool Selected)
{
    const TLayerList& layers = Main::Project.Layers;
    // The rows mirror the layers; a row without its record is drawn as a plain row.
    static const TLayer none;
    // Both branches are const lvalues of the same type, so the reference binds without copying a
    // layer; the fallback is static so that it outlives this expression.
    const TLayer& layer = Index >= 0 && static_cast<std::size_t>(Index) < layers.size()
                              ? layers[static_cast<std::size_t>(Index)]
                              : none;
    TLayerRowLook look;
    look.Selected = Selected;
    look.MaskView = MaskView();
    look.TextColor = Control->palette().color(QPalette::Text);
    look.SelectedTextColor = Control->palette().color(QPalette::HighlightedText);
    // The name comes from the list's own row, already converted from CP1250, and so a row without
    // a layer record still shows its text.
    DrawLayerRow(painter, Rect, Index, Control->Item(Index), layer, look, LayerRowIcons());
}

// Stores the x for whichever button was pressed and leaves the row to the list; ListBox2Click
// takes the row from ItemIndex.
void TForm1::ListBox2MouseDown(TListBox*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int)
{
    Main::LayerListClickX = X;
}

void TForm1::ListBox2Click()
{
    TProject& project = Main::Project;
    const int i = ListBox2->ItemIndex();
    // Row 0, the original layer, passes this test on purpose: it can be locked and its swatch is
    // passed on too. Only the eye below leaves it out.
    if (i < 0 || static_cast<std::size_t>(i) >= project.Layers.size()) return;
    Main::Edit.LineStartX = -1;  // a click in the list ends the open polyline
    const int x = Main::LayerListClickX;
    const auto index = static_cast<std::size_t>(i);
    if (InPadlock(x)) {
        TLayer& layer = project.Layers[index];
        layer.Locked = !layer.Locked;
        // The lock is kept twice, in the layer record and in the mask under the layer's number.
        // Both have to change together, or the padlock drawn in the list would disagree with the
        // mask.
        project.Mask->SetLocked(static_cast<std::uint8_t>(i), layer.Locked);
        project.Modified = true;  // the padlock is saved; the eye is not
    }
    if (InSwatch(x)) ShowCatalogueForLayer(i);
    // The catalogue window may let other handlers run while it loads: look the layer up again.
    if (i > 0 && InEye(x) && index < project.Layers.size()) {
        TLayer& layer = project.Layers[index];
        // The eye stands for a different flag in each view, and toggling either one leaves
        // Modified alone, so it causes no question about saving when the window closes.
        if (MaskView())
            layer.Selected = !layer.Selected;
        else
            layer.Hidden = !layer.Hidden;
        UpdateWholePicture();
    }
    ListBox2->viewport()->repaint();
}

void TForm1::VintorImage14Click()
{
    TLayerList& layers = Main::Project.Layers;
    // Starts at 1 because layer 0 is the original, which has no eye to switch. Like the eye
    // itself, the command acts on Selected in the mask view and on Hidden in the colour view.
    for (std::size_t i = 1; i < layers.size(); ++i) {
        if (MaskView())
            layers[i].Selected = true;
        else
            layers[i].Hidden = false;
    }
    UpdateWholePicture();
    ListBox2->viewport()->repaint();
}

void TForm1::VintorImage15Click()
{
    TLayerList& layers = Main::Project.Layers;
    // The opposite of VintorImage14Click over the same layers: with four layers, 1 to 3 are
    // deselected or hidden and 0 stays as it is.
    for (std::size_t i = 1; i < layers.size(); ++i) {
        if (MaskView())
            layers[i].Selected = false;
        else
            layers[i].Hidden = true;
    }
    UpdateWholePicture();
    ListBox2->viewport()->repaint();
}

void TForm1::Nastavitoriginlnbarvu1Click()
{
    TLayerList& layers = Main::Project.Layers;
    const int i = ListBox2->ItemIndex();
    if (i < 1 || static_cast<std::size_t>(i) >= layers.size()) return;
    // The catalogue keys stay, so the overview still names the shade chosen last.
    TLayer& layer = layers[static_cast<std::size_t>(i)];
    // A PaintColor of -1 means no paint. The test comes before the assignment so that repeating
    // the command on an unpainted layer does not mark the project as changed.
    if (layer.PaintColor != -1) Main::Project.Modified = true;
    layer.PaintColor = -1;
    UpdateWholePicture();
    ListBox2->viewport()->update();  // the swatch turns black at once
}

void TForm1::cleanLayerClick()
{
    TProject& project = Main::Project;
    const int i = ListBox2->ItemIndex();
    if (i < 1 || static_cast<std::size_t>(i) >= project.Layers.size()) return;
    // The locks are tested before the question is asked, so the user is never asked to confirm
    // something that is then refused. A lock on the original layer blocks the command just as one
    // on the layer itself does.
    switch (CheckClearLayer(project.Layers, *project.Mask, i)) {
    case TClearCheck::LayerLocked:
        ApplicationMessageBox(QStringLiteral("Vrstva je zamčená. Nejprve ji odemkněte."), kError, MB_ICONWARNING);
        return;
    case TClearCheck::OriginalLocked:
        ApplicationMessageBox(QStringLiteral("Vrstva \"Originál\" je zamčená. Nejprve ji odemkněte."), kError,
                              MB_ICONWARNING);
        return;
    case TClearCheck::Allowed: break;
    }
    // Any answer other than Yes leaves the mask untouched.
    if (OwnedMessageBox(this, QStringLiteral("Opravdu chcete smazat obsah této vrstvy?"), QStringLiteral("Potvrzení"),
                        MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ClearLayerPixels(*project.Mask, static_cast<std::uint8_t>(i));
    project.Modified = true;
    UpdateWholePicture();
}

void TForm1::Povolitpodditvrstvu1Click()
{
    TLayerList& layers = Main::Project.Layers;
    const int i = ListBox2->ItemIndex();
    if (i < 1 || static_cast<std::size_t>(i) >= layers.size()) return;
    const auto index = static_cast<std::size_t>(i);
    // Works as a switch: a linked layer is released at once, an unlinked one first needs a parent
    // from the chooser. The link is held as the parent's name, not its index.
    if (layers[index].Subordinate) {
        layers[index].Subordinate = false;  // the parent's name is kept for the next link
        Main::Project.Modified = true;
    } else {
        const std::string chosen = ChooseParentLayer(layers, i, layers[index].ParentName);
        // An empty name means that no parent was chosen; the layer then keeps its state and the
        // project is not marked as changed.
        if (!chosen.empty()) {
            layers[index].Subordinate = true;
            layers[index].ParentName = chosen;
            Main::Project.Modified = true;
        }
    }
    ListBox2->viewport()->repaint();
    UpdateWholePicture();
}

void TForm1::removeLayerClick()
{
    TProject& project = Main::Project;
    const int L = ListBox2->ItemIndex();
    if (L < 1 || static_cast<std::size_t>(L) >= project.Layers.size()) return;
    if (OwnedMessageBox(this, QStringLiteral("Opravdu chcete vrstvu odstranit?"), QStringLiteral("Potvrzení"),
                        MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Layers and list rows must stay index for index the same, so the row is deleted further down
    // under the same L. Removing 2 out of 0 to 4 makes the former 3 the new 2.
    RemoveLayer(project.Layers, *project.Mask, L);
    project.Modified = true;
    // The windows that keep a layer index drop it: it may name another layer now.
    project.NoteLayersReplaced();
    ClearUndoHistory();
    ListBox2->Delete(L);
    // With no row selected, the layer commands return at their index test until the user picks a
    // row again.
    ListBox2->SetItemIndex(-1);
    // Called only after the layers, the mask and the list agree again, so the windows notified
    // here find a consistent project.
    LayersReplaced();
    UpdateWholePicture();
}

void TForm1::VintorImage16Click()
{
    TProject& project = Main::Project;
    // The count includes the original layer.
    if (project.Layers.size() >= static_cast<std::size_t>(MaxLayers)) {
        ApplicationMessageBox(QStringLiteral("Projekt už má %1 vrstev, víc jich soubor masky neuloží. "
                                             "Novou vrstvu nelze vytvořit.")
                                  .arg(MaxLayers),
                              kError, MB_ICONERROR);
        return;
    }
    project.PickingWallColor = true;
    image->setCursor(Qt::PointingHandCursor);
    TLayer layer;
    InitDefaultLayer(layer);
    // Nothing is added to the project yet; that happens in ApplyLayerProperties if the dialog is
    // accepted. The current count is the index the new layer would get: with layers 0 to 3 the
    // default colour is that of number 4.
    ShowLayerProperties(layer, DefaultMaskColor(static_cast<int>(project.Layers.size())), NewLayerIndex);
}

void TForm1::ListBox2DblClick()
{
    TProject& project = Main::Project;
    const int i = ListBox2->ItemIndex();
    // The original layer has no properties to edit, so row 0 is turned away together with "no
    // selection".
    if (i <= 0 || static_cast<std::size_t>(i) >= project.Layers.size()) return;
    project.PickingWallColor = true;
    image->setCursor(Qt::PointingHandCursor);
    ShowLayerProperties(project.Layers[static_cast<std::size_t>(i)], -1, i);
}

void TForm1::ApplyLayerProperties(TLayer Layer, int Index, bool Accept)
{
    TProject& project = Main::Project;
    ClearUndoHistory();  // on OK and on cancel alike
    if (Accept) {
        // The three refusals only show a message: the list rows, the picture and Modified stay as
        // they were. The layer limit can still be met here although VintorImage16Click tested it,
        // since the layers may change while the dialog is open.
        switch (ApplyEditedLayer(project.Layers, project.Schemes, Layer, Index)) {
        case TLayerApply::DuplicateName:
            ApplicationMessageBox(QStringLiteral("Vrstva téhož jména již v seznamu existuje."), kError, MB_ICONERROR);
            break;
        case TLayerApply::ListFull:
            ApplicationMessageBox(QStringLiteral("Projekt už má %1 vrstev, víc jich soubor masky neuloží. "
                                                 "Vrstva nebyla přidána.")
                                      .arg(MaxLayers),
                                  kError, MB_ICONERROR);
            break;
        case TLayerApply::LayerLost:
            ApplicationMessageBox(QStringLiteral("Seznam vrstev se mezitím změnil (vrstva byla smazána nebo byl "
                                                 "otevřen jiný projekt). Úpravy vrstvy nebyly uloženy."),
                                  kError, MB_ICONERROR);
            break;
        case TLayerApply::Appended:
            ListBox2->Add(FromCp1250(Layer.Name));
            // The new layer is the last one, so its row is the last as well.
            ListBox2->SetItemIndex(ListBox2->Count() - 1);
            project.Modified = true;
            project.LayersEdited = true;
            UpdateWholePicture();
            break;
        case TLayerApply::Replaced:
            ListBox2->SetItem(Index, FromCp1250(Layer.Name));
            project.Modified = true;
            project.LayersEdited = true;
            UpdateWholePicture();
            break;
        }
    }
    // Ends the picking mode begun by VintorImage16Click or ListBox2DblClick. The cases above leave
    // with break, not return, so that this runs after a refusal and a cancel too; otherwise the
    // hand cursor and the picking would stay on.
    project.PickingWallColor = false;
    image->setCursor(Qt::CrossCursor);
}
