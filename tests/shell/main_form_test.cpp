/*
 * Drives TForm1 through its handlers and simulated clicks, then checks both the widgets and the
 * shared Main::Project and Main::Edit that the form works on. The fixture builds a form and runs
 * FormCreate before each test, and the table-driven tests on views and closing call SetUp again
 * per case so that one case's state does not reach the next. Message boxes are answered by a
 * TModalScript, which has to exist with its answers queued before the action that raises them, and
 * which records what was asked. Since the project outlives the form, tests that set a current
 * picture clear it before they end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "controls/vintor_image.h"
#include "platform/message_box.h"
#include "platform/paint_box.h"
#include "platform/qt_text.h"
#include "catalogue/windows/catalogue_form.h"
#include "catalogue/windows/main_window_host.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/startup.h"
#include "shell/main_state.h"
#include "support/modal_script.h"

namespace {

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // When a test calls SetUp again, the new form is constructed while the old one still
        // exists. The assignment then destroys the old one, so FormCreate runs with the new form
        // alone.
        form = std::make_unique<TForm1>();
        form->FormCreate();
        form->resize(1000, 700);
    }

    // Tool panel buttons 3 to 10 and 12 that show pressed.
    std::vector<int> PressedTools() const
    {
        // The buttons are looked up by object name and the numbers run upwards, so the result is
        // in ascending order and can be compared with a literal list: the pick and redo together
        // give {8, 12}.
        std::vector<int> pressed;
        for (int n : {3, 4, 5, 6, 7, 8, 9, 10, 12})
            if (FindButton(form.get(), QStringLiteral("VintorImage%1").arg(n))->ShowFixedPicture())
                pressed.push_back(n);
        return pressed;
    }

    // A project "open" in a temporary folder, so that a save has somewhere to go.
    void OpenBlankProject(const QString& folder)
    {
        // Fills the project state directly and writes no dum.bmp. Photo, mask and displayed bitmap
        // get the same 3 x 2 size, so that a pixel position means the same in all three.
        Main::Project.CurrentPicture = QStringToUtf8(folder + "/dum.bmp");
        Main::Project.Photo.SetSize(3, 2);
        Main::Project.Mask = TMask::CreateBlank(3, 2);
        form->image->SetBitmapSize(3, 2);
    }

    std::unique_ptr<TForm1> form;
};

}  // namespace

TEST_F(MainFormTest, StartsInTheColourViewWithTheLayerPickAndNoProject)
{
    // The form is not shown here, so isVisible() would be false for its children in any case.
    // isHidden() tells which of them were hidden explicitly.
    EXPECT_TRUE(form->Panel5->isHidden());
    EXPECT_FALSE(form->MaskView());
    EXPECT_EQ(Main::Edit.CurrentTool, TTool::LayerPick);
    EXPECT_TRUE(Main::Project.CurrentPicture.empty());
    ASSERT_EQ(Main::Project.Layers.size(), 1u);
    EXPECT_EQ(Main::Project.Layers[0].Name, OriginalLayerName);
    EXPECT_TRUE(Main::Project.Layers[0].Selected && Main::Project.Layers[0].Hidden);
    EXPECT_TRUE(Main::Project.Schemes.empty());
    EXPECT_EQ(form->ListBox2->Items(), QStringList{QStringLiteral("Originál")});
    // Layer 0 carries the Selected flag while the list has no selected row: the flag and the row
    // are separate state.
    EXPECT_EQ(form->ListBox2->ItemIndex(), -1);
    EXPECT_EQ(form->scheme->Count(), 0);
    EXPECT_TRUE(Main::Edit.Undo.Empty());
    EXPECT_EQ(Main::Edit.ZoomFactor, 1.0f);
    EXPECT_EQ(Main::Edit.PenWidth, 1);
    EXPECT_EQ(Main::Edit.FillThreshold, 20);
    EXPECT_FALSE(Main::Edit.CursorShown);
    EXPECT_EQ(Main::Edit.DrawnCursorX, -100);
    // A mask object exists even without a project, so Project.Mask can be dereferenced from the
    // start; it stays 1 x 1 until a project brings its own.
    EXPECT_EQ(Main::Project.Mask->Width, 1);
    EXPECT_EQ(Main::Project.Mask->Height, 1);
    EXPECT_TRUE(form->trackBar->isHidden() && form->trackBarKind->isHidden() &&
                form->toolOption->isHidden());
    EXPECT_FALSE(Main::Project.Modified);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zanteva"));
}

TEST_F(MainFormTest, MissingProjectFoldersAreCreatedAndExistingOnesLeftAlone)
{
    const QDir program(Utf8ToQString(Main::ProgramDir));
    // The fixture's FormCreate has already run, so one folder is removed to be found missing. The
    // other gets a file that would be lost if an existing folder were made anew.
    ASSERT_TRUE(QDir(program.filePath("interier")).removeRecursively());
    const QString marker = program.filePath("domy/keep.txt");
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    TForm1 second;
    second.FormCreate();
    EXPECT_TRUE(program.exists("interier"));
    EXPECT_TRUE(QFile::exists(marker));
    // The program folder is shared with the other tests, so the marker must not stay behind.
    QFile::remove(marker);
}

TEST_F(MainFormTest, ResetProjectEmptiesTheProjectListsAndLeavesTheRest)
{
    // A project in use: two layers, a scheme, a selected row, zoom 2, an undo step.
    Main::Project.Layers.resize(2);
    Main::Project.Layers[1].Name = "Fasada";
    form->ListBox2->Add(QStringLiteral("Fasada"));
    form->ListBox2->SetItemIndex(1);
    Main::Project.Schemes.push_back({"Jaro", Main::Project.Layers});
    form->scheme->Add(QStringLiteral("Jaro"));
    Main::Edit.ZoomFactor = 2.0f;
    PushUndoStep(Main::Project, Main::Edit);
    Main::Project.CurrentPicture = "/tmp/dum.bmp";
    Main::Project.Photo.SetSize(3, 2);
    Main::Project.Modified = true;
    Main::Edit.PenWidth = 7;
    Main::Edit.FillThreshold = 33;
    // The switch also chooses the layer pick, so the pencil expected below can come from
    // ResetProject alone.
    form->VintorImage13Click();  // the mask view

    form->ResetProject();

    ASSERT_EQ(Main::Project.Layers.size(), 1u);
    EXPECT_EQ(Main::Project.Layers[0].Name, OriginalLayerName);
    EXPECT_EQ(form->ListBox2->Items(), QStringList{QStringLiteral("Originál")});
    EXPECT_EQ(form->ListBox2->ItemIndex(), -1);
    EXPECT_TRUE(Main::Project.Schemes.empty());
    EXPECT_EQ(form->scheme->Count(), 0);
    EXPECT_EQ(Main::Edit.ZoomFactor, 1.0f);
    EXPECT_TRUE(Main::Edit.Undo.Empty());
    EXPECT_FALSE(Main::Edit.Undo.CurrentStateSaved);
    EXPECT_EQ(Main::Edit.CurrentTool, TTool::Pencil);
    // Left as they were:
    EXPECT_EQ(Main::Project.CurrentPicture, "/tmp/dum.bmp");
    EXPECT_EQ(Main::Project.Photo.Width(), 3);
    EXPECT_TRUE(Main::Project.Modified);
    EXPECT_EQ(Main::Edit.PenWidth, 7);
    EXPECT_EQ(Main::Edit.FillThreshold, 33);
    EXPECT_TRUE(form->MaskView());
    // ResetProject leaves both values, as just checked, so they are put back by hand for the tests
    // that follow.
    Main::Project.CurrentPicture.clear();
    Main::Project.Modified = false;
}

TEST_F(MainFormTest, ResetProjectChoosesThePencilButLeavesTheToolButtons)
{
    form->VintorImage13Click();  // mask view: the pick shows pressed
    form->ResetProject();
    EXPECT_EQ(Main::Edit.CurrentTool, TTool::Pencil);
    // Button 8, pressed by the mask view, stays pressed although the tool is now the pencil, whose
    // button is number 4. A caller that wants button and tool to agree has to set the buttons
    // itself.
    EXPECT_EQ(PressedTools(), std::vector<int>{8});
}

TEST_F(MainFormTest, ViewSwitch)
{
    // The two flags prepare the buttons before the mode button is clicked `presses` times;
    // `pressed` is the exact list PressedTools() must then return.
    struct Case {
        const char* name;
        int presses;
        bool pencilChosenFirst;
        bool redoPressedFirst;
        bool maskView;
        std::vector<int> pressed;
    } cases[] = {
        {"one press opens the mask view with the pick pressed", 1, false, false, true, {8}},
        {"two presses return to the colour view, the pick stays pressed", 2, false, false, false, {8}},
        {"the pencil is released when the mask view begins", 1, true, false, true, {8}},
        {"redo is not one of the tool group", 1, false, true, true, {8, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.pencilChosenFirst) {
            // Button, tool and option bar are three separate pieces of state, set here by hand to
            // what a chosen pencil looks like.
            form->VintorImage4->SetShowFixedPicture(true);
            Main::Edit.CurrentTool = TTool::Pencil;
            form->trackBar->setVisible(true);
        }
        if (c.redoPressedFirst) form->VintorImage12->SetShowFixedPicture(true);
        for (int i = 0; i < c.presses; ++i) form->VintorImage13Click();
        EXPECT_EQ(form->MaskView(), c.maskView);
        // The pick is the tool after either direction of the switch, so the same value is expected
        // for one press and for two.
        EXPECT_EQ(Main::Edit.CurrentTool, TTool::LayerPick);
        EXPECT_EQ(PressedTools(), c.pressed);
        // The option bar keeps what the pencil showed.
        EXPECT_EQ(form->trackBar->isHidden(), !c.pencilChosenFirst);
    }
}

TEST_F(MainFormTest, TheModeButtonSwitchesOncePerClickAndOncePerDoubleClick)
{
    // The double click below goes to windowHandle(), which is null until the window has been
    // created by showing it.
    form->show();
    QTest::mouseClick(form->VintorImage13, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(form->MaskView());
    // Sent to the window, a double click arrives as press, release, double click, release.
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {},
                       form->VintorImage13->mapTo(form.get(), QPoint(10, 10)));
    // The mask view was open, so one switch closes it. If both clicks of the double click counted,
    // the two switches would cancel out and the mask view would still be open.
    EXPECT_FALSE(form->MaskView());
}

TEST_F(MainFormTest, CloseQuestion)
{
    // None leaves the current picture empty, Saves points into an existing temporary folder, and
    // SaveFails points into a subfolder that is never made, so the files cannot be written.
    enum Project { None, Saves, SaveFails };
    struct Case {
        const char* name;
        bool modified;
        Project project;
        // Answers are used in the order the boxes appear: first the question, then the message
        // that reports how the save went. {IDYES, IDOK} therefore means that two boxes are
        // expected.
        std::vector<int> answers;
        bool closes;
        bool modifiedAfter;
        QStringList captions;
    } cases[] = {
        {"unchanged: nothing is asked", false, Saves, {}, true, false, {}},
        {"Cancel keeps the window and the changes", true, Saves, {IDCANCEL}, false, true, {"Dotaz"}},
        {"No closes without saving", true, Saves, {IDNO}, true, true, {"Dotaz"}},
        {"Yes saves and closes", true, Saves, {IDYES, IDOK}, true, false, {"Dotaz", "Informace"}},
        {"Yes with no project reports it and closes", true, None, {IDYES, IDOK}, true, true,
         {"Dotaz", "Chyba"}},
        {"Yes with a failing save keeps the window open", true, SaveFails, {IDYES, IDOK}, false, true,
         {"Dotaz", "Zanteva 1.2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        QTemporaryDir folder;
        if (c.project == Saves) OpenBlankProject(folder.path());
        if (c.project == SaveFails) OpenBlankProject(folder.path() + "/missing-folder");
        Main::Project.Modified = c.modified;
        form->show();
        TModalScript script;
        for (int a : c.answers) script.Answer(a);
        // close() returns whether the form accepted the close event, so false here means that the
        // window refused to go.
        EXPECT_EQ(form->close(), c.closes);
        EXPECT_EQ(form->isVisible(), !c.closes);
        EXPECT_EQ(Main::Project.Modified, c.modifiedAfter);
        QStringList captions;
        for (const TModalRequest& r : script.asked) captions << r.caption;
        EXPECT_EQ(captions, c.captions);
        if (!script.asked.empty()) {
            EXPECT_EQ(script.asked[0].text, QStringLiteral("Chcete uložit změny?"));
            EXPECT_EQ(script.asked[0].flags, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
        }
        // The mask file is named after the picture with .mask appended. Among the cases with a
        // usable folder, two answers occur just where the question was answered with Yes, so that
        // count marks the case that must leave a file.
        const bool saved = QFile::exists(folder.path() + "/dum.bmp.mask");
        EXPECT_EQ(saved, c.project == Saves && c.answers.size() == 2);
        Main::Project.CurrentPicture.clear();
    }
}

TEST_F(MainFormTest, HelpOpensThePageInTheProgramFolder)
{
    QString opened;
    // The form passes the path to this replaceable function, so the test can record it instead of
    // having a document opened.
    form->OpenDocument = [&](const QString& path) { opened = path; };
    QTest::mouseClick(form->VintorImage18, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(opened, Utf8ToQString(Main::ProgramDir) + "/help/help.htm");
}

TEST_F(MainFormTest, PaintedBandsReachTheRightEdgeOfAWideWindow)
{
    form->VintorImage13Click();
    form->resize(2600, 700);
    // Qt holds back the resize event of a hidden window until it is shown, so the bands get their
    // new widths here.
    form->show();
    for (QWidget* w : std::initializer_list<QWidget*>{form->PaintBox1, form->Shape8, form->PaintBox3, form->Shape1})
        EXPECT_EQ(w->geometry().right(), w->parentWidget()->width() - 1) << w->objectName().toStdString();
    // The left edge stays put: the band grows to the right by width and is not moved.
    EXPECT_EQ(form->PaintBox1->x(), 362);
}

TEST_F(MainFormTest, EachStripPainterPaintsTheRowsOfItsStrip)
{
    struct Case {
        TPaintBox* box;
        QLabel* strip;
        int rows;
        // The four painters share one signature and return the number of rows they painted, so a
        // member pointer lets one loop check them all.
        int (TForm1::*paint)(TPaintBox*, QPainter&);
    } cases[] = {
        {form->PaintBox1, form->Image4, 52, &TForm1::PaintBox1Paint},
        {form->PaintBox2, form->Image6, 87, &TForm1::PaintBox2Paint},
        {form->PaintBox3, form->Image7, 24, &TForm1::PaintBox3Paint},
        {form->PaintBox4, form->Image8, 67, &TForm1::PaintBox4Paint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strip->objectName().toStdString());
        const QImage strip = c.strip->pixmap().toImage();
        ASSERT_EQ(strip.height(), c.rows);
        // The canvas is 20 columns wider and 5 rows taller than the band. The magenta left there
        // shows whether a painter goes past the form's width or the strip's height.
        QImage canvas(form->width() + 20, c.rows + 5, QImage::Format_RGB32);
        canvas.fill(Qt::magenta);
        QPainter painter(&canvas);
        EXPECT_EQ(((*form).*c.paint)(c.box, painter), c.rows);
        painter.end();
        // First, middle and last row, for example 0, 26 and 51 of 52. Column 0 of the strip is
        // expected at both ends of the band, and at a form width of 1000 column 999 is painted
        // while column 1000 stays magenta.
        for (int row : {0, c.rows / 2, c.rows - 1}) {
            EXPECT_EQ(canvas.pixelColor(0, row), strip.pixelColor(0, row));
            EXPECT_EQ(canvas.pixelColor(form->width() - 1, row), strip.pixelColor(0, row));
            EXPECT_EQ(canvas.pixelColor(form->width(), row), QColor(Qt::magenta));
        }
        EXPECT_EQ(canvas.pixelColor(0, c.rows), QColor(Qt::magenta));
    }
}

TEST_F(MainFormTest, TheCatalogueWindowsReachTheMainWindowThroughTheHost)
{
    {
        // No catalogue lies beside the test program: its error box, then an empty catalogue.
        TModalScript missingCatalogue;
        // The answer must be queued before CreateForms, which raises the box while it builds the
        // forms. The enclosing block ends this script before the later one starts.
        missingCatalogue.Answer(IDOK);
        CreateForms();
        ASSERT_EQ(missingCatalogue.asked.size(), 1u);
        EXPECT_EQ(missingCatalogue.asked[0].caption, QStringLiteral("Zanteva 1.2"));
    }
    TMainWindowHost& host = MainWindowHost();
    EXPECT_EQ(&host.Project(), &Main::Project);
    // The layer pick and the layer list's swatch area reach the catalogue window.
    Form1->ShowCatalogueForLayer(0);
    EXPECT_TRUE(barvy->isVisible());
    EXPECT_EQ(barvy->windowTitle(), QStringLiteral("Originál"));
    Form1->ListBox2->Add(QStringLiteral("Fasada"));
    Form1->ListBox2->SetItemIndex(1);

    // Row 1 of the list and layer 1 of the project are made separately and have to match, because
    // the free colour below goes by the selected row.
    Main::Project.Layers.resize(2);
    const TLayerShade shade{0x3366CC, 12, 3, 4, 25};
    host.SetLayerShade(1, shade);
    EXPECT_EQ(Main::Project.Layers[1].PaintColor, 0x3366CC);
    EXPECT_EQ(Main::Project.Layers[1].Quantity, 25);
    const TLayerList before = Main::Project.Layers;
    host.SetLayerShade(2, shade);  // a layer removed since the window was opened for it
    host.SetLayerQuantity(2, 40);
    host.SetLayerQuantity(-1, 40);
    // With two layers the valid indexes are 0 and 1, so 2 and -1 fall just outside on either side.
    // Such calls are ignored without touching a layer.
    EXPECT_EQ(Main::Project.Layers, before);
    host.SetLayerQuantity(1, 30);
    EXPECT_EQ(Main::Project.Layers[1].Quantity, 30);
    // The free colour goes into the layer list's selected row.
    EXPECT_TRUE(host.GiveFreeColour(0x102030));
    EXPECT_EQ(Main::Project.Layers[1].PaintColor, 0x102030);
    // A free colour resets OdstinId to 0 but keeps the quantity, which is still the 30 set just
    // before.
    EXPECT_EQ(Main::Project.Layers[1].OdstinId, 0);
    EXPECT_EQ(Main::Project.Layers[1].Quantity, 30);

    TModalScript script;
    script.Answer(IDOK);
    EXPECT_EQ(host.ShowMessageDialog(QStringLiteral("Chyba při vkládání parametru"),
                                     QStringLiteral("Vkládaná hodnota musí být celé číslo."),
                                     TMsgDlgType::mtError, mbOK, 0, 0, barvy),
              IDOK);
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].kind, TModalRequest::Kind::MessageDialog);
    EXPECT_EQ(script.asked[0].owner, barvy);
    EXPECT_EQ(script.asked[0].caption, QStringLiteral("Chyba při vkládání parametru"));
    EXPECT_EQ(script.asked[0].buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(script.asked[0].text, QStringLiteral("Vkládaná hodnota musí být celé číslo."));

    FreeForms();
    // After FreeForms there is no host to refer to, so the call throws; the reference taken above
    // must not be used from here on.
    EXPECT_THROW(MainWindowHost(), std::logic_error);
}

TEST_F(MainFormTest, ALayersNewPaintShowsAtTheNextRedraw)
{
    QTemporaryDir folder;
    OpenBlankProject(folder.path());
    for (int x = 0; x < 3; ++x) Main::Project.Photo.SetPixel(x, 0, 0x808080);
    Main::Project.Layers.resize(2);
    // The reference stays valid because the layer list is not resized again after this point.
    TLayer& wall = Main::Project.Layers[1];
    wall.Hidden = false;
    // With the layer's real colour equal to the photo's grey, the expected pixel is the paint
    // colour itself, with no shading to work out.
    wall.RealColor = 0x808080;
    wall.PaintColor = 0x0000FF;
    // Gives layer 1 the part of the mask that holds pixel (1, 0), the one read below.
    Main::Project.Mask->FillSpan(0, 2, 0, 1);

    // The mask stays the same and just the paint changes between redraws. A paint of -1 means
    // none, so the photo's own 0x808080 has to come back after the green.
    for (TColor paint : {0x0000FF, 0x00FF00, -1}) {
        SCOPED_TRACE(paint);
        wall.PaintColor = paint;
        form->UpdateWholePicture();
        EXPECT_EQ(form->image->Bitmap().Pixel(1, 0), paint == -1 ? 0x808080 : paint);
    }
    Main::Project.CurrentPicture.clear();
}
