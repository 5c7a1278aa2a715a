// The palette window over a catalogue window and catalogue of the test's own: the grid fitted to
// the shade list, selecting and handing over, the free colour, and the openers.
#include <QApplication>
#include <QImage>

#include "catalogue/windows/catalogue_fixture.h"
#include "catalogue/windows/main_window_host.h"
#include "catalogue/windows/palette_form.h"
#include "forms/pictures.h"
#include "platform/draw_grid.h"
#include "platform/paint_box.h"
#include "platform/qt_color.h"
#include "platform/shape.h"

using namespace catalogue_test;

namespace {

// "Duha" with 27 shades (the third without colour values, the fourth without green), "Malý"
// with three and "Prázdný" with a paint kind but no shade, in one paint kind.
std::string PaletteCatalogue()
{
    std::string rows = test_files::UsableVersion + R"(
INSERT INTO Firma VALUES (1, 'Fasádní', 'l', 'd');
INSERT INTO Vejir VALUES (1, 'Duha', 'd', 0);
INSERT INTO Vejir VALUES (2, 'Malý', 'd', 0);
INSERT INTO Vejir VALUES (3, 'Prázdný', 'd', 0);
INSERT INTO Firma_in_vejir VALUES (1, 1);
INSERT INTO Firma_in_vejir VALUES (1, 2);
INSERT INTO Firma_in_vejir VALUES (1, 3);
INSERT INTO Odstin VALUES (201, 'Malá 1', 1, 2, 3, NULL);
INSERT INTO Odstin VALUES (202, 'Malá 2', 4, 5, 6, NULL);
INSERT INTO Odstin VALUES (203, 'Malá 3', 7, 8, 9, NULL);
INSERT INTO Odstin_in_vejir VALUES (201, 2, 1);
INSERT INTO Odstin_in_vejir VALUES (202, 2, 1);
INSERT INTO Odstin_in_vejir VALUES (203, 2, 1);
)";
    for (int i = 0; i < 27; ++i) {
        const int id = 101 + i;
        const std::string name = "'Duha " + std::to_string(10 + i) + "'";
        std::string r = std::to_string(9 * i), g = std::to_string(250 - 9 * i), b = "100";
        if (i == 2) r = g = b = "NULL";
        if (i == 3) g = "NULL";
        rows += "INSERT INTO Odstin VALUES (" + std::to_string(id) + ", " + name + ", " + r + ", " + g + ", " + b +
                ", NULL);\nINSERT INTO Odstin_in_vejir VALUES (" + std::to_string(id) + ", 1, 1);\n";
    }
    return rows;
}

// The main window as these windows see it: a project of three layers, and what it was asked to
// store.
class TFakeHost : public TMainWindowHost {
public:
    TFakeHost() { project.Layers.resize(3); }
    const TProject& Project() const override { return project; }
    void SetLayerShade(int, const TLayerShade&) override { ++shadeStores; }
    void SetLayerQuantity(int, std::int32_t) override { ++quantityStores; }
    bool GiveFreeColour(TColor Colour) override
    {
        freeColours.push_back(Colour);
        return true;
    }
    int ShowMessageDialog(const QString&, const QString&, TMsgDlgType, unsigned, int, int, QWidget*) override { return 0; }

    TProject project;
    int shadeStores = 0;
    int quantityStores = 0;
    std::vector<TColor> freeColours;
};

class PaletteFormTest : public CatalogueFormTest {
protected:
    void SetUp() override
    {
        BuildCatalogue(PaletteCatalogue());
        CreateForm();
        SetMainWindowHost(&host);
        palette = std::make_unique<TTPaleta>(*catalogue, *form);
        TPaleta = palette.get();
        palette->FormCreate();
        // The catalogue window's shade click, as the palette reaches it: what was selected then.
        form->ListBoxOdstiny->OnClick = [this](TListBox* list) { handedOver.push_back(list->ItemIndex()); };
    }
    void TearDown() override
    {
        TPaleta = nullptr;
        palette.reset();
        SetMainWindowHost(nullptr);
    }

