// The palette window's free colour against the real main window: it goes into the row selected
// in the layer list and repaints the picture with it.
#include "catalogue/windows/catalogue_form.h"
#include "catalogue/windows/palette_form.h"
#include "catalogue/windows/program_catalogue.h"
#include "editor/recolor.h"
#include "platform/qt_text.h"
#include "platform/shape.h"
#include "shell/main_window_host.h"
#include "shell/startup.h"
#include "support/modal_script.h"
#include "support/temp_folder.h"
#include "layer_fixture.h"

namespace {

const std::string O = OriginalLayerName;

class PaletteFreeColourTest : public LayerWindowTest {
protected:
    void SetUp() override
    {
        LayerWindowTest::SetUp();
        host = std::make_unique<TForm1Host>(*form);
        SetMainWindowHost(host.get());
        // The catalogue beside it is never connected: the free colour needs none.
        catalogue = ProgramCatalogue(Utf8ToQString(folder.Path().string()));
        catalogueWindow = std::make_unique<Tbarvy>(*catalogue);
        palette = std::make_unique<TTPaleta>(*catalogue, *catalogueWindow);
        palette->FormCreate();
    }
    void TearDown() override
    {
        palette.reset();
        catalogueWindow.reset();
        catalogue.reset();
        SetMainWindowHost(nullptr);
        host.reset();
        LayerWindowTest::TearDown();
    }
    void PickFreeColour(const QString& colour)
    {
        TModalScript dialog;
        dialog.Answer(IDOK, colour);
        QTest::mouseClick(palette->Shape7, Qt::LeftButton);
    }

    std::unique_ptr<TForm1Host> host;
    test_files::TTempFolder folder;
    std::unique_ptr<TCatalogue> catalogue;
    std::unique_ptr<Tbarvy> catalogueWindow;
    std::unique_ptr<TTPaleta> palette;
};

}  // namespace

TEST_F(PaletteFreeColourTest, TheSelectedRowsLayerTakesTheColourAndThePictureShowsIt)
{
    OpenProject({O, "Fasada", "Okna"});
    Main::Project.Photo.SetPixel(2, 0, 0x607080);
    Layer(1).Hidden = false;
    Layer(1).RealColor = 0x808080;
    Layer(1).Quantity = 14;
    Layer(1).OdstinId = 33;
    form->UpdateWholePicture();
    const TLayer others = Layer(2);

    form->ListBox2->SetItemIndex(1);
    PickFreeColour(QStringLiteral("#c08040"));
    EXPECT_EQ(Layer(1).PaintColor, 0x4080C0);
    EXPECT_EQ(Layer(1).OdstinId, 0);
    EXPECT_EQ(Layer(1).VejirId, 0);
    EXPECT_EQ(Layer(1).FirmaId, 0);
    EXPECT_EQ(Layer(1).Quantity, 14);
    EXPECT_EQ(Layer(2), others);
    EXPECT_TRUE(Main::Project.Modified);  // the next save writes the colour
    EXPECT_EQ(form->image->Bitmap().Pixel(2, 0), RecolorPixel(0x607080, Layer(1)));
    EXPECT_NE(form->image->Bitmap().Pixel(2, 0), 0x607080);

    // The same colour again changes nothing.
    Main::Project.Modified = false;
    PickFreeColour(QStringLiteral("#c08040"));
    EXPECT_FALSE(Main::Project.Modified);

    // With no row selected the picture and the layers stay.
    form->ListBox2->SetItemIndex(-1);
    const TLayerList before = Main::Project.Layers;
    PickFreeColour(QStringLiteral("#000000"));
    EXPECT_EQ(Main::Project.Layers, before);
    EXPECT_FALSE(Main::Project.Modified);
    EXPECT_EQ(palette->LabelR->text(), QStringLiteral("0"));
}

TEST(PaletteWindow, StartUpCreatesItHiddenAfterTheCatalogueWindow)
{
    {
        TModalScript missingCatalogue;  // no catalogue lies beside the test program
        missingCatalogue.Answer(IDOK);
        CreateForms();
    }
    ASSERT_NE(TPaleta, nullptr);
    EXPECT_FALSE(TPaleta->isVisible());
    EXPECT_EQ(CellWidth, 30);
    // The empty catalogue leaves one row of empty cells.
    EXPECT_EQ(TPaleta->DrawGrid1->ColCount(), 26);
    EXPECT_EQ(TPaleta->DrawGrid1->RowCount(), 1);
    FreeForms();
    EXPECT_EQ(TPaleta, nullptr);
    Main::Project = TProject{};
}
