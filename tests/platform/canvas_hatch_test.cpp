#include "platform/qt/canvas_hatch.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

// The diagonal cross keeps to the window's pixel grid wherever the rectangle lies, and leaves
// what lies below between its lines.
TEST(CanvasHatchTest, TheDiagonalCrossFollowsTheWindowAndLeavesTheBackground)
{
    struct Case {
        QPoint offset;  // where the painter's origin lies in the picture
        QRect rect;     // left, top, right, bottom (excluded)
    } cases[] = {
        {{0, 0}, QRect(QPoint(5, 2), QPoint(59, 28))},
        {{0, 0}, QRect(QPoint(4, 3), QPoint(7, 6))},
        {{3, 5}, QRect(QPoint(5, 2), QPoint(59, 28))},
    };
    const QColor pen(102, 102, 102), hatch(255, 0, 0), below(235, 250, 254);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset.x());
        QImage image(80, 40, QImage::Format_RGB32);
        image.fill(below);
        QPainter painter(&image);
        painter.translate(c.offset);
        const int x1 = c.rect.left(), y1 = c.rect.top(), x2 = c.rect.right(), y2 = c.rect.bottom();
        CanvasHatchedRectangle(painter, x1, y1, x2, y2, pen, hatch);
        painter.end();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int px = x - c.offset.x(), py = y - c.offset.y();  // painter coordinates
                const bool inside = px >= x1 && px < x2 && py >= y1 && py < y2;
                const bool edge = inside && (px == x1 || px == x2 - 1 || py == y1 || py == y2 - 1);
                const QColor expected = !inside ? below : edge ? pen : DiagCrossHatchAt(x, y) ? hatch : below;
                ASSERT_EQ(image.pixelColor(x, y), expected) << x << "," << y;
            }
    }
}

// The platform's diagonal-cross pattern: both diagonals of every 8 x 8 cell.
TEST(CanvasHatchTest, ThePatternHasBothDiagonalsOfEachCell)
{
    const char* rows[] = {"X......X", ".X....X.", "..X..X..", "...XX...", "...XX...", "..X..X..", ".X....X.", "X......X"};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(DiagCrossHatchAt(x, y), rows[y % 8][x % 8] == 'X') << x << "," << y;
}