    TDrawGrid* Grid() const { return palette->DrawGrid1; }
    TGridCoord Current() const { return {Grid()->Col(), Grid()->Row()}; }
    void ClickCell(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(Grid()->viewport(), button, {}, Grid()->CellRect(col, row).center());
    }
    void ShowPalette()
    {
        palette->show();
        QApplication::processEvents();
    }
    QString Text(QLabel* label) const { return label->text(); }

    TFakeHost host;
    std::unique_ptr<TTPaleta> palette;
    std::vector<int> handedOver;
};

const QColor GridColour = ToQColor(0xF0E7DD);

}  // namespace

TEST_F(PaletteFormTest, CreatedHiddenWithTheGridFittedToTheShadesLoadedThen)
{
    EXPECT_FALSE(palette->isVisible());
    EXPECT_EQ(palette->windowTitle(), QStringLiteral("Paleta barev"));
    EXPECT_EQ(CellWidth, 30);
    ASSERT_EQ(catalogue->Odstiny.size(), 27u);
    EXPECT_EQ(Grid()->width(), 780);
    EXPECT_EQ(Grid()->ColCount(), 26);
    EXPECT_EQ(Grid()->RowCount(), 2);
    EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), -1);

    // Cells are drawn from the catalogue's records: shade 26 is cell (0, 1), past it the grid.
    ShowPalette();
    QImage shot(Grid()->viewport()->size(), QImage::Format_RGB32);
    Grid()->viewport()->render(&shot);
    EXPECT_EQ(shot.pixelColor(Grid()->CellRect(0, 0).center()), QColor(0, 250, 100));
    EXPECT_EQ(shot.pixelColor(Grid()->CellRect(0, 1).center()), QColor(9 * 26, 250 - 9 * 26, 100));
    EXPECT_EQ(shot.pixelColor(Grid()->CellRect(1, 1).center()), GridColour);
    EXPECT_EQ(shot.pixelColor(Grid()->CellRect(0, 2).center()), GridColour);
    EXPECT_TRUE(handedOver.empty());
}

// What a click shows: the list's row, the two hint labels, the values and the preview.
TEST_F(PaletteFormTest, AClickOnACellSelectsItsShadeShowsItAndHandsItOver)
{
    ShowPalette();
    const struct {
        int col, row, index;
        const char *r, *g, *b;
        bool hatched;
    } cases[] = {
        {0, 1, 26, "234", "16", "100", false},
        {2, 0, 2, "", "", "", true},
        {3, 0, 3, "27", "300", "100", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        handedOver.clear();
        ClickCell(c.col, c.row);
        EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), c.index);
        EXPECT_EQ(handedOver, std::vector<int>{c.index});
        EXPECT_EQ(Current(), (TGridCoord{c.col, c.row}));
        const TOdstin& shade = catalogue->Odstiny[static_cast<std::size_t>(c.index)];
        EXPECT_EQ(Text(palette->LabelOdstin), Utf8ToQString(shade.jmeno));
        EXPECT_EQ(Text(palette->LabelVejir), QStringLiteral("[D] Duha"));
        EXPECT_EQ(Text(palette->LabelR), QString::fromLatin1(c.r));
        EXPECT_EQ(Text(palette->LabelG), QString::fromLatin1(c.g));
        EXPECT_EQ(Text(palette->LabelB), QString::fromLatin1(c.b));
        EXPECT_EQ(palette->ShapeNahled->BrushStyle(), c.hatched ? TBrushStyle::bsDiagCross : TBrushStyle::bsSolid);
        if (c.hatched) {
            EXPECT_EQ(palette->ShapeNahled->BrushColor(), 0x0000FF);
        }
    }
    EXPECT_EQ(palette->ShapeNahled->BrushColor(), 27 | (44 << 8) | (100 << 16));  // green 300 gives 44
}

