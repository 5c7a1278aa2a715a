// The catalogue window's own drawing: its lists' rows from their records, the strip painters,
// and its bands when the window is widened.
#include <QApplication>
#include <QLabel>

#include "catalogue/windows/catalogue_drawing.h"
#include "catalogue/windows/catalogue_fixture.h"
#include "platform/qt_color.h"

using namespace catalogue_test;

// Calls each painter method directly with a canvas larger than the window, so the test sees how
// far it paints in both directions. The first column must come from the strip's column 0, and so
// must the window's last one.
TEST_F(CatalogueFormTest, TheStripPaintersStretchTheirStripsFirstColumnAcrossTheWindow)
{
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    using Painter = int (Tbarvy::*)(TPaintBox*, QPainter&);
    // Pointers to members let one loop run all six painters. The rows value serves twice: as the
    // height the strip's picture must have and as the count the painter must return.
    struct Case {
        TPaintBox* Tbarvy::*box;
        QLabel* Tbarvy::*strip;
        int rows;
        Painter paint;
    } cases[] = {
        {&Tbarvy::PaintBox1, &Tbarvy::Image5, 24, &Tbarvy::PaintBox1Paint},
        {&Tbarvy::PaintBox2, &Tbarvy::Image5, 24, &Tbarvy::PaintBox2Paint},
        {&Tbarvy::PaintBox3, &Tbarvy::Image5, 24, &Tbarvy::PaintBox3Paint},
        {&Tbarvy::PaintBox4, &Tbarvy::Image5, 24, &Tbarvy::PaintBox4Paint},
        {&Tbarvy::PaintBox5, &Tbarvy::Image6, 40, &Tbarvy::PaintBox5Paint},
        {&Tbarvy::PaintBox6, &Tbarvy::Image7, 62, &Tbarvy::PaintBox6Paint},
    };
    // Box 1 itself stays 216 wide in a wider window, as the next test checks, yet at 301 its
    // painter must still reach column 300. The extent therefore follows the window's width, not
    // the box's.
    for (int width : {216, 301}) {
        form->resize(width, form->height());
        for (const Case& c : cases) {
            TPaintBox* box = form.get()->*c.box;
            SCOPED_TRACE(box->objectName().toStdString() + " at " + std::to_string(width));
            const QImage strip = (form.get()->*c.strip)->pixmap().toImage();
            // The row loop below reads the strip up to this height, so a mismatch ends the whole
            // test here instead of reading past the picture.
            ASSERT_EQ(strip.height(), c.rows);
            // A box taller than its strip: the rows below the strip stay unpainted.
            QImage canvas(width + 10, c.rows + 8, QImage::Format_RGB32);
            // Magenta marks the pixels no painter touched. With width 216 and 24 rows the canvas
            // is 226 x 32, so column 216 and row 24 must still be magenta afterwards.
            canvas.fill(Qt::magenta);
            QPainter painter(&canvas);
            EXPECT_EQ(((*form).*c.paint)(box, painter), c.rows);
            painter.end();
            for (int row = 0; row < c.rows; ++row) {
                EXPECT_EQ(canvas.pixelColor(0, row), strip.pixelColor(0, row)) << row;
                EXPECT_EQ(canvas.pixelColor(width - 1, row), strip.pixelColor(0, row)) << row;
                EXPECT_EQ(canvas.pixelColor(width, row), QColor(Qt::magenta)) << row;
            }
            EXPECT_EQ(canvas.pixelColor(0, c.rows), QColor(Qt::magenta));
        }
    }
}

// Resizes the real window and reads the geometry its children end up with, without looking at any
// pixels.
TEST_F(CatalogueFormTest, AWiderWindowWidensItsBandsButTheTopHeaderStrip)
{
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    // Going back to 216 catches a band that grows but does not shrink again, and leaves the window
    // at the size the height check after the loop relies on.
    for (int width : {216, 340, 216}) {
        SCOPED_TRACE(width);
        form->resize(width, 506);
        // Lets posted layout work run before the geometry is read.
        QApplication::processEvents();
        EXPECT_EQ(form->PaintBox1->width(), 216);
        for (QWidget* box : std::initializer_list<QWidget*>{form->PaintBox2, form->PaintBox3, form->PaintBox4,
                                                            form->PaintBox5, form->PaintBox6}) {
            EXPECT_EQ(box->x(), 0) << box->objectName().toStdString();
            EXPECT_EQ(box->width(), width) << box->objectName().toStdString();
        }
        // The left edge stays at 24 and 17 pixels stay free on the right: at 216 the box is 175
        // wide and ends at 199, at 340 it is 299 wide and ends at 323.
        EXPECT_EQ(form->ComboBoxDruhBarvy->geometry(), QRect(24, 8, width - 41, 22));
        EXPECT_EQ(form->ListBoxOdstiny->width(), width);
        // The strip's own label keeps its size; only the box painted from it, PaintBox5, widens.
        EXPECT_EQ(form->Image6->geometry(), QRect(16, 0, 2, 40));
    }
    // At the opening size the shade list takes what the other bands leave.
    EXPECT_EQ(form->ListBoxOdstiny->height(), 188);
}

