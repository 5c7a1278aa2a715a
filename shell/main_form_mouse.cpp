// The picture's mouse: the press that paints, fills, picks or measures, and the move that draws
// the cursor outline, pans with Shift and drags the pencil.
#include <QScrollBar>

#include "editor/cursor_outline.h"
#include "editor/flood_fill.h"
#include "editor/layer_pick.h"
#include "editor/mask_line.h"
#include "editor/pencil.h"
#include "editor/renderer.h"
#include "editor/wall_color.h"
#include "editor/zoom.h"
#include "platform/qt/message_box.h"
#include "shell/main_form.h"
#include "shell/main_state.h"

namespace {

void AskForLayer(const QString& text) { ApplicationMessageBox(text, QStringLiteral("Rada"), MB_OK | MB_ICONWARNING); }

// The current layer as a mask index; none while no row is selected.
std::optional<std::uint8_t> CurrentLayer(const TListBox& list)
{
    const int index = list.ItemIndex();
    if (index < 0 || index > MaxLayers) return std::nullopt;
    return static_cast<std::uint8_t>(index);
}

// Work on the picture drawn at 1:1 (the export) runs while the scroll box does not repaint.
// Whatever happens inside, the zoom, the picture's size, the scroll box's repainting and its
// positions come back.
class TAtZoomOne {
public:
    explicit TAtZoomOne(TForm1& form) : form_(form), zoom_(Main::Edit.ZoomFactor) {}
    TAtZoomOne(const TAtZoomOne&) = delete;
    TAtZoomOne& operator=(const TAtZoomOne&) = delete;

    void Enter()
    {
        Main::Edit.ZoomFactor = 1.0f;
        form_.SaveScrollPosition();
        form_.ScrollBox1->setUpdatesEnabled(false);
        entered_ = true;
        const TBitmap24& photo = Main::Project.Photo;
        form_.SetDisplayPictureSize(photo.Width(), photo.Height());
        form_.UpdateWholePicture();
    }

    // The normal way back; a failure here is reported like any other, and the destructor still
    // brings back what it can.
    void Leave()
    {
        Back();
        entered_ = false;
    }

    ~TAtZoomOne()
    {
        if (!entered_) return;
        // Leaving on an exception, which the message loop reports: a second failure while
        // coming back must not replace it, and the rest of the way back is still taken.
        Main::Edit.ZoomFactor = zoom_;
        try {
            ResizeBack();
        } catch (...) {
        }
        form_.ScrollBox1->setUpdatesEnabled(true);
        try {
            form_.UpdateWholePicture();
        } catch (...) {
        }
        form_.RestoreScrollPosition();
    }

private:
    void ResizeBack()
    {
        const TBitmap24& photo = Main::Project.Photo;
        form_.SetDisplayPictureSize(ZoomedSize(photo.Width(), zoom_), ZoomedSize(photo.Height(), zoom_));
    }
    void Back()
    {
        Main::Edit.ZoomFactor = zoom_;
        ResizeBack();
        form_.ScrollBox1->setUpdatesEnabled(true);
        form_.UpdateWholePicture();
        form_.RestoreScrollPosition();
    }

    TForm1& form_;
    const float zoom_;
    bool entered_ = false;
};

}  // namespace

void TForm1::imageMouseDown(Qt::MouseButton Button, int X, int Y)
{
    TProject& project = Main::Project;
    TEditState& edit = Main::Edit;
    const std::optional<std::uint8_t> layer = CurrentLayer(*ListBox2);
    const auto px = Saturated(PhotoCoord(X, edit.ZoomFactor));
    const auto py = Saturated(PhotoCoord(Y, edit.ZoomFactor));

    if (project.PickingWallColor) {
        // Any button measures; the mask, the history and the changed flag stay as they are.
        WallColorMeasured(MeasureWallColor(project.Photo, px, py, edit.ZoomFactor));
        return;
    }
    if (Button == Qt::RightButton) {
        edit.LineStartX = -1;  // ends an open polyline
        return;
    }
    if (Button != Qt::LeftButton && Button != Qt::MiddleButton) return;

    project.Modified = true;  // whatever the tool then does
    switch (edit.CurrentTool) {
    case TTool::Pencil: {
        if (!layer) return AskForLayer(QStringLiteral("Vyberte, prosím, vrstvu."));
        const TMaskEdit stroke(project, edit);
        StampPencil(px, py);
        break;
    }
    case TTool::ToleranceFill:
    case TTool::FullFill:
        if (!layer) return AskForLayer(QStringLiteral("Vyberte, prosím, vrsrvu."));
        RunFill(px, py);
        break;
    case TTool::Lines:
        if (!layer) return AskForLayer(QStringLiteral("Vyberte, prosím, vrsrvu."));
        DrawLineTo(px, py, *layer);
        break;
    case TTool::LayerPick:
        PickLayerAt(px, py);
        break;
    }
}