TEST_F(PaletteFormTest, AClickPastTheLastShadeIsRefusedAndHandsOverTheSelectedShadeAgain)
{
    ShowPalette();
    ClickCell(1, 1);  // nothing selected yet: the click in the list then does nothing
    EXPECT_EQ(handedOver, std::vector<int>{-1});
    EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), -1);

    ClickCell(5, 0);
    const QString shown = Text(palette->LabelOdstin);
    ClickCell(25, 1);
    EXPECT_EQ(Current(), (TGridCoord{5, 0}));
    EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), 5);
    EXPECT_EQ(Text(palette->LabelOdstin), shown);
    EXPECT_EQ(handedOver, (std::vector<int>{-1, 5, 5}));
}

TEST_F(PaletteFormTest, ArrowKeysHandOverEveryShadeTheyPass)
{
    ShowPalette();
    ClickCell(24, 0);
    QTest::keyClick(Grid(), Qt::Key_Right);
    QTest::keyClick(Grid(), Qt::Key_Right);  // the last column: no move, nothing handed over
    QTest::keyClick(Grid(), Qt::Key_Left);
    QTest::keyClick(Grid(), Qt::Key_Down);  // cell 50 lies past the last shade: refused
    EXPECT_EQ(handedOver, (std::vector<int>{24, 25, 24, 24}));
    EXPECT_EQ(Current(), (TGridCoord{24, 0}));
    QTest::keyClick(Grid(), Qt::Key_Home);
    QTest::keyClick(Grid(), Qt::Key_Down);
    EXPECT_EQ(handedOver.back(), 26);
    EXPECT_EQ(Current(), (TGridCoord{0, 1}));
    EXPECT_EQ(Text(palette->LabelOdstin), Utf8ToQString(catalogue->Odstiny[26].jmeno));
}

// A list that leaves fewer rows, or a narrower window, moves the grid's current cell into range;
// that move is no choice of the user's and hands nothing over.
TEST_F(PaletteFormTest, AShorterListOrANarrowerWindowMovesTheCellAndHandsNothingOver)
{
    ShowPalette();
    ClickCell(0, 1);
    ASSERT_EQ(handedOver, std::vector<int>{26});

    ClickFanDeck(1);  // "Malý": three shades
    ASSERT_EQ(catalogue->Odstiny.size(), 3u);
    EXPECT_EQ(Grid()->RowCount(), 1);
    EXPECT_EQ(Current(), (TGridCoord{0, 0}));
    EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), -1);
    EXPECT_EQ(handedOver, std::vector<int>{26});

    ClickFanDeck(0);  // "Duha" again
    ClickCell(20, 0);
    palette->resize(200, palette->height());
    QApplication::processEvents();
    EXPECT_EQ(Grid()->ColCount(), 6);
    EXPECT_EQ(Grid()->RowCount(), 5);
    // The grid follows the selected shade, 20 = 3 x 6 + 2.
    EXPECT_EQ(Current(), (TGridCoord{2, 3}));
    EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), 20);
    EXPECT_EQ(handedOver, (std::vector<int>{26, 20}));

    // Narrower than one cell: one column, one shade a row.
    palette->resize(20, palette->height());
    QApplication::processEvents();
    EXPECT_EQ(Grid()->ColCount(), 1);
    EXPECT_EQ(Grid()->RowCount(), 27);
    EXPECT_EQ(Current(), (TGridCoord{0, 20}));
    EXPECT_EQ(handedOver, (std::vector<int>{26, 20}));
}

TEST_F(PaletteFormTest, TheGridFollowsEveryLoadOnlyWhileItIsShowing)
{
    ShowPalette();
    ClickFanDeck(1);
    EXPECT_EQ(Grid()->RowCount(), 1);
    palette->close();
    EXPECT_FALSE(palette->isVisible());
    ClickFanDeck(0);
    EXPECT_EQ(Grid()->RowCount(), 1);
    // The opener brings it up to date.
    form->Zobrazitpaletuodstnvje1->trigger();
    EXPECT_EQ(Grid()->RowCount(), 2);
    EXPECT_TRUE(handedOver.empty());
}

