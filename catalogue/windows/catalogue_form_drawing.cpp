// The catalogue window's drawing: the rows of its three owner-drawn lists and the painters of
// its header strips and panels. The handlers only draw; each reads a record only when the row
// has one.
#include "catalogue/windows/catalogue_drawing.h"
#include "catalogue/windows/catalogue_form.h"
#include "forms/pictures.h"
#include "platform/canvas.h"
#include "platform/layout.h"
#include "platform/qt_color.h"

namespace {

// Gives the record behind a row, or null when there is none: with three records, index 2 gives the
// last one, while -1 and 3 give null. A row without a record is then still drawn with its text.
// The pointer goes into the vector, so use it only until the vector changes.
template <class Record>
const Record* RecordAt(const std::vector<Record>& Records, int Index)
{
    return Index >= 0 && static_cast<std::size_t>(Index) < Records.size() ? &Records[static_cast<std::size_t>(Index)]
                                                                         : nullptr;
}

// Both text colours come from the control's own palette at the time of painting, so a palette
// change shows at the next repaint. The background is passed separately because it is the list's
// own Color.
TCatalogueRowLook LookOf(const QWidget& Control, const QColor& Background, bool Selected)
{
    TCatalogueRowLook look;
    look.Selected = Selected;
    look.Background = Background;
    look.TextColor = Control.palette().color(QPalette::Text);
    look.SelectedTextColor = Control.palette().color(QPalette::HighlightedText);
    return look;
}

}  // namespace

// Called once from the constructor, after the widgets exist and the window has its size; the
// anchoring at the end depends on that size.
void Tbarvy::SetUpDrawing()
{
    AssignFormPictures(this, QStringLiteral("catalogue"));
    ListBoxFirmy->SetItemHeight(FanDeckRowHeight);
    ListBoxFirmy->SetColor(ToQColor(FanDeckListColor));
    // Starts with the 31-pixel rows of the fan-deck view. DrawShadeRow lays out its result view
    // for 40-pixel rows, so the item height and the session's ViewMode have to change together.
    ListBoxOdstiny->SetItemHeight(ShadeRowHeight(0));
    ListBoxOdstiny->SetColor(ToQColor(ShadeListColor));
    for (TListBox* list : {ListBoxFirmy, ListBoxOdstiny}) {
        // palette() gives read-only access, so a copy is changed and set back. LookOf later reads
        // this Text colour for the rows that are not selected.
        QPalette pal = list->palette();
        pal.setColor(QPalette::Text, ToQColor(CatalogueTextColor));
        list->setPalette(pal);
    }
    ComboBoxDruhBarvy->SetItemHeight(PaintKindRowHeight);
    ComboBoxDruhBarvy->SetColor(ToQColor(PaintKindListColor));

    // The drawing callbacks hold a plain pointer to the window, which is sound because the
    // controls are its children and do not outlive it.
    ListBoxFirmy->OnDrawItem = [this](TListBox* c, QPainter& p, int i, const QRect& r, bool s) {
        ListBoxFirmyDrawItem(c, p, i, r, s);
    };
    ListBoxOdstiny->OnDrawItem = [this](TListBox* c, QPainter& p, int i, const QRect& r, bool s) {
        ListBoxOdstinyDrawItem(c, p, i, r, s);
    };
    ComboBoxDruhBarvy->OnDrawItem = [this](TComboBox* c, QPainter& p, int i, const QRect& r, bool s) {
        ComboBoxDruhBarvyDrawItem(c, p, i, r, s);
    };
    PaintBox1->OnPaint = [this](TPaintBox* s, QPainter& p) { PaintBox1Paint(s, p); };
    PaintBox2->OnPaint = [this](TPaintBox* s, QPainter& p) { PaintBox2Paint(s, p); };
    PaintBox3->OnPaint = [this](TPaintBox* s, QPainter& p) { PaintBox3Paint(s, p); };
    PaintBox4->OnPaint = [this](TPaintBox* s, QPainter& p) { PaintBox4Paint(s, p); };
    PaintBox5->OnPaint = [this](TPaintBox* s, QPainter& p) { PaintBox5Paint(s, p); };
    PaintBox6->OnPaint = [this](TPaintBox* s, QPainter& p) { PaintBox6Paint(s, p); };

    // The top header strip keeps its width; the other strips, the panels' boxes and the
    // paint-kind list follow the window's.
    for (QWidget* box : std::initializer_list<QWidget*>{PaintBox2, PaintBox3, PaintBox4, PaintBox5, PaintBox6})
        StretchToRight(box);
    // The second argument is the gap now at the right of the box. QRect's right() is the last
    // pixel inside, hence the extra 1: in a window 216 wide, a box whose right() is 211 leaves 216
    // - 211 - 1 = 4.
    StretchToRight(ComboBoxDruhBarvy, width() - ComboBoxDruhBarvy->geometry().right() - 1);
}

void Tbarvy::ListBoxFirmyDrawItem(TListBox* Control, QPainter& painter, int Index, const QRect& Rect, bool Selected)
{
    DrawFanDeckRow(painter, Rect, Control->Item(Index), RecordAt(catalogue_.Vejire, Index),
                   LookOf(*Control, Control->Color(), Selected), FanDeckBadges());
}

void Tbarvy::ListBoxOdstinyDrawItem(TListBox* Control, QPainter& painter, int Index, const QRect& Rect, bool Selected)
{
    // The view mode is read at each paint, so a repaint after a change of view uses the new layout
    // without further notice.
    DrawShadeRow(painter, Rect, Control->Item(Index), RecordAt(catalogue_.Odstiny, Index), catalogue_.ViewMode,
                 LookOf(*Control, Control->Color(), Selected));
}

void Tbarvy::ComboBoxDruhBarvyDrawItem(TComboBox* Control, QPainter& painter, int Index, const QRect& Rect,
                                       bool Selected)
{
    // Paint kinds need no record: the text of the combo box item is all that is drawn.
    DrawPaintKindRow(painter, Rect, Control->itemText(Index), LookOf(*Control, Control->Color(), Selected));
}

int Tbarvy::PaintStripOf(QLabel* Strip, QPainter& painter)
{
    // The label serves as the source of the picture, while the width passed is the whole window's,
    // so the strip is not limited to the label's size.
    return PaintStrip(painter, Strip->pixmap().toImage(), width());
}

// The first four boxes share Image5, so a new picture there changes them all; the last two have a
// label each.
int Tbarvy::PaintBox1Paint(TPaintBox*, QPainter& painter) { return PaintStripOf(Image5, painter); }
int Tbarvy::PaintBox2Paint(TPaintBox*, QPainter& painter) { return PaintStripOf(Image5, painter); }
int Tbarvy::PaintBox3Paint(TPaintBox*, QPainter& painter) { return PaintStripOf(Image5, painter); }
int Tbarvy::PaintBox4Paint(TPaintBox*, QPainter& painter) { return PaintStripOf(Image5, painter); }
int Tbarvy::PaintBox5Paint(TPaintBox*, QPainter& painter) { return PaintStripOf(Image6, painter); }
int Tbarvy::PaintBox6Paint(TPaintBox*, QPainter& painter) { return PaintStripOf(Image7, painter); }
