// The main window's painted panel backgrounds.
#include "platform/qt/canvas.h"
#include "platform/qt/paint_box.h"
#include "shell/main_form.h"

// The four paint boxes share one routine: each handler picks the label whose pixmap is its strip,
// and the strip is painted for the form's width, with PaintStrip's result handed back unchanged.
int TForm1::PaintStripOf(QLabel* strip, QPainter& painter)
{
    return PaintStrip(painter, strip->pixmap().toImage(), width());
}

int TForm1::PaintBox1Paint(TPaintBox*, QPainter& painter) { return PaintStripOf(Image4, painter); }
int TForm1::PaintBox2Paint(TPaintBox*, QPainter& painter) { return PaintStripOf(Image6, painter); }
int TForm1::PaintBox3Paint(TPaintBox*, QPainter& painter) { return PaintStripOf(Image7, painter); }
int TForm1::PaintBox4Paint(TPaintBox*, QPainter& painter) { return PaintStripOf(Image8, painter); }