// A notice longer than the band is 20 pixels high wraps into as many lines as it needs, each
// shown whole; the shade list gives up the room.
TEST_F(CatalogueFormTest, TheShadesNoticeIsShownWholeHoweverLong)
{
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    form->resize(216, 506);
    QLabel* notice = form->OdstinPoznamky;
    // The texts run from empty to one far too long for a single line of a 216 pixel window, all
    // set on the same label so that each starts from the layout of the one before.
    const QString texts[] = {"", "Jen v silikonové barvě", "Namíchá prodejce podle dodaného vzorku",
                             "Namíchá prodejce podle dodaného vzorku; odstín se může od vzorníku lišit podle "
                             "podkladu, savosti omítky a počtu nátěrů"};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        notice->setText(text);
        QApplication::processEvents();
        const QRect room = notice->contentsRect();
        // The rectangle returned can be larger than the one passed in when the wrapped text does
        // not fit, which is what makes the containment check below fail for a clipped notice.
        const QRect needed = notice->fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, text);
        EXPECT_TRUE(room.contains(needed)) << needed.width() << " x " << needed.height() << " in " << room.width()
                                           << " x " << room.height();
        EXPECT_GE(notice->height(), 20);
        // The two heights always add up to 208: a notice grown to 50 would leave the list 158.
        EXPECT_EQ(form->ListBoxOdstiny->height() + notice->height(), 188 + 20);
    }
    // Clearing the text must give the room back, so the growth is not permanent.
    notice->setText(QString());
    QApplication::processEvents();
    EXPECT_EQ(notice->height(), 20);
}

// While a load grows a list row by row, or after its records went, the list may still show rows
// that have no record: such a row is drawn with its text only.
TEST_F(CatalogueFormTest, RowsWithoutARecordAreDrawnWithoutReadingOne)
{
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    // Fills the shade list, so that there are rows left over once the records are cleared.
    ClickFanDeck(0);
    ASSERT_GT(form->ListBoxOdstiny->Count(), 0);
    ASSERT_GT(form->ListBoxFirmy->Count(), 0);
    // Only the records go; the list boxes keep their rows, so row 0 now has an index past the end
    // of its vector.
    catalogue->Odstiny.clear();
    catalogue->Vejire.clear();
    // Each case pairs the window's draw handler with a direct call of the drawing function given a
    // null record. Equal images show that the handler passed no record on.
    struct Case {
        TListBox* list;
        std::function<void(QPainter&, const QRect&)> handler, expected;
    } cases[] = {
        {form->ListBoxOdstiny,
         [&](QPainter& p, const QRect& r) { form->ListBoxOdstinyDrawItem(form->ListBoxOdstiny, p, 0, r, false); },
         [&](QPainter& p, const QRect& r) {
             DrawShadeRow(p, r, form->ListBoxOdstiny->Item(0), nullptr, 0,
                          {false, ToQColor(ShadeListColor), ToQColor(CatalogueTextColor),
                           form->ListBoxOdstiny->palette().color(QPalette::HighlightedText)});
         }},
        {form->ListBoxFirmy,
         [&](QPainter& p, const QRect& r) { form->ListBoxFirmyDrawItem(form->ListBoxFirmy, p, 0, r, false); },
         [&](QPainter& p, const QRect& r) {
             DrawFanDeckRow(p, r, form->ListBoxFirmy->Item(0), nullptr,
                            {false, ToQColor(FanDeckListColor), ToQColor(CatalogueTextColor),
                             form->ListBoxFirmy->palette().color(QPalette::HighlightedText)},
                            FanDeckBadges());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list->objectName().toStdString());
        // Both sides are drawn at the same size and with the list's own font, so a difference can
        // only come from the drawing itself.
        auto draw = [&](const std::function<void(QPainter&, const QRect&)>& how) {
            QImage image(216, c.list->ItemHeight(), QImage::Format_RGB32);
            QPainter painter(&image);
            painter.setFont(c.list->font());
            how(painter, image.rect());
            return image;
        };
        EXPECT_EQ(draw(c.handler), draw(c.expected));
        // Nothing is compared here: the paint only has to get through the rows without their
        // records.
        c.list->grab();  // the list's own paint
    }
}

TEST_F(CatalogueFormTest, TheListsDrawTheirRowsAtTheirHeightsInTheirColours)
{
    BuildCatalogue();
    TModalScript noBox;
    CreateForm();
    // The position in AllFanDecks doubles as the row in the fan deck list. The click selects that
    // row and loads its shades.
    ClickFanDeck(static_cast<int>(AllFanDecks.indexOf("Vlastní zahrada")));
    EXPECT_EQ(form->ListBoxFirmy->ItemHeight(), 20);
    EXPECT_EQ(form->ListBoxOdstiny->ItemHeight(), 31);
    EXPECT_EQ(form->ComboBoxDruhBarvy->ItemHeight(), 16);
    const QImage shades = form->ListBoxOdstiny->viewport()->grab().toImage();
    // Row 0, "Na objednávku", has no colour values: its swatch is hatched over the list's colour.
    EXPECT_EQ(shades.pixelColor(5, 2), ToQColor(SwatchOutlineColor));
    EXPECT_EQ(shades.pixelColor(11, 3), ToQColor(CatalogueMarkColor));  // on a diagonal of the hatch
    EXPECT_EQ(shades.pixelColor(10, 3), ToQColor(ShadeListColor));
    // Row 1 covers y 31 to 61, so this is its last pixel line.
    EXPECT_EQ(shades.pixelColor(100, 31 + 30), ToQColor(ShadeListColor));  // row 1 at its height
    EXPECT_EQ(shades.pixelColor(4, 31 + 1), ToQColor(SwatchFrameColor));
    const QImage fanDecks = form->ListBoxFirmy->viewport()->grab().toImage();
    // The grab shows only the visible part, so the row is counted from the first one showing:
    // index 9 with top index 3 would be row 6, starting at y 120.
    const int own = static_cast<int>(AllFanDecks.indexOf("Vlastní zahrada")) - form->ListBoxFirmy->TopIndex();
    EXPECT_EQ(fanDecks.pixelColor(1, own * 20 + 1), ToQColor(CatalogueSelectedRowColor));
    EXPECT_EQ(fanDecks.pixelColor(45, own * 20 + 5), ToQColor(CatalogueMarkColor));
}
