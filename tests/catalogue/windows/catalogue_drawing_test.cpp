// The rows of the catalogue window's lists, drawn into pictures and checked at the pixels where
// the parts of a row begin and end.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <functional>
#include <optional>

#include "catalogue/windows/catalogue_drawing.h"
#include "platform/canvas_hatch.h"
#include "platform/qt_color.h"
#include "platform/qt_text.h"

namespace {

// A row drawn at (L, T) of a larger picture, whose pixels outside the row stay magenta.
constexpr int L = 3, T = 7, RowWidth = 230;
const QColor Outside = Qt::magenta;
const QColor TextColour = ToQColor(CatalogueTextColor);
const QColor HighlightText = Qt::white;
const QColor ListColour = ToQColor(ShadeListColor);

QImage DrawRow(int height, const std::function<void(QPainter&, const QRect&)>& draw)
{
    QImage image(L + 240, T + height + 6, QImage::Format_RGB32);
    image.fill(Outside);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(8);
    painter.setFont(font);
    draw(painter, QRect(L, T, RowWidth, height));
    return image;
}

TCatalogueRowLook Look(bool selected, const QColor& background)
{
    return {selected, background, TextColour, HighlightText};
}

// The leftmost column of the row, from x0 on, in which rows y0 .. y1 hold a pixel other than `background`.
std::optional<int> FirstInkColumn(const QImage& image, int x0, int y0, int y1, const QColor& background)
{
    for (int x = x0; x < L + RowWidth; ++x)
        for (int y = y0; y <= y1; ++y)
            if (image.pixelColor(x, y) != background) return x;
    return std::nullopt;
}

int Distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Letters in `colour` lie in the area: a pixel much nearer to that colour than to the background
// (smoothed letters of a regular face may have no pixel of the colour itself).
bool HasInk(const QImage& image, const QRect& area, const QColor& colour, const QColor& background)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (4 * Distance(image.pixelColor(x, y), colour) < Distance(colour, background)) return true;
    return false;
}

// Text written at x (relative to the row) begins there: no ink from column `from` up to x, the
// first letter's ink within its side bearing after x.
void ExpectTextFrom(const QImage& image, int from, int x, int y0, int y1, const QColor& background)
{
    const int first = FirstInkColumn(image, L + from, y0, y1, background).value_or(-1000) - L;
    EXPECT_GE(first, x);
    EXPECT_LE(first, x + 2);
}

void ExpectNothingOutside(const QImage& image, int height)
{
    for (int x = 0; x < image.width(); ++x) {
        EXPECT_EQ(image.pixelColor(x, T - 1), Outside) << x;
        EXPECT_EQ(image.pixelColor(x, T + height), Outside) << x;
    }
}

}  // namespace

TEST(CatalogueDrawingTest, FanDeckRowsShowTheirBadgeTheOwnMarkAndTheirName)
{
    const TFanDeckBadges& badges = FanDeckBadges();
    for (const QImage& badge : badges) ASSERT_EQ(badge.size(), QSize(38, 15));
    struct Case {
        const char* what;
        std::optional<TVejir> vejir;
        bool selected;
        std::optional<int> badge;
    } cases[] = {
        {"an own alkyd fan deck, selected", TVejir{1, "Zima", true, true}, true, 1},
        {"an own alkyd fan deck", TVejir{1, "Zima", true, true}, false, 0},
        {"a dispersion fan deck, selected", TVejir{3, "Podzim", false, false}, true, 3},
        {"a dispersion fan deck", TVejir{3, "Podzim", false, false}, false, 2},
        {"a row without its record", std::nullopt, false, std::nullopt},
    };
    const QColor list = ToQColor(FanDeckListColor);
    const QColor red = ToQColor(CatalogueMarkColor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage row = DrawRow(FanDeckRowHeight, [&](QPainter& p, const QRect& r) {
            DrawFanDeckRow(p, r, QStringLiteral("Vějíř Žluťoučký"), c.vejir ? &*c.vejir : nullptr,
                           Look(c.selected, list), badges);
        });
        const QColor background = c.selected ? ToQColor(0xB08453) : list;
        ExpectNothingOutside(row, FanDeckRowHeight);
        EXPECT_EQ(row.pixelColor(L, T), background);
        EXPECT_EQ(row.pixelColor(L + 229, T + 19), background);
        // The badge at (5, 3), or the background where a row has no record.
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 38; ++x) {
                const QColor expected = c.badge ? badges[std::size_t(*c.badge)].pixelColor(x, y) : background;
                ASSERT_EQ(row.pixelColor(L + 5 + x, T + 3 + y), expected) << x << "," << y;
            }
        // The exclamation mark of an own fan deck: columns 45 and 46, bar 5..11, dot 14..15.
        const bool own = c.vejir && c.vejir->vlastni;
        for (int x : {L + 44, L + 45, L + 46, L + 47})
            for (int y = T; y < T + FanDeckRowHeight; ++y) {
                const int dy = y - T;
                const bool mark = own && (x == L + 45 || x == L + 46) && ((dy >= 5 && dy <= 11) || dy == 14 || dy == 15);
                EXPECT_EQ(row.pixelColor(x, y), mark ? red : background) << x - L << "," << dy;
            }
        // The name from (52, 4), on the row's background.
        ExpectTextFrom(row, 47, 52, T, T + 19, background);
        EXPECT_TRUE(HasInk(row, QRect(L + 52, T + 4, 120, 13), c.selected ? HighlightText : TextColour, background));
        EXPECT_EQ(row.pixelColor(L + 52, T + 3), background);
    }
}

