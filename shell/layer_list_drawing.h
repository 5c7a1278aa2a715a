#pragma once
// One row of the main window's layer list: eye, padlock, name, the red cross of a sub-layer and
// the swatch of the layer's paint. Rows are 27 pixels high; the click areas of the list
// (main_form_layers.cpp) match the places drawn here.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include "model/layer.h"

inline constexpr int LayerRowHeight = 27;
inline constexpr TColor LayerListColor = 0xFDF7DF;
inline constexpr TColor LayerRowSelectedColor = 0xC9A985;

// The four row icons, 15 x 15: open eye, faded eye, coloured padlock, grey padlock.
struct TLayerRowIcons {
    QImage EyeShown, EyeHidden, Locked, Unlocked;
};
// The icons of the main window's image list, loaded once.
const TLayerRowIcons& LayerRowIcons();

struct TLayerRowLook {
    bool Selected = false;
    bool MaskView = false;            // the eye shows Selected in the mask view, else not Hidden
    QColor TextColor;                 // of a row that is not selected
    QColor SelectedTextColor;         // the platform's highlight text colour
};

// Draws row Index, showing Text as its name, into Rect.
void DrawLayerRow(QPainter& painter, const QRect& Rect, int Index, const QString& Text, const TLayer& Layer,
                  const TLayerRowLook& Look, const TLayerRowIcons& Icons);
