/*
 * Shows the catalogue form's shades as a grid of coloured cells and keeps the selections of grid
 * and list in step. The shades stay in barvy, whose list box and Odstiny are read afresh on each
 * use; while barvy is null the grid counts no shades. Selecting a cell sets the list's index and
 * then runs the list's click handler; SyncSelection carries the selection the other way. A colour
 * picked in the dialog bypasses the list and goes to the main window. FormCreate has to run before
 * a resize can refit the grid, because it sets CellWidth.
 */
#include "catalogue/palette_form.h"

#include <QResizeEvent>

#include "catalogue/catalogue_form.h"
#include "catalogue/main_window_host.h"
#include "catalogue/palette_drawing.h"
#include "catalogue/palette_grid.h"
#include "forms/pictures.h"
#include "platform/canvas.h"
#include "platform/color_dialog.h"
#include "platform/draw_grid.h"
#include "platform/handler.h"
#include "platform/layout.h"
#include "platform/paint_box.h"
#include "platform/qt_color.h"
#include "platform/qt_text.h"
#include "platform/shape.h"

namespace {

// TColor keeps red in its low byte: 0x97CBFF is red 0xFF, green 0xCB, blue 0x97.
constexpr TColor WindowColour = 0x97CBFF;
constexpr TColor InfoColour = 0xFDF7DF;
constexpr TColor HintColour = 0xE1CFBB;
constexpr TColor GridColour = 0xF0E7DD;
constexpr TColor FrameColour = 0xA77A49;

// The palette entry alone does not make a child widget paint its background; auto-fill does.
void FillWith(QWidget* widget, TColor colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

// It stays on top of the other windows and can be resized; closing it hides it.
TTPaleta::TTPaleta(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setupUi(this);
    resize(780, 531);
    AssignFormPictures(this, QStringLiteral("palette"));
    FillWith(this, WindowColour);
    FillWith(PanelInfo, InfoColour);
    FillWith(PanelHint, HintColour);
    for (QWidget* band : std::initializer_list<QWidget*>{PaintBox1, Bevel2, PaintBox2, Bevel3, LabelOdstin})
        StretchToRight(band);
    for (TShape* frame : {Shape1, Shape2, Shape3}) {
        // A clear brush leaves just the outline, and lowering the frame puts it beneath its
        // sibling widgets, so it does not cover them.
        frame->SetPenColor(FrameColour);
        frame->SetBrushStyle(TBrushStyle::bsClear);
        frame->lower();
    }

    DrawGrid1->SetDefaultColWidth(30);
    DrawGrid1->SetDefaultRowHeight(15);
    DrawGrid1->SetColor(ToQColor(GridColour));
    DrawGrid1->setMinimumSize(1, 1);  // the window may be narrower than a cell
    ConnectHandlers();
    ConnectSearchHandlers();
    // The arrow keys move through the grid as soon as the window comes up.
    DrawGrid1->setFocus();
    // The grid is fitted from its width before the window is first shown.
    layout()->activate();
}

void TTPaleta::ConnectHandlers()
{
    // Painting is called directly, while the handlers that select, close or pick a colour go
    // through RunHandler.
    DrawGrid1->OnDrawCell = [this](TDrawGrid* s, QPainter& p, int c, int r, const QRect& rect, TGridDrawState st) {
        DrawGrid1DrawCell(s, p, c, r, rect, st);
    };
    DrawGrid1->OnSelectCell = [this](TDrawGrid* s, int c, int r, bool& can) {
        RunHandler([&] { DrawGrid1SelectCell(s, c, r, can); });
    };
    DrawGrid1->OnDblClick = [this](TDrawGrid* s) { RunHandler([&] { DrawGrid1DblClick(s); }); };
    PaintBox1->OnPaint = [this](TPaintBox* s, QPainter& p) { PaintBox1Paint(s, p); };
    PaintBox2->OnPaint = [this](TPaintBox* s, QPainter& p) { PaintBox2Paint(s, p); };
    Shape7->OnMouseDown = [this](TShape* s, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        RunHandler([&] { Shape7MouseDown(s); });
    };
}

void TTPaleta::FormCreate()
{
    // The constructor set this width to 30. Once it is above zero, resizeEvent starts to refit the
    // grid.
    CellWidth = DrawGrid1->DefaultColWidth();
    UpdateGrid();
}

void TTPaleta::FormResize() { UpdateGrid(); }

void TTPaleta::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Before the creation handler the grid has no cell width to divide by.
    if (CellWidth > 0) RunHandler([this] { FormResize(); });
}

// The list box and the records can differ in length, so the smaller count is used and an index
// below it is valid in both: 100 list entries with 120 records give 100. Without a catalogue form
// the count is 0, which also makes the callers' range checks cover a null barvy.
int TTPaleta::ShadeCount() const
{
    if (!barvy) return 0;
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(barvy->ListBoxOdstiny->Count()),
                                                  barvy->Odstiny.size()));
}

// Columns come first, because the rows depend on them: a grid 700 wide with cells of 30 has 23
// columns, and 100 shades then take 5 rows.
void TTPaleta::UpdateGrid()
{
    const int cols = PaletteColumns(DrawGrid1->width(), CellWidth);
    DrawGrid1->SetColCount(cols);
    DrawGrid1->SetRowCount(PaletteRows(barvy ? barvy->ListBoxOdstiny->Count() : 0, cols));
    // A new column count moves the selected shade to another cell: shade 25 is at column 2, row 1
    // with 23 columns, but at column 5, row 1 with 20. The index is tested here because
    // SyncSelection would otherwise select the first shade.
    if (barvy && barvy->ListBoxOdstiny->ItemIndex() >= 0) SyncSelection();
    DrawGrid1->viewport()->update();
}

