// The overview: which layers it lists, what a row shows and where, the rows drawn from a
// catalogue built by isql-fb, a failing catalogue reported once, and the window's buttons.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QtTest/QTest>

#include "catalogue/windows/catalogue_fixture.h"
#include "controls/vintor_image.h"
#include "platform/message_box.h"
#include "platform/qt_color.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/main_state.h"
#include "shell/overview_form.h"
#include "shell/overview_row.h"
#include "support/modal_script.h"

namespace {

TLayer Layer(const std::string& name, std::int32_t odstin = -1, std::int32_t vejir = -1, std::int32_t firma = -1,
             std::int32_t quantity = 0)
{
    TLayer layer;
    InitDefaultLayer(layer);
    layer.Name = name;
    layer.OdstinId = odstin;
    layer.VejirId = vejir;
    layer.FirmaId = firma;
    layer.Quantity = quantity;
    return layer;
}

TLayer SubLayer(const std::string& name, const std::string& parent)
{
    TLayer layer = Layer(name);
    layer.Subordinate = true;
    layer.ParentName = parent;
    return layer;
}

TEST(OverviewRows, ListEveryLayerButTheOriginalAndTheSubLayers)
{
    struct TCase {
        const char* what;
        TLayerList layers;
        std::vector<int> rows;
    };
    const TLayer original = OriginalLayerOnly()[0];
    const std::vector<TCase> cases = {
        {"right after start-up", {original}, {}},
        {"a sub-layer between two layers", {original, Layer("Fasada"), SubLayer("Sokl", "Fasada"), Layer("Okna")}, {1, 3}},
        {"a sub-layer whose parent is gone", {original, SubLayer("Sokl", "Nikdo"), Layer("Okna")}, {2}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OverviewLayers(c.layers), c.rows);
    }
}

// From top to bottom at 6, 21, 36, 51 and 66: the name, the fan deck, the shade, the paint kind
// and the quantity, all at 100; only the name and the quantity when nothing was found or the
// look-ups failed.
TEST(OverviewRows, ARowShowsWhatWasFoundAtItsPlace)
{
    using TTexts = std::vector<std::tuple<int, std::string, bool>>;
    TOverviewLookups found;
    found.Odstiny = {{"Jarní zelená", 0x50C878}};
    found.Vejire = {"Jaro"};
    found.Firmy = {"Email"};
    TOverviewLookups withoutColour;
    withoutColour.Odstiny = {{"Na objednávku", std::nullopt}};
    const TOverviewLookups nothing;
    struct TCase {
        const char* what;
        TLayer layer;
        const TOverviewLookups* found;
        TTexts texts;
        std::vector<TColor> swatches;
    };
    const std::vector<TCase> cases = {
        {"a shade from the catalogue", Layer("Fas\xE1" "da", 11, 1, 2, 12), &found,
         {{36, "Odstin: Jarní zelená", false}, {6, "Fasáda", true}, {21, "Vějíř: Jaro", false},
          {51, "Druh barvy: Email", false}, {66, "Množství: 12", false}},
         {0x50C878}},
        {"a shade without colour values", Layer("Okna", 41, 4, 1), &withoutColour,
         {{36, "Odstin: Na objednávku", false}, {6, "Okna", true}, {66, "Množství: 0", false}},
         {}},
        {"no shade", Layer("Okna"), &nothing, {{6, "Okna", true}, {66, "Množství: 0", false}}, {}},
        {"the look-ups failed", Layer("Okna", 11, 1, 2, -3), nullptr, {{6, "Okna", true}, {66, "Množství: -3", false}}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TOverviewRowLayout row = LayOutOverviewRow(c.layer, c.found);
        TTexts texts;
        for (const TOverviewText& t : row.Texts) {
            EXPECT_EQ(t.X, 100);
            texts.emplace_back(t.Y, t.Text, t.Bold);
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(row.Swatches, c.swatches);
    }
}

// The overview window over a catalogue window of the test's own.
class OverviewTest : public ::testing::Test {
protected:
    void SetUp() override { CreateOverview(nullptr); }
    void TearDown() override
    {
        Prehled = nullptr;
        Form1 = nullptr;
        Main::Project = TProject{};
    }

    void CreateOverview(TCatalogue* Catalogue)
    {
        overview = std::make_unique<TPrehled>(Catalogue);
        Prehled = overview.get();
    }

    // The catalogue window on the small catalogue, or on none when Rows is empty, and the
    // overview on its session.
    void CreateCatalogue(const std::string& rows)
    {
        if (!rows.empty()) test_files::BuildCatalogue(folder / "kvelo.dat", rows);
        TModalScript script;
        if (rows.empty()) script.Answer(IDOK);  // the error box of the creation handler
        session = ProgramCatalogue(Utf8ToQString(folder.Path().string()));
        catalogue = std::make_unique<Tbarvy>(*session);
        catalogue->FormCreate();
        session->IBQuery1->OnOpen = [this](const std::string&) { ++statements; };
        CreateOverview(session.get());
    }

    // Row Index drawn alone into a picture of its own size.
    QImage DrawRow(int Index, bool Selected = false)
    {
        QImage picture(489, OverviewRowHeight, QImage::Format_RGB32);
        picture.fill(Qt::magenta);
        QPainter painter(&picture);
        painter.setFont(overview->ListBox1->font());
        overview->ListBox1DrawItem(painter, Index, picture.rect(), Selected);
        return picture;
    }

    // Whether anything but the background was drawn in rows Top..Top+11 from column 100 on.
    static bool Written(const QImage& row, int Top, TColor Background)
    {
        for (int y = Top; y < Top + 12; ++y)
            for (int x = 100; x < row.width(); ++x)
                if (row.pixelColor(x, y) != ToQColor(Background)) return true;
        return false;
    }

    test_files::TTempFolder folder;
    std::unique_ptr<TCatalogue> session;
    std::unique_ptr<Tbarvy> catalogue;
    std::unique_ptr<TPrehled> overview;
    int statements = 0;
};

TEST_F(OverviewTest, RowsAreDrawnFromTheCatalogue)
{
    CreateCatalogue(catalogue_test::SmallCatalogue);
    Main::Project.Layers = {OriginalLayerOnly()[0], Layer("Fasada", 11, 1, 2, 5), Layer("Okna", 41, 4, 1), Layer("Dveře")};
    overview->FillOverview();
    ASSERT_EQ(overview->ListBox1->Items(), QStringList({"1", "2", "3"}));

    const QImage shade = DrawRow(0, true);
    EXPECT_EQ(shade.pixelColor(5, 5), ToQColor(0xC59F0A));  // the selected row's background
    EXPECT_EQ(shade.pixelColor(20, 20), QColor(Qt::black));  // the swatch's frame
    EXPECT_EQ(shade.pixelColor(50, 45), QColor(120, 200, 80));
    EXPECT_EQ(shade.pixelColor(80, 45), ToQColor(0xC59F0A));  // right edge excluded
    for (int top : {6, 21, 36, 51, 66}) EXPECT_TRUE(Written(shade, top, 0xC59F0A)) << top;

    const QImage noColour = DrawRow(1);
    EXPECT_EQ(noColour.pixelColor(50, 45), ToQColor(0xFEFAEB));  // no swatch
    for (int top : {6, 21, 36, 51, 66}) EXPECT_TRUE(Written(noColour, top, 0xFEFAEB)) << top;

    const QImage noShade = DrawRow(2);
    for (int top : {21, 36, 51}) EXPECT_FALSE(Written(noShade, top, 0xFEFAEB)) << top;
    EXPECT_TRUE(Written(noShade, 6, 0xFEFAEB));
    EXPECT_TRUE(Written(noShade, 66, 0xFEFAEB));

    // Nothing is kept: every drawing looks up anew.
    const int before = statements;
    DrawRow(0);
    EXPECT_EQ(statements, before + 3);
}

// Without a catalogue every row fails: it shows its name and quantity, the failure is shown
// once after the drawing, and the failed rows are not looked up again until the next fill.
TEST_F(OverviewTest, AFailingCatalogueIsReportedOnceAndNotRetriedOnRepaints)
{
    CreateCatalogue("");
    Main::Project.Layers = {OriginalLayerOnly()[0], Layer("Fasada", 11, 1, 2, 5), Layer("Okna", 41, 4, 1)};
    overview->FillOverview();
    TModalScript script;
    script.Answer(IDOK);
    QImage row;
    for (int repaint = 0; repaint < 3; ++repaint)
        for (int i : {0, 1}) row = DrawRow(i);
    EXPECT_TRUE(script.asked.empty());  // never inside the drawing
    QCoreApplication::processEvents();
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].kind, TModalRequest::Kind::MessageBox);
    EXPECT_EQ(statements, 2);  // one try a row
    for (int top : {21, 36, 51}) EXPECT_FALSE(Written(row, top, 0xFEFAEB)) << top;
    EXPECT_TRUE(Written(row, 6, 0xFEFAEB));
    EXPECT_TRUE(Written(row, 66, 0xFEFAEB));

    // The next showing tries again, and says so again once.
    overview->FillOverview();
    script.Answer(IDOK);
    DrawRow(0);
    DrawRow(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(script.asked.size(), 2u);
    EXPECT_EQ(statements, 3);
}

// The top bar's button fills and shows the overview; its export button saves while it stays
// open, and its close button closes it.
TEST_F(OverviewTest, TheProjectButtonShowsItAndItsButtonsExportAndClose)
{
    auto main = std::make_unique<TForm1>();
    main->FormCreate();
    main->show();
    Form1 = main.get();
    Main::Project.Layers = {OriginalLayerOnly()[0], Layer("Fasada")};
    bool exportedWhileShown = false;
    TModalScript script;
    script.Answer(IDOK);  // "Není co ukládat": no project is open
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(overview->isVisible());
        EXPECT_EQ(overview->ListBox1->Items(), QStringList({"1"}));
        QTest::mouseClick(overview->VintorImage3, Qt::LeftButton, {}, QPoint(5, 5));
        exportedWhileShown = overview->isVisible();
        QTest::mouseClick(overview->VintorImage2, Qt::LeftButton, {}, QPoint(5, 5));
        if (overview->isVisible()) overview->reject();  // so that a failure cannot hang the test
    });
    QTest::mouseClick(main->VintorImage20, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(exportedWhileShown);
    EXPECT_FALSE(overview->isVisible());
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].text, QStringLiteral("Není co ukládat"));
}

}  // namespace
