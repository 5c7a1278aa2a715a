// The main road on the real windows, created as start-up creates them: open the sample project,
// pick a layer with the layer pick, click a shade in the catalogue window, and see the layer
// repainted with it exactly as the renderer paints that colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "catalogue/windows/catalogue_fixture.h"
#include "catalogue/windows/catalogue_form.h"
#include "editor/renderer.h"
#include "platform/cp1250.h"
#include "platform/qt_text.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/main_state.h"
#include "shell/main_window_host.h"
#include "shell/startup.h"
#include "support/modal_script.h"
#include "support/temp_folder.h"

namespace {

const std::string SamplePicture = "Cihlový dům.bmp";

class CatalogueRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(program / "domy");
        for (const std::string& file : {SamplePicture, SamplePicture + ".mask"})
            std::filesystem::copy_file(std::filesystem::path(SAMPLES_DIR) / "domy" / file, program / "domy" / file);
        test_files::BuildCatalogue(program / "kvelo.dat", catalogue_test::SmallCatalogue);
        // The windows of the road in the order of start-up, the catalogue from this folder.
        CreateForm(Form1);
        Main::ProgramDir = program.Path().string();
        host = std::make_unique<TForm1Host>(*Form1);
        SetMainWindowHost(host.get());
        catalogue = ProgramCatalogue(Utf8ToQString(program.Path().string()));
        barvy = new Tbarvy(*catalogue);
        barvy->FormCreate();
        ConnectCatalogueWindow();
        Form1->resize(1100, 800);
        Form1->show();
        Form1->OpenProject((program / "domy" / SamplePicture).string());
        ASSERT_TRUE(Main::Project.Open());
    }
    void TearDown() override
    {
        delete barvy;
        barvy = nullptr;
        catalogue.reset();
        SetMainWindowHost(nullptr);
        host.reset();
        delete Form1;
        Form1 = nullptr;
        Main::Project = TProject{};
        Main::Edit = TEditState{};
    }

    // A pixel that layer Index owns, from the mask's runs.
    static QPoint PixelOf(int Index)
    {
        const TMask& mask = *Main::Project.Mask;
        for (std::size_t y = 0; y < mask.Rows.size(); ++y)
            for (const TMaskRun& run : mask.Rows[y])
                if (run.Layer == Index) return QPoint((run.StartX + run.EndX) / 2, static_cast<int>(y));
        ADD_FAILURE() << "layer " << Index << " owns no pixel";
        return {};
    }

    static int LayerNamed(const std::string& utf8)
    {
        const TLayerList& layers = Main::Project.Layers;
        for (std::size_t i = 0; i < layers.size(); ++i)
            if (layers[i].Name == cp1250::FromUtf8(utf8)) return static_cast<int>(i);
        ADD_FAILURE() << "no layer " << utf8;
        return -1;
    }

    static void ClickRow(TListBox* list, int row, int x = -1)
    {
        list->SetItemIndex(row);  // scrolls it into view
        list->SetItemIndex(-1);
        QRect rect = list->ItemRect(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, x < 0 ? rect.center() : QPoint(x, rect.center().y()));
    }

    // The whole picture as the renderer paints the project now.
    static TBitmap24 Rendered()
    {
        const TProject& project = Main::Project;
        TBitmap24 display(project.Photo.Width(), project.Photo.Height());
        const TRenderSource source{project.Photo, *project.Mask, project.Layers, 1.0f, false, nullptr};
        RenderRegionPlainOrder(source, display, 0, 0, 10000, 10000);
        return display;
    }

    static bool SameBitmaps(const TBitmap24& a, const TBitmap24& b)
    {
        if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
        return true;
    }

    test_files::TTempFolder program;
    std::unique_ptr<TForm1Host> host;
    std::unique_ptr<TCatalogue> catalogue;
};

}  // namespace