void TTPaleta::SyncSelection()
{
    if (!barvy) return;
    TListBox* list = barvy->ListBoxOdstiny;
    if (list->Count() > 0 && list->ItemIndex() < 0) list->SetItemIndex(0);  // not handed over
    const int i = list->ItemIndex();
    // Past this check there is at least one shade, so the row count below is at least 1.
    if (i < 0 || i >= ShadeCount()) return;
    const TOdstin& shade = barvy->Odstiny[static_cast<std::size_t>(i)];
    LabelVejir->setText(Utf8ToQString(shade.vejir_popis));
    LabelOdstin->setText(Utf8ToQString(shade.jmeno));
    const int cols = DrawGrid1->ColCount();
    // Rounds up: with 23 columns, 23 shades give 22 / 23 + 1 = 1 row and 24 shades give 2. The
    // rows are set before the selection so that the target cell exists.
    DrawGrid1->SetRowCount((ShadeCount() - 1) / cols + 1);
    const TGridCoord cell = PaletteCellOf(i, cols);
    DrawGrid1->SetSelection(cell.Col, cell.Row);
    DrawGrid1->viewport()->update();
}

void TTPaleta::ShowShadeValues(int Index)
{
    // An index outside the list leaves the labels and the preview as they were.
    if (!barvy || Index < 0 || Index >= ShadeCount()) return;
    const TShownValues shown = ShadeValues(barvy->Odstiny[static_cast<std::size_t>(Index)]);
    LabelR->setText(Utf8ToQString(shown.R));
    LabelG->setText(Utf8ToQString(shown.G));
    LabelB->setText(Utf8ToQString(shown.B));
    ShapeNahled->SetBrushColor(shown.Fill);
    ShapeNahled->SetBrushStyle(shown.Hatched ? TBrushStyle::bsDiagCross : TBrushStyle::bsSolid);
}

void TTPaleta::DrawGrid1DrawCell(TDrawGrid* Sender, QPainter& Painter, int Col, int Row, const QRect& Rect,
                                 TGridDrawState State)
{
    const int i = PaletteShadeIndex(Col, Row, Sender->ColCount());
    // The list may be growing under a load: every index past what it holds now is an empty cell.
    const TCellLook look = i < ShadeCount() ? PaletteCellLook(barvy->Odstiny, i) : TCellLook{};
    DrawPaletteCell(Painter, Rect, Col, Row, look, State.Focused, GridColour);
}

void TTPaleta::DrawGrid1SelectCell(TDrawGrid* Sender, int Col, int Row, bool& CanSelect)
{
    const int i = PaletteShadeIndex(Col, Row, Sender->ColCount());
    // The last row may reach past the last shade: 5 shades in 3 columns leave column 2, row 1 with
    // index 5, which is refused. With no catalogue form the count is 0, so the other branch can
    // use barvy without a test.
    if (i >= ShadeCount()) {
        CanSelect = false;
    } else {
        barvy->ListBoxOdstiny->SetItemIndex(i);  // from code: the list's own click does not run
        CanSelect = true;
        const TOdstin& shade = barvy->Odstiny[static_cast<std::size_t>(i)];
        LabelOdstin->setText(Utf8ToQString(shade.jmeno));
        LabelVejir->setText(Utf8ToQString(shade.vejir_popis));
        ShowShadeValues(i);
    }
    // Refused or not: a refused cell hands over the shade that was selected already.
    HandOverListSelection();
}

// Hands over whatever the list has selected, even if the double-click fell on an empty cell, and
// does so before the window closes.
void TTPaleta::DrawGrid1DblClick(TDrawGrid*)
{
    HandOverListSelection();
    close();
}

// Calls the list's click handler as a user's click would, since setting the index from code does
// not. Does nothing without a catalogue form or a handler.
void TTPaleta::HandOverListSelection()
{
    if (barvy && barvy->ListBoxOdstiny->OnClick) barvy->ListBoxOdstiny->OnClick(barvy->ListBoxOdstiny);
}

void TTPaleta::PaintBox1Paint(TPaintBox*, QPainter& Painter)
{
    PaintStrip(Painter, FormPicture(QStringLiteral("catalogue.Image5")), width());
}

void TTPaleta::PaintBox2Paint(TPaintBox*, QPainter& Painter)
{
    const QImage strip = FormPicture(QStringLiteral("catalogue.Image6"));
    // The height is capped at the picture's own, because QImage::copy fills any area outside the
    // picture with zero pixels.
    PaintStrip(Painter, strip.copy(0, 0, strip.width(), std::min(strip.height(), 20)), width());
}

void TTPaleta::Shape7MouseDown(TShape*)
{
    const std::optional<TColor> picked = ExecuteColorDialog(ColorDialog1Color, this, TColorDialogForm::Basic);
    // A cancelled dialog changes neither the labels, the remembered colour nor the layer.
    if (!picked) return;
    ColorDialog1Color = *picked;
    const TShownValues shown = ColourValues(*picked);
    Shape7->SetBrushColor(shown.Fill);
    ShapeNahled->SetBrushColor(shown.Fill);
    // The shade shown before may have left the cross hatch on the preview.
    ShapeNahled->SetBrushStyle(TBrushStyle::bsSolid);
    LabelR->setText(Utf8ToQString(shown.R));
    LabelG->setText(Utf8ToQString(shown.G));
    LabelB->setText(Utf8ToQString(shown.B));
    // The main window's selected layer, read now: the dialog may have been open for a while.
    GiveFreeColour(MainWindowHost(), *picked);
}
