/*
 * Paints one list row per call into a painter the caller supplies, from the row's text, an
 * optional record and the look handed in. Each drawing function fills the whole row first, lays
 * the badge or swatch over it where it has one, and writes the text in the colour that goes with
 * the background. Selection changes the colours and the badge, not the positions. Only the badge
 * pictures are kept between calls.
 */
#include "catalogue/windows/catalogue_drawing.h"

#include "forms/pictures.h"
#include "platform/canvas_hatch.h"
#include "platform/canvas_shapes.h"
#include "platform/qt_color.h"
#include "platform/qt_text.h"

// Loaded on the first call and kept until the program ends. DrawFanDeckRow computes an index into
// this array, so the order of the four pictures must stay as it is.
const TFanDeckBadges& FanDeckBadges()
{
    static const TFanDeckBadges badges{
        FormPicture(QStringLiteral("catalogue.ImageList1.0")), FormPicture(QStringLiteral("catalogue.ImageList1.1")),
        FormPicture(QStringLiteral("catalogue.ImageList1.2")), FormPicture(QStringLiteral("catalogue.ImageList1.3"))};
    return badges;
}

namespace {

QColor RowBackground(const TCatalogueRowLook& Look, TColor Selected)
{
    return Look.Selected ? ToQColor(Selected) : Look.Background;
}

QColor RowText(const TCatalogueRowLook& Look) { return Look.Selected ? Look.SelectedTextColor : Look.TextColor; }

// A text written from x that is longer than the row ends in an ellipsis rather than in a letter
// cut in half at the row's edge.
QString FittedText(const QPainter& painter, const QRect& Rect, int x, const QString& Text)
{
    // x is a painter coordinate, not an offset within the row, and 2 pixels stay free at the
    // right: a row starting at 0 with width 200 and x 52 leaves 146. The painter's current font
    // does the measuring, so it must be set before the call.
    return painter.fontMetrics().elidedText(Text, Qt::ElideRight, Rect.left() + Rect.width() - x - 2);
}

}  // namespace

void DrawFanDeckRow(QPainter& painter, const QRect& Rect, const QString& Text, const TVejir* Vejir,
                    const TCatalogueRowLook& Look, const TFanDeckBadges& Badges)
{
    const int L = Rect.left(), T = Rect.top();
    const QColor background = RowBackground(Look, CatalogueSelectedRowColor);
    painter.fillRect(Rect, background);
    if (Vejir) {
        // The fan-deck type picks the pair and the selection the picture within it: a selected row
        // that is not alkyd gives 2 + 1 = 3.
        const int badge = (Vejir->alkyd ? 0 : 2) + (Look.Selected ? 1 : 0);
        painter.drawImage(QPoint(L + 5, T + 3), Badges[static_cast<std::size_t>(badge)]);
        if (Vejir->vlastni) {
            const QColor red = ToQColor(CatalogueMarkColor);
            // Two columns side by side make the mark two pixels wide: a long stroke with a short
            // one below it.
            for (int x : {L + 45, L + 46}) {
                CanvasLine(painter, {x, T + 5}, {x, T + 12}, red);
                CanvasLine(painter, {x, T + 14}, {x, T + 16}, red);
            }
        }
    }
    CanvasTextOut(painter, L + 52, T + 4, FittedText(painter, Rect, L + 52, Text), RowText(Look), background);
}

void DrawShadeRow(QPainter& painter, const QRect& Rect, const QString& Text, const TOdstin* Odstin,
                  std::uint8_t ViewMode, const TCatalogueRowLook& Look)
{
    const int L = Rect.left(), T = Rect.top();
    const int B = Rect.top() + Rect.height();  // the row's bottom, itself outside the row
    const bool result = ViewMode == 1;
    const QColor background = RowBackground(Look, CatalogueSelectedRowColor);
    painter.fillRect(Rect, background);
    const QColor frame = ToQColor(Look.Selected ? SwatchFrameSelectedColor : SwatchFrameColor);
    // In a result row of height 40 the frame ends at T + 38, in a fan-deck row of height 31 at T +
    // 30.
    CanvasRectangle(painter, L + 4, T + 1, L + 61, result ? B - 2 : T + 30, frame, background);
    if (Odstin) {
        // The swatch lies one pixel inside the frame on every side, so both bottoms have to change
        // together.
        const int bottom = result ? B - 3 : T + 29;
        const QColor outline = ToQColor(SwatchOutlineColor);
        if (!Odstin->HasColour())
            CanvasHatchedRectangle(painter, L + 5, T + 2, L + 60, bottom, outline, ToQColor(CatalogueMarkColor));
        else
            CanvasRectangle(painter, L + 5, T + 2, L + 60, bottom, outline, ToQColor(ShadeSwatchColor(*Odstin)));
    }
    if (!result) {
        CanvasTextOut(painter, L + 70, T + 8, FittedText(painter, Rect, L + 70, Text), RowText(Look), background);
        return;
    }
    // The caller's font is kept here because the result view changes it twice; line two derives
    // from it and the end puts it back for the next row.
    const QFont listFont = painter.font();
    QFont name = listFont;
    name.setBold(true);
    painter.setFont(name);
    CanvasTextOut(painter, L + 70, T + 6, FittedText(painter, Rect, L + 70, Text), RowText(Look), background);
    if (Odstin) {
        QFont label = listFont;
        label.setBold(false);
        // Qt reports a point size of -1 for a font sized in pixels, so the pixel size is reduced
        // instead. A list font of 8 points gives a label of 7; a size of 1 or less is left alone,
        // since it would drop to zero or below.
        if (listFont.pointSizeF() > 1)
            label.setPointSizeF(listFont.pointSizeF() - 1);
        else if (listFont.pixelSize() > 1)
            label.setPixelSize(listFont.pixelSize() - 1);
        painter.setFont(label);
        CanvasTextOut(painter, L + 80, T + 24, FittedText(painter, Rect, L + 80, Utf8ToQString(Odstin->vejir_popis)),
                      ToQColor(FanDeckLabelColor), background);
    }
    painter.setFont(listFont);
}

void DrawPaintKindRow(QPainter& painter, const QRect& Rect, const QString& Text, const TCatalogueRowLook& Look)
{
    const QColor background = RowBackground(Look, PaintKindSelectedRowColor);
    painter.fillRect(Rect, background);
    CanvasTextOut(painter, Rect.left() + 4, Rect.top() + 1, Text, RowText(Look), background);
}
