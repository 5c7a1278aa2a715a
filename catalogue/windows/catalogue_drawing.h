#pragma once
// The rows of the catalogue window's three owner-drawn lists: fan decks with their type badge
// and the mark of an own fan deck, shades with their swatch (a red cross-hatch for a shade
// without colour values) in the fan-deck view and with their fan deck's label in the result
// view, and paint kinds. Positions are relative to the row's left and top; rectangles leave out
// their right and bottom edge, as the original canvas drew them.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>

#include "catalogue/catalogue_records.h"
#include "platform/color.h"

inline constexpr TColor CatalogueSelectedRowColor = 0xB08453;  // both lists
inline constexpr TColor PaintKindSelectedRowColor = 0xCC9933;
inline constexpr TColor SwatchFrameColor = 0xDAD2CA;
inline constexpr TColor SwatchFrameSelectedColor = 0xA47F56;
inline constexpr TColor SwatchOutlineColor = 0x666666;
inline constexpr TColor CatalogueMarkColor = 0x0000FF;  // the hatch of a shade without colour, the own mark
inline constexpr TColor FanDeckLabelColor = 0xBC9467;
inline constexpr TColor FanDeckListColor = 0xFDF7DF;
inline constexpr TColor ShadeListColor = 0xFEFAEB;
inline constexpr TColor CatalogueTextColor = 0x45321F;
inline constexpr TColor PaintKindListColor = 0xFFF2E6;
inline constexpr TColor NoticePanelColor = 0xE1CFBB;

inline constexpr int FanDeckRowHeight = 20;
inline constexpr int PaintKindRowHeight = 16;
// The shade rows: the fan-deck view (0) and the result view of the searches (1).
constexpr int ShadeRowHeight(std::uint8_t ViewMode) { return ViewMode == 1 ? 40 : 31; }

// What the list gives a row besides its text and its record.
struct TCatalogueRowLook {
    bool Selected = false;
    QColor Background;         // the list's colour
    QColor TextColor;          // the list's font colour
    QColor SelectedTextColor;  // the platform's highlight text colour
};

// The fan-deck type badges: alkyd, alkyd selected, dispersion, dispersion selected (38 x 15).
using TFanDeckBadges = std::array<QImage, 4>;
const TFanDeckBadges& FanDeckBadges();

// The painter's font is the list's. Vejir and Odstin are null when the row has no record: only
// the background and the text are drawn then.
void DrawFanDeckRow(QPainter& painter, const QRect& Rect, const QString& Text, const TVejir* Vejir,
                    const TCatalogueRowLook& Look, const TFanDeckBadges& Badges);
void DrawShadeRow(QPainter& painter, const QRect& Rect, const QString& Text, const TOdstin* Odstin,
                  std::uint8_t ViewMode, const TCatalogueRowLook& Look);
void DrawPaintKindRow(QPainter& painter, const QRect& Rect, const QString& Text, const TCatalogueRowLook& Look);