TEST_F(PaletteFormTest, ADoubleClickOnACellHandsItOverAndClosesTheWindow)
{
    ShowPalette();
    const QPoint at = Grid()->CellRect(4, 0).center();
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(handedOver, (std::vector<int>{4, 4}));
    EXPECT_FALSE(palette->isVisible());
}

// The picked colour is shown and goes to the main window's free colour command, which gives it
// to the layer selected there (the shell's tests follow it into the layer).
TEST_F(PaletteFormTest, APickedFreeColourIsShownAndGoesToTheMainWindowOnly)
{
    ShowPalette();
    ClickCell(2, 0);  // a shade without colour values: the preview is cross-hatched
    handedOver.clear();
    TModalScript dialog;

    // Any button presses the box.
    dialog.Answer(IDOK, QStringLiteral("#336699"));
    QTest::mouseClick(palette->Shape7, Qt::RightButton);
    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_EQ(dialog.asked[0].kind, TModalRequest::Kind::ColorDialog);
    EXPECT_TRUE(dialog.asked[0].basicColorForm);  // basic and own colours, no spectrum
    EXPECT_EQ(dialog.asked[0].owner, palette.get());
    EXPECT_EQ(dialog.asked[0].value, QStringLiteral("#000000"));
    EXPECT_EQ(Text(palette->LabelR), QStringLiteral("51"));
    EXPECT_EQ(Text(palette->LabelG), QStringLiteral("102"));
    EXPECT_EQ(Text(palette->LabelB), QStringLiteral("153"));
    EXPECT_EQ(palette->ShapeNahled->BrushStyle(), TBrushStyle::bsSolid);
    EXPECT_EQ(palette->ShapeNahled->BrushColor(), 0x996633);
    EXPECT_EQ(palette->Shape7->BrushColor(), 0x996633);
    EXPECT_EQ(host.freeColours, std::vector<TColor>{0x996633});

    // Cancelled: nothing at all, and the dialog opens on the last colour picked.
    dialog.Answer(0);
    QTest::mouseClick(palette->Shape7, Qt::LeftButton);
    EXPECT_EQ(dialog.asked[1].value, QStringLiteral("#336699"));
    EXPECT_EQ(host.freeColours.size(), 1u);
    EXPECT_EQ(Text(palette->LabelR), QStringLiteral("51"));

    dialog.Answer(IDOK, QStringLiteral("#102030"));
    QTest::mouseClick(palette->Shape7, Qt::LeftButton);
    EXPECT_EQ(host.freeColours, (std::vector<TColor>{0x996633, 0x302010}));
    // Not the catalogue window's layer, not its selection, no hand-over.
    EXPECT_EQ(host.shadeStores, 0);
    EXPECT_EQ(host.quantityStores, 0);
    EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), 2);
    EXPECT_TRUE(handedOver.empty());
}