TEST(CatalogueDrawingTest, ShadeRowsShowTheirSwatchInBothViewModes)
{
    const QColor red = ToQColor(CatalogueMarkColor);
    const QColor outline = ToQColor(SwatchOutlineColor);
    const TOdstin coloured{31, "Zelená", 20, 128, 40, "", 3, "[D] Podzim"};
    const TOdstin none{41, "Na objednávku", 300, 300, 300, "Namíchá prodejce", 4, "[D] Vlastní zahrada"};
    struct Case {
        const char* what;
        std::uint8_t viewMode;
        const TOdstin* odstin;
        bool selected;
    } cases[] = {
        {"a colour in the fan-deck view", 0, &coloured, false},
        {"a colour in the fan-deck view, selected", 0, &coloured, true},
        {"no colour values in the fan-deck view", 0, &none, false},
        {"no colour values in the result view", 1, &none, false},
        {"no colour values in the result view, selected", 1, &none, true},
        {"a colour in the result view, selected", 1, &coloured, true},
        {"a row without its record", 0, nullptr, false},
        {"a row without its record in the result view", 1, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int height = ShadeRowHeight(c.viewMode);
        const QImage row = DrawRow(height, [&](QPainter& p, const QRect& r) {
            DrawShadeRow(p, r, QStringLiteral("Odstín Šeříková"), c.odstin, c.viewMode, Look(c.selected, ListColour));
        });
        ExpectNothingOutside(row, height);
        const QColor background = c.selected ? ToQColor(0xB08453) : ListColour;
        const QColor frame = ToQColor(c.selected ? 0xA47F56 : 0xDAD2CA);
        const int B = T + height;
        const int frameBottom = c.viewMode == 0 ? T + 30 : B - 2;  // excluded
        const int swatchBottom = c.viewMode == 0 ? T + 29 : B - 3;
        EXPECT_EQ(row.pixelColor(L + 3, T + 1), background);
        // The frame, right and bottom edges excluded.
        EXPECT_EQ(row.pixelColor(L + 4, T + 1), frame);
        EXPECT_EQ(row.pixelColor(L + 60, T + 1), frame);
        EXPECT_EQ(row.pixelColor(L + 4, frameBottom - 1), frame);
        EXPECT_EQ(row.pixelColor(L + 60, frameBottom - 1), frame);
        EXPECT_EQ(row.pixelColor(L + 61, T + 1), background);
        EXPECT_EQ(row.pixelColor(L + 30, frameBottom), background);
        EXPECT_EQ(row.pixelColor(L + 30, T), background);
        if (!c.odstin) {
            // The frame's inside shows the row, and no swatch.
            EXPECT_EQ(row.pixelColor(L + 5, T + 2), background);
            EXPECT_EQ(row.pixelColor(L + 30, T + 15), background);
        } else {
            EXPECT_EQ(row.pixelColor(L + 5, T + 2), outline);
            EXPECT_EQ(row.pixelColor(L + 59, swatchBottom - 1), outline);
            EXPECT_EQ(row.pixelColor(L + 5, swatchBottom - 1), outline);
            EXPECT_EQ(row.pixelColor(L + 30, swatchBottom), frame);
            for (int y = T + 3; y < swatchBottom - 1; ++y)
                for (int x = L + 6; x < L + 59; ++x) {
                    const QColor expected = c.odstin->HasColour() ? QColor(20, 128, 40)
                                            : DiagCrossHatchAt(x, y) ? red
                                                                     : background;
                    ASSERT_EQ(row.pixelColor(x, y), expected) << x - L << "," << y - T;
                }
        }
        const QColor text = c.selected ? HighlightText : TextColour;
        const QColor label = ToQColor(FanDeckLabelColor);
        if (c.viewMode == 0) {
            ExpectTextFrom(row, 62, 70, T, B - 1, background);
            EXPECT_TRUE(HasInk(row, QRect(L + 70, T + 8, 120, 13), text, background));
            EXPECT_EQ(row.pixelColor(L + 70, T + 7), background);
        } else {
            // The name in bold from (70, 6), the fan deck's label from (80, 24) below it.
            ExpectTextFrom(row, 62, 70, T, T + 23, background);
            EXPECT_TRUE(HasInk(row, QRect(L + 70, T + 6, 150, 13), text, background));
            if (c.odstin) {
                ExpectTextFrom(row, 62, 80, T + 24, B - 1, background);
                EXPECT_TRUE(HasInk(row, QRect(L + 80, T + 24, 150, height - 24), label, background));
            } else {
                EXPECT_EQ(FirstInkColumn(row, L + 62, T + 24, B - 1, background), std::nullopt);
            }
        }
    }
}

// A text longer than its row (a fan deck's name, a shade's name in either view, the fan-deck
// label of the result view) ends in an ellipsis short of the row's edge; one that fits is
// written whole.
TEST(CatalogueDrawingTest, TextsLongerThanTheRowEndInAnEllipsis)
{
    const QString longText = QStringLiteral("[A] Můj vějíř – okna, dveře a dřevěné obklady na jižní straně");
    const TVejir vejir{7, "Vějíř", true, false};
    const TOdstin shortLabel{31, "Zelená", 20, 128, 40, "", 3, "[D] Podzim"};
    const TOdstin longLabel{31, "Zelená", 20, 128, 40, "", 3, QStringToUtf8(longText)};
    struct TCase {
        const char* what;
        int height;
        std::function<void(QPainter&, const QRect&)> draw;
        int top;  // the text's line
        QColor ink;
        bool elided;
    };
    const std::vector<TCase> cases = {
        {"a fan deck's name", 20,
         [&](QPainter& p, const QRect& r) { DrawFanDeckRow(p, r, longText, &vejir, Look(false, ListColour), FanDeckBadges()); },
         T + 4, TextColour, true},
        {"a shade's name", ShadeRowHeight(0),
         [&](QPainter& p, const QRect& r) { DrawShadeRow(p, r, longText, &shortLabel, 0, Look(false, ListColour)); },
         T + 8, TextColour, true},
        {"a shade's name in the result view", ShadeRowHeight(1),
         [&](QPainter& p, const QRect& r) { DrawShadeRow(p, r, longText, &shortLabel, 1, Look(false, ListColour)); },
         T + 6, TextColour, true},
        {"a short fan-deck label", ShadeRowHeight(1),
         [&](QPainter& p, const QRect& r) { DrawShadeRow(p, r, QStringLiteral("Zelená"), &shortLabel, 1, Look(false, ListColour)); },
         T + 24, ToQColor(FanDeckLabelColor), false},
        {"a long fan-deck label", ShadeRowHeight(1),
         [&](QPainter& p, const QRect& r) { DrawShadeRow(p, r, QStringLiteral("Zelená"), &longLabel, 1, Look(false, ListColour)); },
         T + 24, ToQColor(FanDeckLabelColor), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage row = DrawRow(c.height, c.draw);
        // The line's last ink: close to the edge when elided, and never in the last columns,
        // where a letter would be cut.
        int last = 0;
        for (int x = L + 62; x < L + RowWidth; ++x)
            if (HasInk(row, QRect(x, c.top, 1, 12), c.ink, ListColour)) last = x - L;
        EXPECT_LT(last, RowWidth - 2);
        if (c.elided) EXPECT_GT(last, RowWidth - 20);
        else EXPECT_LT(last, 150);
    }
}

// The bold name is wider than the same text in the list's own font.
TEST(CatalogueDrawingTest, TheResultViewWritesTheNameInBold)
{
    const TOdstin shade{31, "Zelená", 20, 128, 40, "", 3, "[D] Podzim"};
    auto nameWidth = [&](std::uint8_t viewMode) {
        const QImage row = DrawRow(ShadeRowHeight(viewMode), [&](QPainter& p, const QRect& r) {
            DrawShadeRow(p, r, QStringLiteral("MMMMMMMM"), &shade, viewMode, Look(false, ListColour));
        });
        int last = 0;
        for (int x = L + 62; x < row.width(); ++x)
            for (int y = T; y < T + 22; ++y)
                if (row.pixelColor(x, y) != ListColour && row.pixelColor(x, y) != Outside) last = x;
        return last;
    };
    EXPECT_GT(nameWidth(1), nameWidth(0));
}

TEST(CatalogueDrawingTest, PaintKindRowsShowTheirNameOnTheirBackground)
{
    const QColor combo = ToQColor(PaintKindListColor);
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        const QImage row = DrawRow(PaintKindRowHeight, [&](QPainter& p, const QRect& r) {
            DrawPaintKindRow(p, r, QStringLiteral("Fasádní"), Look(selected, combo));
        });
        const QColor background = selected ? ToQColor(0xCC9933) : combo;
        ExpectNothingOutside(row, PaintKindRowHeight);
        EXPECT_EQ(row.pixelColor(L, T), background);
        EXPECT_EQ(row.pixelColor(L + 229, T + 15), background);
        ExpectTextFrom(row, 0, 4, T, T + 15, background);
        EXPECT_TRUE(HasInk(row, QRect(L + 4, T + 1, 80, 13), selected ? HighlightText : TextColour, background));
        EXPECT_EQ(row.pixelColor(L + 10, T), background);
    }
}
