#include "catalogue/windows/palette_form.h"

#include <QResizeEvent>

#include "catalogue/palette_grid.h"
#include "catalogue/windows/catalogue_form.h"
#include "catalogue/windows/main_window_host.h"
#include "catalogue/windows/palette_drawing.h"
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

constexpr TColor WindowColour = 0x97CBFF;
constexpr TColor InfoColour = 0xFDF7DF;
constexpr TColor HintColour = 0xE1CFBB;
constexpr TColor GridColour = 0xF0E7DD;
constexpr TColor FrameColour = 0xA77A49;

void FillWith(QWidget* widget, TColor colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

// It stays on top of the other windows and can be resized; closing it hides it.
TTPaleta::TTPaleta(TCatalogue& Catalogue, Tbarvy& CatalogueWindow, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), catalogue_(Catalogue), catalogueWindow_(CatalogueWindow)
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

// The catalogue window's list holds a row for every shade record.
int TTPaleta::ShadeCount() const { return static_cast<int>(catalogue_.Odstiny.size()); }

void TTPaleta::UpdateGrid()
{
    const int cols = PaletteColumns(DrawGrid1->width(), CellWidth);
    DrawGrid1->SetColCount(cols);
    DrawGrid1->SetRowCount(PaletteRows(ShadeCount(), cols));
    if (catalogueWindow_.SelectedShade() >= 0) SyncSelection();
    DrawGrid1->viewport()->update();
}

void TTPaleta::SyncSelection()
{
    if (ShadeCount() > 0 && catalogueWindow_.SelectedShade() < 0) catalogueWindow_.SelectShade(0);  // not handed over
    const int i = catalogueWindow_.SelectedShade();
    if (i < 0 || i >= ShadeCount()) return;
    const TOdstin& shade = catalogue_.Odstiny[static_cast<std::size_t>(i)];
    LabelVejir->setText(Utf8ToQString(shade.vejir_popis));
    LabelOdstin->setText(Utf8ToQString(shade.jmeno));
    const int cols = DrawGrid1->ColCount();
    DrawGrid1->SetRowCount((ShadeCount() - 1) / cols + 1);
    const TGridCoord cell = PaletteCellOf(i, cols);
    DrawGrid1->SetSelection(cell.Col, cell.Row);
    DrawGrid1->viewport()->update();
}

void TTPaleta::ShowShadeValues(int Index)
{
    if (Index < 0 || Index >= ShadeCount()) return;
    const TShownValues shown = ShadeValues(catalogue_.Odstiny[static_cast<std::size_t>(Index)]);
    LabelR->setText(Utf8ToQString(shown.R));
    LabelG->setText(Utf8ToQString(shown.G));
    LabelB->setText(Utf8ToQString(shown.B));
    ShapeNahled->SetBrushColor(shown.Fill);
    ShapeNahled->SetBrushStyle(shown.Hatched ? TBrushStyle::bsDiagCross : TBrushStyle::bsSolid);
}

void TTPaleta::ShowOnTop()
{
    show();
    raise();
    activateWindow();
}

void TTPaleta::ShowWithShadeValues(int Index)
{
    SyncSelection();
    PanelInfo->show();
    ShowShadeValues(Index);
    ShowOnTop();
    UpdateGrid();
}

void TTPaleta::ShowWithoutShadeValues()
{
    SyncSelection();
    PanelInfo->hide();
    ShowOnTop();
}

void TTPaleta::DrawGrid1DrawCell(TDrawGrid* Sender, QPainter& Painter, int Col, int Row, const QRect& Rect,
                                 TGridDrawState State)
{
    const int i = PaletteShadeIndex(Col, Row, Sender->ColCount());
    // The list may be growing under a load: every index past what it holds now is an empty cell.
    const TCellLook look = i < ShadeCount() ? PaletteCellLook(catalogue_.Odstiny, i) : TCellLook{};
    DrawPaletteCell(Painter, Rect, Col, Row, look, State.Focused, GridColour);
}

void TTPaleta::DrawGrid1SelectCell(TDrawGrid* Sender, int Col, int Row, bool& CanSelect)
{
    const int i = PaletteShadeIndex(Col, Row, Sender->ColCount());
    if (i >= ShadeCount()) {
        CanSelect = false;
    } else {
        catalogueWindow_.SelectShade(i);  // from code: the list's own click does not run
        CanSelect = true;
        const TOdstin& shade = catalogue_.Odstiny[static_cast<std::size_t>(i)];
        LabelOdstin->setText(Utf8ToQString(shade.jmeno));
        LabelVejir->setText(Utf8ToQString(shade.vejir_popis));
        ShowShadeValues(i);
    }
    // Refused or not: a refused cell hands over the shade that was selected already.
    catalogueWindow_.HandOverSelectedShade();
}

void TTPaleta::DrawGrid1DblClick(TDrawGrid*)
{
    catalogueWindow_.HandOverSelectedShade();
    close();
}

void TTPaleta::PaintBox1Paint(TPaintBox*, QPainter& Painter)
{
    PaintStrip(Painter, FormPicture(QStringLiteral("catalogue.Image5")), width());
}

void TTPaleta::PaintBox2Paint(TPaintBox*, QPainter& Painter)
{
    const QImage strip = FormPicture(QStringLiteral("catalogue.Image6"));
    PaintStrip(Painter, strip.copy(0, 0, strip.width(), std::min(strip.height(), 20)), width());
}

void TTPaleta::Shape7MouseDown(TShape*)
{
    const std::optional<TColor> picked = ExecuteColorDialog(ColorDialog1Color, this, TColorDialogForm::Basic);
    if (!picked) return;
    ColorDialog1Color = *picked;
    const TShownValues shown = ColourValues(*picked);
    Shape7->SetBrushColor(shown.Fill);
    ShapeNahled->SetBrushColor(shown.Fill);
    ShapeNahled->SetBrushStyle(TBrushStyle::bsSolid);
    LabelR->setText(Utf8ToQString(shown.R));
    LabelG->setText(Utf8ToQString(shown.G));
    LabelB->setText(Utf8ToQString(shown.B));
    // The main window's selected layer, read now: the dialog may have been open for a while.
    MainWindowHost().GiveFreeColour(*picked);
}
