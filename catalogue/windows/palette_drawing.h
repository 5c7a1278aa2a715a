#pragma once
// One cell of the palette grid: its fill, its one-pixel frame in the grid's colour and the
// frame of the focused current cell.
#include <QPainter>
#include <QRect>

#include "catalogue/palette_grid.h"

// Rect's right and bottom edges lie outside the cell. Every cell gets a right and a bottom
// edge; the cells of column 0 and row 0 also a left and a top edge, so the grid's outer edges
// are closed.
void DrawPaletteCell(QPainter& Painter, const QRect& Rect, int Col, int Row, const TCellLook& Look, bool Focused,
                     TColor GridColour);

// The red of the cross on a shade without colour values, and the colour of the focus frame.
inline constexpr TColor NoColourCross = 0x0000FF;
inline constexpr TColor FocusFrameColour = 0xE1CFBB;
