// The redraw of the picture: the window's part around the renderer's pixel work.
#include <QRegion>
#include <QScrollBar>

#include "editor/renderer.h"
#include "editor/zoom.h"
#include "shell/main_form.h"
#include "shell/main_state.h"


// Redraws parts of the display picture from the photograph, mask and layers at the current zoom. A
// single rectangle or the whole picture goes through UpdateRegions, which takes the cursor outline
// off before the pixels are rendered and puts it back last.
void TForm1::UpdateRegion(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                          bool Redraw)
{
    UpdateRegions({TPhotoRect{X1, Y1, X2, Y2}}, Redraw);
}

// Does nothing without an open project. RowsAscend counts only with Redraw; DrawLineTo may pass
// true because its rows come in ascending runs.
void TForm1::UpdateRegions(const std::vector<TPhotoRect>& Regions, bool Redraw, bool RowsAscend)
{
    const TProject& project = Main::Project;
    if (!project.Open()) return;
    EraseCursorOutline();
    const int scrollY = ScrollBox1->verticalScrollBar()->value();
    const int scrollX = ScrollBox1->horizontalScrollBar()->value();
    const TRenderSource source{project.Photo, *project.Mask, project.Layers, Main::Edit.ZoomFactor,
                               MaskView(), &recolorTables_};
    const std::vector<TPhotoRect> regions = WholeDisplayBlocks(Regions, Main::Edit.ZoomFactor);
    if (Redraw)
        RenderRegions(source, image->Bitmap(), regions, RowsAscend);
    else
        for (const TPhotoRect& r : regions) RenderRegion(source, image->Bitmap(), r.X1, r.Y1, r.X2, r.Y2, false);
    // Only what the redraw may have changed is painted: a line's rows, not the picture.
    const TBitmap24& display = image->Bitmap();
    // The bands include their last row and column, hence the + 1 below: X1 = 3 and X2 = 5 make a
    // width of 3.
    QRegion changed;
    for (const TPhotoRect& r : DisplayBands(regions, Main::Edit.ZoomFactor, display.Width(), display.Height()))
        changed += QRect(r.X1, r.Y1, r.X2 - r.X1 + 1, r.Y2 - r.Y1 + 1);
    image->Refresh(changed);
    ScrollBox1->verticalScrollBar()->setValue(scrollY);
    ScrollBox1->horizontalScrollBar()->setValue(scrollX);
    DrawCursorOutline();
}

void TForm1::UpdateWholePicture(bool Redraw)
{
    // Needs a mask: it is read here, before UpdateRegions tests for an open project.
    const TPhotoRect whole = WholePicture(*Main::Project.Mask);
    UpdateRegion(whole.X1, whole.Y1, whole.X2, whole.Y2, Redraw);
}