TEST_F(CatalogueRoadTest, APickedLayerIsRepaintedWithTheClickedShade)
{
    TModalScript noBox;
    ASSERT_EQ(Main::Edit.CurrentTool, TTool::LayerPick);
    ASSERT_EQ(Main::Edit.ZoomFactor, 1.0f);
    const int fasada = LayerNamed("Fasáda");
    const QPoint wall = PixelOf(fasada);
    QTest::mouseClick(Form1->image, Qt::LeftButton, {}, wall);

    ASSERT_TRUE(barvy->isVisible());
    EXPECT_EQ(barvy->windowTitle(), QStringLiteral("Fasáda"));
    EXPECT_EQ(barvy->BoundLayer(), fasada);
    EXPECT_EQ(Form1->ListBox2->ItemIndex(), fasada);

    ClickRow(barvy->ListBoxFirmy, static_cast<int>(barvy->ListBoxFirmy->Items().indexOf("Podzim")));
    ASSERT_GT(barvy->ListBoxOdstiny->Count(), 0);
    Main::Project.Modified = false;
    barvy->Edit1->setText("14");
    ClickRow(barvy->ListBoxOdstiny, 0);

    const TOdstin& shade = catalogue->Odstiny[0];
    const TLayer& layer = Main::Project.Layers[static_cast<std::size_t>(fasada)];
    EXPECT_EQ(layer.PaintColor, shade.R + 256 * shade.G + 65536 * shade.B);
    EXPECT_EQ(layer.OdstinId, shade.id);
    EXPECT_EQ(layer.VejirId, 3);
    EXPECT_EQ(layer.FirmaId, catalogue->Firmy[0].id);
    EXPECT_EQ(layer.Quantity, 14);
    EXPECT_TRUE(Main::Project.Modified);  // the next save writes the shade: closing must ask
    // The displayed picture is the renderer's for the new colour, and the wall shows it.
    const TBitmap24& display = Form1->image->Bitmap();
    EXPECT_TRUE(SameBitmaps(display, Rendered()));
    EXPECT_EQ(display.Pixel(wall.x(), wall.y()), RecolorPixel(Main::Project.Photo.Pixel(wall.x(), wall.y()), layer));
    EXPECT_NE(display.Pixel(wall.x(), wall.y()), Main::Project.Photo.Pixel(wall.x(), wall.y()));
}

TEST_F(CatalogueRoadTest, AfterARemovalTheCatalogueWindowWritesIntoNoLayerUntilItIsOpenedAgain)
{
    TModalScript script;
    const int fasada = LayerNamed("Fasáda");
    const int okenice = LayerNamed("Okenice");
    ASSERT_EQ(okenice, fasada + 1);
    // The catalogue window opened from the swatch area of the layer after Fasáda.
    ClickRow(Form1->ListBox2, okenice, 45);
    EXPECT_EQ(barvy->windowTitle(), QStringLiteral("Okenice"));
    ClickRow(barvy->ListBoxFirmy, static_cast<int>(barvy->ListBoxFirmy->Items().indexOf("Podzim")));

    // Fasáda removed: the layer after Okenice takes its index.
    Form1->ListBox2->SetItemIndex(fasada);
    script.Answer(IDYES);
    Form1->removeLayerClick();
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(barvy->windowTitle(), QStringLiteral("Žádná vrstva"));  // no longer Okenice's
    const TLayerList before = Main::Project.Layers;
    ClickRow(barvy->ListBoxOdstiny, 0);
    barvy->Edit1->setText("9");
    QTest::keyClick(barvy->Edit1, Qt::Key_Return);
    EXPECT_EQ(Main::Project.Layers, before);

    // Opened again for Okenice, now at Fasáda's index, with its quantity that Enter left alone.
    ClickRow(Form1->ListBox2, fasada, 45);
    EXPECT_EQ(barvy->windowTitle(), QStringLiteral("Okenice"));
    EXPECT_EQ(barvy->Edit1->text(), QString::number(before[static_cast<std::size_t>(fasada)].Quantity));
    ClickRow(barvy->ListBoxFirmy, static_cast<int>(barvy->ListBoxFirmy->Items().indexOf("Podzim")));
    ClickRow(barvy->ListBoxOdstiny, 0);
    EXPECT_EQ(Main::Project.Layers[static_cast<std::size_t>(fasada)].OdstinId, catalogue->Odstiny[0].id);
    EXPECT_EQ(Main::Project.Layers[static_cast<std::size_t>(fasada) + 1], before[static_cast<std::size_t>(fasada) + 1]);

    // Another project opened: its layers are not those the window was opened for.
    Main::Project.Modified = false;
    Form1->OpenProject((program / "domy" / SamplePicture).string());
    EXPECT_EQ(barvy->windowTitle(), QStringLiteral("Žádná vrstva"));
}

