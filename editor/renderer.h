#pragma once
// The pixel work of the redraw: copy a rectangle of the photograph into the display picture at
// the zoom, then draw every layer over it through the mask. Window parts (the cursor outline,
// the scroll positions, the repaint) stay with the caller, which runs them around this call.
#include <cstdint>
#include <memory>
#include <span>

#include "editor/photo_rect.h"
#include "editor/recolor.h"
#include "editor/zoom.h"
#include "model/layer.h"
#include "model/mask.h"
#include "platform/plain/bitmap24.h"

struct TRenderSource {
    const TBitmap24& Photo;
    const TMask& Mask;
    const TLayerList& Layers;
    float ZoomFactor = 1.0f;  // 0.25, 0.5, 1, 2 or 4
    bool MaskView = false;    // the tool panel is shown
    // Tables kept from earlier redraws and updated by this one; null builds them for this call.
    TRecolorTables* Tables = nullptr;
};

// Every pixel of the picture that Mask covers, for a redraw of the whole picture: a picture may
// be up to 65,535 pixels a side.
inline TPhotoRect WholePicture(const TMask& Mask) { return {0, 0, Mask.Width - 1, Mask.Height - 1}; }

// Redraws photograph columns X1..X2 and rows Y1..Y2 (inclusive, clamped to the mask, never
// exchanged) into Display. With Redraw false the copy is skipped and the layers are drawn over
// what Display holds, so an earlier recolouring compounds. Display should have the zoomed size
// of Photo; below zoom 1 the column and row that Round reaches beyond the copy's Trunc range
// take the nearest photograph pixel when the region reaches that side (they are not
// recoloured). Bitmaps of other sizes, damaged runs and runs naming no record are clipped to
// what exists; an empty photograph, mask or display, or a zoom outside 1/64 .. 64, draws
// nothing.
void RenderRegion(const TRenderSource& Source, TBitmap24& Display, std::int32_t X1,
                  std::int32_t Y1, std::int32_t X2, std::int32_t Y2, bool Redraw = true);

// Rows of the picture one at a time, each as a redraw of the whole picture at zoom 1 into a
// display picture of the photograph's size draws it, whatever Source's zoom, for a photograph
// and a mask of one size (as every project has them): for the fill, which reads the picture at
// zoom 1 only where it reaches. Source must outlive the renderer.
class TRowRenderer {
public:
    explicit TRowRenderer(const TRenderSource& Source);
    ~TRowRenderer();
    TRowRenderer(const TRowRenderer&) = delete;
    TRowRenderer& operator=(const TRowRenderer&) = delete;

    // Row Y into Out, the photograph's width in pixels (3 bytes each); nothing for a row outside
    // the mask or the photograph.
    void Draw(std::int32_t Y, std::uint8_t* Out);

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

// Whether a redraw of the whole picture (RenderRegion over all of it, Redraw true) writes every
// pixel of a display picture of DisplayW x DisplayH: the photograph and the mask of one size,
// not empty, the display picture of their zoomed size, a power of two from 1/64 to 64 as the
// zoom. Only then may a
// display picture be resized without clearing it, to be drawn whole before it is shown.
bool WholeRedrawWritesEveryPixel(const TBitmap24& Photo, const TMask& Mask, float ZoomFactor, int DisplayW,
                                 int DisplayH);

// RenderRegion (Redraw true) of each region in turn, the work every redraw shares done once:
// for an edit that touched a few pixels of many rows (a line), region by region. RowsAscend
// promises that every mask row the regions hold has ascending runs (rows the mask has just
// rebuilt, as TMask::FillSpans leaves those it reports), so that the redraw at a whole zoom does
// not read each row whole to check; below zoom 1 it checks all the same.
void RenderRegions(const TRenderSource& Source, TBitmap24& Display, std::span<const TPhotoRect> Regions,
                   bool RowsAscend = false);

// The same redraw always in the plain order: copy each display row, then draw the runs over it
// one by one. The faster orders RenderRegion takes must give exactly its bytes; for tests.
void RenderRegionPlainOrder(const TRenderSource& Source, TBitmap24& Display, std::int32_t X1,
                            std::int32_t Y1, std::int32_t X2, std::int32_t Y2, bool Redraw = true);