TEST_F(PaletteFormTest, TheShadeListOpensThePaletteWithItsInfoPanelOnTheSelectedShade)
{
    form->ShowInPalete->trigger();  // no shade selected: nothing
    EXPECT_FALSE(palette->isVisible());

    // A double click in the list: its first click is the list's own, the palette hands nothing.
    const QPoint row = form->ListBoxOdstiny->ItemRect(2).center();
    QTest::mouseClick(form->ListBoxOdstiny->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(form->ListBoxOdstiny->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(handedOver, std::vector<int>{2});
    ASSERT_TRUE(palette->isVisible());
    EXPECT_TRUE(palette->PanelInfo->isVisible());
    EXPECT_EQ(Current(), (TGridCoord{2, 0}));
    EXPECT_EQ(Text(palette->LabelOdstin), QStringLiteral("Duha 12"));
    EXPECT_EQ(Text(palette->LabelR), QString());
    EXPECT_EQ(palette->ShapeNahled->BrushStyle(), TBrushStyle::bsDiagCross);

    // The menu item does the same.
    palette->close();
    form->ListBoxOdstiny->SetItemIndex(26);
    form->ShowInPalete->trigger();
    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(Current(), (TGridCoord{0, 1}));
    EXPECT_EQ(Text(palette->LabelR), QStringLiteral("234"));
    EXPECT_EQ(palette->ShapeNahled->BrushStyle(), TBrushStyle::bsSolid);
    EXPECT_EQ(handedOver, std::vector<int>{2});
}

TEST_F(PaletteFormTest, TheFanDeckMenuOpensTheGridAloneOnTheFirstShadeWithoutHandingItOver)
{
    ASSERT_TRUE(form->Zobrazitpaletuodstnvje1->isEnabled());
    form->Zobrazitpaletuodstnvje1->trigger();
    ASSERT_TRUE(palette->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(form->ListBoxOdstiny->ItemIndex(), 0);
    EXPECT_EQ(Current(), (TGridCoord{0, 0}));
    EXPECT_EQ(Text(palette->LabelOdstin), QStringLiteral("Duha 10"));
    EXPECT_FALSE(palette->PanelInfo->isVisible());
    EXPECT_EQ(Grid()->height(), 531 - 1 - 21);  // the info panel's height goes to the grid
    EXPECT_EQ(palette->focusWidget(), Grid());  // the arrow keys go to the grid
    EXPECT_TRUE(handedOver.empty());

    // The info panel comes back with the next opener from the shade list.
    form->ShowInPalete->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(palette->PanelInfo->isVisible());
    EXPECT_EQ(Grid()->height(), 531 - 1 - 128 - 21);
}

TEST_F(PaletteFormTest, AnEmptyFanDeckIsReportedAndOpensNothing)
{
    ClickFanDeck(2);  // "Prázdný"
    ASSERT_EQ(form->ListBoxOdstiny->Count(), 0);
    TModalScript warning;
    warning.Answer(IDOK);
    form->Zobrazitpaletuodstnvje1->trigger();
    ASSERT_EQ(warning.asked.size(), 1u);
    EXPECT_EQ(warning.asked[0].kind, TModalRequest::Kind::MessageDialog);
    EXPECT_EQ(warning.asked[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(warning.asked[0].text, QStringLiteral("Paletu nelze zobrazit. Vějíř neobsahuje žádný odstín."));
    EXPECT_EQ(warning.asked[0].buttons, QStringList{QStringLiteral("OK")});
    EXPECT_FALSE(palette->isVisible());
}

// Both bands are painted from the catalogue window's strips across the palette's width, and no
// row further.
TEST_F(PaletteFormTest, TheBandsArePaintedFromTheCataloguesStrips)
{
    const struct {
        TPaintBox* box;
        void (TTPaleta::*paint)(TPaintBox*, QPainter&);
        const char* strip;
        int rows;
    } cases[] = {
        {palette->PaintBox1, &TTPaleta::PaintBox1Paint, "catalogue.Image5", 24},
        {palette->PaintBox2, &TTPaleta::PaintBox2Paint, "catalogue.Image6", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strip);
        const QImage strip = FormPicture(QString::fromLatin1(c.strip));
        QImage canvas(palette->width() + 20, 50, QImage::Format_RGB32);
        canvas.fill(Qt::magenta);
        QPainter painter(&canvas);
        ((*palette).*c.paint)(c.box, painter);
        painter.end();
        for (int row : {0, c.rows / 2, c.rows - 1}) {
            EXPECT_EQ(canvas.pixelColor(0, row), strip.pixelColor(0, row));
            EXPECT_EQ(canvas.pixelColor(palette->width() - 1, row), strip.pixelColor(0, row));
            EXPECT_EQ(canvas.pixelColor(palette->width(), row), QColor(Qt::magenta));
        }
        EXPECT_EQ(canvas.pixelColor(0, c.rows), QColor(Qt::magenta));
    }
}