// Work that the next save would write asks before the window closes; what lives in memory only
// does not. Each case starts from the sample project as opened, a change made as the user makes
// it, then the window closed and the question kept open with Storno.
TEST_F(CatalogueRoadTest, ClosingAsksAfterEveryChangeTheSaveWouldWriteAndAfterNoOther)
{
    const std::filesystem::path picture = program / "domy" / SamplePicture;
    struct TCase {
        const char* change;
        std::function<void(TModalScript&)> make;
        bool asks;
    };
    const int fasada = LayerNamed("Fasáda");
    const auto openCatalogueFromSwatch = [&] {
        ClickRow(Form1->ListBox2, fasada, 45);
        ClickRow(barvy->ListBoxFirmy, static_cast<int>(barvy->ListBoxFirmy->Items().indexOf("Podzim")));
    };
    const auto pencilStroke = [&] {
        if (!Form1->MaskView()) Form1->VintorImage13Click();
        Form1->ListBox2->SetItemIndex(fasada);
        Form1->VintorImage4Click();
        QTest::mousePress(Form1->image, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(Form1->image, Qt::LeftButton, {}, QPoint(5, 5));
    };
    const std::vector<TCase> cases = {
        {"a shade clicked in the catalogue opened from the swatch area",
         [&](TModalScript&) {
             openCatalogueFromSwatch();
             ClickRow(barvy->ListBoxOdstiny, 0);
         },
         true},
        {"a quantity typed with Enter",
         [&](TModalScript&) {
             openCatalogueFromSwatch();
             barvy->Edit1->setText(QString::number(Main::Project.Layers[static_cast<std::size_t>(fasada)].Quantity + 3));
             QTest::keyClick(barvy->Edit1, Qt::Key_Return);
         },
         true},
        {"a cleared layer",
         [&](TModalScript& script) {
             Form1->ListBox2->SetItemIndex(fasada);
             script.Answer(IDYES);
             Form1->Vyistitvrstvu1->trigger();
         },
         true},
        {"a removed layer",
         [&](TModalScript& script) {
             Form1->ListBox2->SetItemIndex(fasada);
             script.Answer(IDYES);
             Form1->removeLayerClick();
         },
         true},
        {"the photograph's own colour given back",
         [&](TModalScript&) {
             Form1->ListBox2->SetItemIndex(fasada);
             Form1->Nastavitoriginlnbarvu1->trigger();
         },
         true},
        {"a sub-layer link undone",
         [&](TModalScript&) {
             TLayer& layer = Main::Project.Layers[static_cast<std::size_t>(fasada)];
             layer.Subordinate = true;  // as the file could hold it
             Form1->ListBox2->SetItemIndex(fasada);
             Form1->Povolitpodditvrstvu1->trigger();
         },
         true},
        {"the padlock", [&](TModalScript&) { ClickRow(Form1->ListBox2, fasada, 30); }, true},
        {"a stroke undone after the save",
         [&](TModalScript& script) {
             pencilStroke();
             script.Answer(IDOK);  // "Soubor byl uložen"
             Form1->VintorImage2Click();
             ASSERT_FALSE(Main::Project.Modified);
             Form1->undoClick();
         },
         true},
        {"an eye", [&](TModalScript&) { ClickRow(Form1->ListBox2, fasada, 10); }, false},
        {"all layers shown and hidden",
         [&](TModalScript&) {
             Form1->VintorImage15Click();
             Form1->VintorImage14Click();
         },
         false},
        {"the zoom and the view", [&](TModalScript&) {
             Form1->VintorImage10Click();
             Form1->VintorImage13Click();
             Form1->VintorImage9Click();
         },
         false},
        {"a row selected", [&](TModalScript&) { ClickRow(Form1->ListBox2, fasada, 100); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.change);
        Main::Project.Modified = false;
        Form1->OpenProject(picture.string());  // as it was saved
        if (Form1->MaskView()) Form1->VintorImage13Click();
        barvy->hide();
        ASSERT_FALSE(Main::Project.Modified);
        TModalScript script;
        c.make(script);
        ASSERT_TRUE(script.answers.empty());
        const std::size_t asked = script.asked.size();
        script.Answer(IDCANCEL);
        Form1->close();
        ASSERT_EQ(script.asked.size(), asked + (c.asks ? 1 : 0));
        if (c.asks) {
            EXPECT_EQ(script.asked.back().text, QStringLiteral("Chcete uložit změny?"));
            EXPECT_EQ(script.asked.back().caption, QStringLiteral("Dotaz"));
            EXPECT_TRUE(Form1->isVisible());  // Storno keeps the window
        } else {
            script.answers.clear();  // nothing asked, and the window closed
            EXPECT_FALSE(Form1->isVisible());
            Form1->show();
        }
    }
}

// The quantity error, shown for real over the catalogue window, which stays on top: the form
// opens above it, and Enter closes it.
TEST_F(CatalogueRoadTest, TheQuantityErrorOpensAboveTheCatalogueWindowAndEnterClosesIt)
{
    ClickRow(Form1->ListBox2, LayerNamed("Fasáda"), 45);
    ASSERT_TRUE(barvy->isVisible());
    barvy->Edit1->setText(QStringLiteral("dvanáct"));
    QWidget* parent = nullptr;
    bool onTop = false, closed = false;
    QString caption;
    QTimer::singleShot(0, [&] {
        QWidget* form = QApplication::activeModalWidget();
        ASSERT_NE(form, nullptr);
        parent = form->parentWidget();
        onTop = form->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        caption = form->windowTitle();
        QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_Return);
        closed = !form->isVisible();
        if (!closed) static_cast<QDialog*>(form)->reject();
    });
    QTest::keyClick(barvy->Edit1, Qt::Key_Return);
    EXPECT_EQ(caption, QStringLiteral("Chyba při vkládání parametru"));
    EXPECT_EQ(parent, barvy);
    EXPECT_TRUE(onTop);
    EXPECT_TRUE(closed);
}
