// Zoom, the scroll positions kept around a fill, and the cursor outline in the display picture.
#include <QScrollBar>

#include "editor/cursor_outline.h"
#include "editor/renderer.h"
#include "editor/zoom.h"
#include "shell/main_form.h"
#include "shell/main_state.h"

void TForm1::VintorImage9Click()
{
    TEditState& edit = Main::Edit;
    const TProject& project = Main::Project;
    if (!ZoomInAllowed(edit.ZoomFactor, project.Mask->Width, project.Photo.Width(), project.Photo.Height())) return;
    edit.ZoomFactor *= 2.0f;
    SetDisplayPictureSize(ZoomedSize(project.Photo.Width(), edit.ZoomFactor), ZoomedSize(project.Photo.Height(), edit.ZoomFactor));
    UpdateWholePicture();
    QScrollBar* h = ScrollBox1->horizontalScrollBar();
    h->setValue(ScrollAfterZoomIn(h->value(), ScrollBox1->width()));
    QScrollBar* v = ScrollBox1->verticalScrollBar();
    v->setValue(ScrollAfterZoomIn(v->value(), ScrollBox1->height()));
}

void TForm1::VintorImage10Click()
{
    TEditState& edit = Main::Edit;
    const TProject& project = Main::Project;
    if (!ZoomOutAllowed(edit.ZoomFactor)) return;
    edit.ZoomFactor /= 2.0f;
    SetDisplayPictureSize(ZoomedSize(project.Photo.Width(), edit.ZoomFactor), ZoomedSize(project.Photo.Height(), edit.ZoomFactor));
    UpdateWholePicture();
    // Read after the redraw, when the smaller picture may already have clamped them.
    QScrollBar* h = ScrollBox1->horizontalScrollBar();
    h->setValue(ScrollAfterZoomOut(h->value(), ScrollBox1->width()));
    QScrollBar* v = ScrollBox1->verticalScrollBar();
    v->setValue(ScrollAfterZoomOut(v->value(), ScrollBox1->height()));
}

void TForm1::SetDisplayPictureSize(int Width, int Height)
{
    // Every caller redraws the whole picture next. When that redraw writes every pixel, clearing
    // them first would be wasted, and the memory is kept up to the size at zoom 1, so that zooming
    // and the zoom-1 work of the export reuse it without holding more than one picture at zoom 1.
    const TProject& project = Main::Project;
    if (project.Open() && WholeRedrawWritesEveryPixel(project.Photo, *project.Mask, Main::Edit.ZoomFactor, Width, Height))
        image->SetBitmapSizeForRedraw(Width, Height, TBitmap24::BytesFor(project.Photo.Width(), project.Photo.Height()));
    else
        image->SetBitmapSize(Width, Height);
    Main::Edit.CursorShown = false;  // its pixels are gone; the next redraw draws it anew
}

void TForm1::SaveScrollPosition()
{
    Main::Edit.SavedScrollX = ScrollBox1->horizontalScrollBar()->value();
    Main::Edit.SavedScrollY = ScrollBox1->verticalScrollBar()->value();
}

void TForm1::RestoreScrollPosition()
{
    ScrollBox1->horizontalScrollBar()->setValue(Main::Edit.SavedScrollX);
    ScrollBox1->verticalScrollBar()->setValue(Main::Edit.SavedScrollY);
}

namespace {

void Repaint(QWidget* picture, const std::vector<TPixelRect>& changed)
{
    for (const TPixelRect& r : changed) picture->update(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
}

}  // namespace

void TForm1::DrawCursorOutline()
{
    Repaint(image, ::DrawCursorOutline(image->Bitmap(), Main::Edit, Main::Project.PickingWallColor));
}

void TForm1::EraseCursorOutline() { Repaint(image, ::EraseCursorOutline(image->Bitmap(), Main::Edit)); }
