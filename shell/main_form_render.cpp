// The redraw of the picture: the window's part around the renderer's pixel work.
#include <QScrollBar>

#include "editor/renderer.h"
#include "shell/main_form.h"
#include "shell/main_state.h"

void TForm1::UpdateRegion(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                          bool Redraw)
{
    const TProject& project = Main::Project;
    if (!project.Open()) return;
    EraseCursorOutline();
    const int scrollY = ScrollBox1->verticalScrollBar()->value();
    const int scrollX = ScrollBox1->horizontalScrollBar()->value();
    const TRenderSource source{project.Photo, *project.Mask, project.Layers, Main::Edit.ZoomFactor,
                               MaskView(), &recolorTables_};
    const TPhotoRect region = WholeDisplayBlocks({X1, Y1, X2, Y2}, Main::Edit.ZoomFactor);
    RenderRegion(source, image->Bitmap(), region.X1, region.Y1, region.X2, region.Y2, Redraw);
    image->Refresh();
    ScrollBox1->verticalScrollBar()->setValue(scrollY);
    ScrollBox1->horizontalScrollBar()->setValue(scrollX);
    DrawCursorOutline();
}

void TForm1::UpdateWholePicture(bool Redraw)
{
    const TPhotoRect whole = WholePicture(*Main::Project.Mask);
    UpdateRegion(whole.X1, whole.Y1, whole.X2, whole.Y2, Redraw);
}
