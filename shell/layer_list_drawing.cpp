/*
 * Paints one row of the layer list at fixed offsets from the row's top left corner. The background
 * comes first, then the icons, the text, the cross of a subordinate layer and the colour swatch,
 * so later parts lie over earlier ones. The caller passes the icons in; LayerRowIcons loads the
 * form's own set on its first call and keeps it.
 */
#include "shell/layer_list_drawing.h"

#include "forms/pictures.h"
#include "platform/qt/canvas_shapes.h"
#include "platform/qt/qt_color.h"

const TLayerRowIcons& LayerRowIcons()
{
    static const TLayerRowIcons icons{
        FormPicture(QStringLiteral("main.ImageList2.0")), FormPicture(QStringLiteral("main.ImageList2.1")),
        FormPicture(QStringLiteral("main.ImageList2.2")), FormPicture(QStringLiteral("main.ImageList2.3"))};
    return icons;
}

namespace {

const QColor kFrame = ToQColor(0x808080);

void DrawIconBox(QPainter& painter, const QImage& icon, int x)
{
    painter.drawImage(QPoint(x, 5), icon);
    // The first point is repeated to close the frame: x = 5 gives a box from 5 to 19 across and 5
    // to 18 down.
    CanvasPolyline(painter, {{x, 5}, {x + 14, 5}, {x + 14, 18}, {x, 18}, {x, 5}}, kFrame);
}

}  // namespace

void DrawLayerRow(QPainter& painter, const QRect& Rect, int Index, const QString& Text, const TLayer& Layer,
                  const TLayerRowLook& Look, const TLayerRowIcons& Icons)
{
    painter.save();
    painter.translate(Rect.topLeft());
    const QColor background = ToQColor(Look.Selected ? LayerRowSelectedColor : LayerListColor);
    painter.fillRect(0, 0, Rect.width(), Rect.height(), background);

    if (Index > 0) {
        // A layer both hidden and selected gets the shown eye in mask view and the hidden eye
        // otherwise.
        const bool eyeOn = Look.MaskView ? Layer.Selected : !Layer.Hidden;
        DrawIconBox(painter, eyeOn ? Icons.EyeShown : Icons.EyeHidden, 5);
    }
    DrawIconBox(painter, Layer.Locked ? Icons.Locked : Icons.Unlocked, 22);
    CanvasLine(painter, {22, 19}, {37, 19}, background);  // blanks the icon's bottom row

    // Row 0 has no swatch at 39 to 53, so its text can start further left.
    CanvasTextOut(painter, Index == 0 ? 45 : 55, 5, Text, Look.Selected ? Look.SelectedTextColor : Look.TextColor,
                  background);

    if (Layer.Subordinate) {
        // TColor keeps red in its lowest byte.
        const QColor red = ToQColor(0x0000FF);
        CanvasLine(painter, {3, 3}, {38, 19}, red, 3);
        CanvasLine(painter, {3, 19}, {38, 3}, red, 3);
    }
    if (Index > 0) {
        // A layer without a shade (-1) shows black.
        const QColor paint = Layer.PaintColor == -1 ? QColor(Qt::black) : ToQColor(Layer.PaintColor);
        CanvasRectangle(painter, 39, 5, 53, 19, kFrame, paint);
    }
    painter.restore();
}