void TForm1::DrawLineTo(std::int32_t X, std::int32_t Y, std::uint8_t Layer)
{
    TEditState& edit = Main::Edit;
    if (edit.LineStartX < 0) {
        // The first press only opens the polyline; the rubber-band line follows the next move.
        edit.LineStartX = X;
        edit.LineStartY = Y;
        return;
    }
    const TMaskEdit segment(Main::Project, edit, TMaskEdit::Unstored::BeforeEdit);
    // Only what the segment painted is redrawn, row by row: a diagonal costs what a row costs.
    // Those rows the mask has just rebuilt into ascending runs.
    DrawLineSegment(*Main::Project.Mask, edit.LineStartX, edit.LineStartY, X, Y, edit.PenWidth, Layer, &lineRows_);
    UpdateRegions(lineRows_, true, true);
    edit.LineStartX = X;
    edit.LineStartY = Y;
}

void TForm1::PickLayerAt(std::int32_t X, std::int32_t Y)
{
    TProject& project = Main::Project;
    const int k = PickedLayer(*project.Mask, project.Layers, X, Y);
    if (k < 0) return;
    project.Layers[static_cast<std::size_t>(k)].Selected = false;
    ListBox2->SetItemIndex(k);
    ListBox2->viewport()->update();
    UpdateWholePicture();
    ShowCatalogueForLayer(k);
}

void TForm1::StampPencil(std::int32_t X, std::int32_t Y)
{
    const std::optional<std::uint8_t> layer = CurrentLayer(*ListBox2);
    if (!layer) return;
    const TPhotoRect touched = ::StampPencil(*Main::Project.Mask, X, Y, Main::Edit.PenWidth, *layer);
    UpdateRegion(touched.X1, touched.Y1, touched.X2, touched.Y2, true);
}

void TForm1::RunAtZoomOne(const std::function<void()>& Work)
{
    if (Main::Edit.ZoomFactor == 1.0f) return Work();
    TAtZoomOne oneToOne(*this);
    oneToOne.Enter();
    Work();
    oneToOne.Leave();
}

// The fill of tools 2 and 3 from photograph pixel (X, Y), computed at the zoom of the press.
void TForm1::RunFill(std::int32_t X, std::int32_t Y)
{
    const TMaskEdit fill(Main::Project, Main::Edit);
    FillAt(X, Y);
}

// The fill reads the picture as drawn at zoom 1. At zoom 1 that is the display picture itself
// (always a redraw of the whole picture, once the outline is erased: an outline left in it
// would act as a seed or a barrier); at another zoom each row the fill reaches is drawn at
// zoom 1 when it first reaches it, the very row the display picture would hold at zoom 1. The
// picture is not marked, so only what the fill gave the layer is redrawn.
void TForm1::FillAt(std::int32_t X, std::int32_t Y)
{
    const std::optional<std::uint8_t> layer = CurrentLayer(*ListBox2);
    if (!layer) return;
    TProject& project = Main::Project;
    TEditState& edit = Main::Edit;
    const TBitmap24& photo = project.Photo;
    TFillResult result;
    if (edit.ZoomFactor == 1.0f) {
        EraseCursorOutline();
        const TBitmap24& display = image->Bitmap();
        const TFillRows rows = [&](std::int32_t y) -> const std::uint8_t* { return display.ScanLine(y); };
        result = FillFromRows(rows, display.Width(), display.Height(), *project.Mask, project.Layers, *layer,
                              edit.FillTolerance, X, Y, edit.FillWorkspace);
    } else {
        const TRenderSource source{photo, *project.Mask, project.Layers, 1.0f, MaskView(), &recolorTables_};
        TRowRenderer renderer(source);
        std::vector<std::uint8_t> row(3 * static_cast<std::size_t>(photo.Width()));
        const TFillRows rows = [&](std::int32_t y) -> const std::uint8_t* {
            renderer.Draw(y, row.data());
            return row.data();
        };
        result = FillFromRows(rows, photo.Width(), photo.Height(), *project.Mask, project.Layers, *layer,
                              edit.FillTolerance, X, Y, edit.FillWorkspace);
    }
    const TPhotoRect& r = result.Reached;
    UpdateRegion(r.X1, r.Y1, r.X2, r.Y2, true);
}

void TForm1::imageMouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y)
{
    TEditState& edit = Main::Edit;
    edit.PrevMouseX = edit.MouseX;
    edit.PrevMouseY = edit.MouseY;
    edit.MouseX = X;
    edit.MouseY = Y;
    if (Shift & Qt::ShiftModifier) {
        // Panning: the picture follows the pointer, and the point under it stays under it, so
        // the next delta counts from there. The outline stays where it is.
        if (edit.PrevMouseX != edit.MouseX) {
            QScrollBar* bar = ScrollBox1->horizontalScrollBar();
            bar->setValue(bar->value() + (edit.PrevMouseX - edit.MouseX));
            edit.MouseX = edit.PrevMouseX;
        }
        if (edit.PrevMouseY != edit.MouseY) {
            QScrollBar* bar = ScrollBox1->verticalScrollBar();
            bar->setValue(bar->value() + (edit.PrevMouseY - edit.MouseY));
            edit.MouseY = edit.PrevMouseY;
        }
        return;
    }
    PlaceCursorOutline(edit, X, Y);
    DrawCursorOutline();
    if (!Main::Project.PickingWallColor && edit.CurrentTool == TTool::Pencil && (Buttons & Qt::LeftButton))
        StampPencil(Saturated(PhotoCoord(X, edit.ZoomFactor)), Saturated(PhotoCoord(Y, edit.ZoomFactor)));
}
