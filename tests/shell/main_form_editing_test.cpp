// Editing the mask on the real main window: presses and moves on the picture, the tool panel's
// buttons, zoom and the scroll box, driven as the user drives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest/QTest>

#include "controls/vintor_image.h"
#include "editor/flood_fill.h"
#include "editor/renderer.h"
#include "editor/zoom.h"
#include "platform/plain/color.h"
#include "platform/qt/message_box.h"
#include "shell/main_form.h"
#include "shell/main_state.h"
#include "shell/main_window_fixture.h"
#include "support/modal_script.h"

namespace {

constexpr TColor Grey = Rgb(120, 120, 120);
constexpr TColor Red = Rgb(210, 40, 40);
constexpr TColor FacadeMark = Rgb(30, 60, 230);

class EditingTest : public MainWindowTest {
protected:
    void SetUp() override { CreateMainWindow(1000, 700); }
    void TearDown() override
    {
        Main::Project.CurrentPicture.clear();
        Main::Project.Modified = false;
    }

    // An open project: a grey photograph with a red block at columns 10..19 of rows 5..14, the
    // layers "Originál", "Fasada" (selected, so the mask view fills it) and "Okna", the mask
    // blank, shown in the mask view at zoom 1 with "Fasada" as the current layer.
    void OpenProject(int w = 40, int h = 30)
    {
        TProject& project = Main::Project;
        project.CurrentPicture = "/tmp/zkouska.bmp";
        project.Photo.SetSize(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) project.Photo.SetPixel(x, y, (x >= 10 && x < 20 && y >= 5 && y < 15) ? Red : Grey);
        project.Mask = TMask::CreateBlank(w, h);
        project.Layers.resize(3);
        project.Layers[1].Name = "Fasada";
        project.Layers[1].MaskColor = FacadeMark;
        project.Layers[2].Name = "Okna";
        project.Layers[2].MaskColor = Rgb(250, 250, 0);
        for (const char* name : {"Fasada", "Okna"}) form->ListBox2->Add(QString::fromLatin1(name));
        form->ListBox2->SetItemIndex(1);
        form->SetDisplayPictureSize(w, h);
        form->VintorImage13Click();  // the mask view, with the pick as the tool
        form->UpdateWholePicture();
    }

    // QTest takes the point (0, 0) for the widget's centre.
    void Press(Qt::MouseButton button, int x, int y)
    {
        ASSERT_FALSE(x == 0 && y == 0);
        QTest::mousePress(form->image, button, {}, QPoint(x, y));
    }
    void Release(Qt::MouseButton button, int x, int y) { QTest::mouseRelease(form->image, button, {}, QPoint(x, y)); }
    void Move(int x, int y, Qt::MouseButtons buttons = Qt::NoButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF local(x, y);
        QMouseEvent event(QEvent::MouseMove, local, form->image->mapToGlobal(local), Qt::NoButton, buttons, modifiers);
        QApplication::sendEvent(form->image, &event);
    }
    void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5)); }

    int Layer(int x, int y) const { return Main::Project.Mask->LayerAt(x, y); }
    std::size_t Steps() const { return Main::Edit.Undo.Steps().size(); }
    QScrollBar* Horizontal() const { return form->ScrollBox1->horizontalScrollBar(); }
    QScrollBar* Vertical() const { return form->ScrollBox1->verticalScrollBar(); }

    // The mask as the pixels of one layer: every pixel of that layer, row by row.
    std::vector<std::pair<int, int>> PixelsOf(int layer) const
    {
        std::vector<std::pair<int, int>> pixels;
        const TMask& mask = *Main::Project.Mask;
        for (int y = 0; y < mask.Height; ++y)
            for (int x = 0; x < mask.Width; ++x)
                if (mask.LayerAt(x, y) == layer) pixels.push_back({x, y});
        return pixels;
    }

};

}  // namespace

TEST_F(EditingTest, APencilStrokeIsOneUndoStep)
{
    OpenProject();
    Click(form->VintorImage4);
    Press(Qt::LeftButton, 5, 5);
    Move(8, 5, Qt::LeftButton);
    Move(20, 25, Qt::LeftButton);  // no stamps between the reported positions
    Release(Qt::LeftButton, 20, 25);
    Move(30, 25);                   // without the button: only the outline moves

    // Stamps at the press and at each reported position only: column 6 between them stays.
    const std::vector<std::pair<int, int>> expected{{4, 4},   {5, 4},   {7, 4},   {8, 4},   {4, 5},  {5, 5}, {7, 5},
                                                    {8, 5},   {19, 24}, {20, 24}, {19, 25}, {20, 25}};
    EXPECT_EQ(PixelsOf(1), expected);
    EXPECT_EQ(Steps(), 1u);
    EXPECT_FALSE(Main::Edit.Undo.CurrentStateSaved);
    EXPECT_TRUE(Main::Project.Modified);
    // The mask view shows the stroke in the layer's mask colour.
    EXPECT_EQ(form->image->Bitmap().Pixel(20, 24), FacadeMark);

    // Undo and redo change the mask that the next save writes: the project is changed again.
    Main::Project.Modified = false;
    Click(form->VintorImage3);  // undo: the press and its drag together
    EXPECT_TRUE(PixelsOf(1).empty());
    EXPECT_EQ(form->image->Bitmap().Pixel(20, 24), Grey);
    EXPECT_TRUE(Main::Project.Modified);
    Main::Project.Modified = false;
    Click(form->VintorImage12);  // redo
    EXPECT_EQ(PixelsOf(1), expected);
    EXPECT_TRUE(Main::Project.Modified);
    // With nothing left to redo the click changes nothing.
    Main::Project.Modified = false;
    Click(form->VintorImage12);
    EXPECT_FALSE(Main::Project.Modified);
}

TEST_F(EditingTest, WithoutALayerTheToolsAskForOneAndChangeNothingElse)
{
    struct Case {
        TVintorImage* TForm1::*button;
        const char* text;
    } cases[] = {
        {&TForm1::VintorImage4, "Vyberte, prosím, vrstvu."},
        {&TForm1::VintorImage5, "Vyberte, prosím, vrsrvu."},
        {&TForm1::VintorImage6, "Vyberte, prosím, vrsrvu."},
        {&TForm1::VintorImage7, "Vyberte, prosím, vrsrvu."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetUp();
        OpenProject();
        form->ListBox2->SetItemIndex(-1);
        Click((*form).*c.button);
        TModalScript script;
        script.Answer(IDOK);
        Press(Qt::LeftButton, 12, 12);
        ASSERT_EQ(script.asked.size(), 1u);
        EXPECT_EQ(script.asked[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(script.asked[0].caption, QStringLiteral("Rada"));
        EXPECT_EQ(script.asked[0].flags, 48u);
        EXPECT_TRUE(Main::Project.Modified);
        EXPECT_EQ(Steps(), 0u);
        EXPECT_EQ(Main::Edit.LineStartX, -1);
        EXPECT_TRUE(PixelsOf(0).size() == 40u * 30u);
    }
}

TEST_F(EditingTest, LinesOpenClosedAndUndone)
{
    OpenProject();
    Click(form->VintorImage7);  // pen width 1
    Press(Qt::LeftButton, 5, 3);
    EXPECT_EQ(Steps(), 0u);  // the first press only sets the start
    EXPECT_EQ(Main::Edit.LineStartX, 5);
    EXPECT_TRUE(PixelsOf(1).empty());

    Press(Qt::LeftButton, 9, 3);
    EXPECT_EQ(Steps(), 1u);
    EXPECT_EQ(PixelsOf(1), (std::vector<std::pair<int, int>>{{4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}}));
    EXPECT_EQ(Main::Edit.LineStartX, 9);

    Press(Qt::LeftButton, 9, 3);  // the same pixel: a step, nothing painted
    EXPECT_EQ(Steps(), 2u);
    EXPECT_EQ(PixelsOf(1).size(), 6u);

    Click(form->VintorImage3);  // undo: the open end goes back to where that segment began
    EXPECT_EQ(Main::Edit.LineStartX, 9);
    Click(form->VintorImage3);
    EXPECT_EQ(Main::Edit.LineStartX, 5);
    EXPECT_TRUE(PixelsOf(1).empty());
    Click(form->VintorImage12);
    EXPECT_EQ(Main::Edit.LineStartX, 9);
    EXPECT_EQ(PixelsOf(1).size(), 6u);

    Press(Qt::RightButton, 20, 20);  // ends the polyline
    EXPECT_EQ(Main::Edit.LineStartX, -1);
    const std::size_t steps = Steps();
    Press(Qt::LeftButton, 30, 20);  // a new start only
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(Main::Edit.LineStartX, 30);
}

TEST_F(EditingTest, TheRubberBandLineFollowsTheMouseFromTheOpenEnd)
{
    OpenProject(200, 150);
    Click(form->VintorImage7);
    Press(Qt::LeftButton, 20, 20);
    const TBitmap24 before = form->image->Bitmap();
    Move(60, 20);
    const TBitmap24& shown = form->image->Bitmap();
    EXPECT_EQ(shown.Pixel(40, 20), ~before.Pixel(40, 20) & 0xFFFFFF);  // on the line
    EXPECT_EQ(shown.Pixel(40, 24), before.Pixel(40, 24));
    form->EraseCursorOutline();
    EXPECT_TRUE(form->image->Bitmap() == before);
}

TEST_F(EditingTest, AStaleRubberBandLineIsNeitherSeedNorBarrier)
{
    for (const bool pressOnTheLine : {false, true}) {
        SCOPED_TRACE(pressOnTheLine);
        SetUp();
        OpenProject();
        // Under the line tool the rubber-band line runs across the picture along row 20 ...
        Click(form->VintorImage7);
        Press(Qt::LeftButton, 1, 20);
        Move(39, 20);
        // ... and stays in the picture when the tool changes, until the next move.
        Click(form->VintorImage5);
        form->trackBar->setValue(1);  // threshold 5: the inverted grey would stop the fill
        Press(Qt::LeftButton, 5, pressOnTheLine ? 20 : 28);
        EXPECT_EQ(PixelsOf(1).size(), 40u * 30u - 100u);  // all the grey, both sides of the line
    }
}

TEST_F(EditingTest, AToleranceFillTakesTheAreaAndRedrawsOverTheMarks)
{
    OpenProject();
    Click(form->VintorImage5);  // threshold 20
    Press(Qt::LeftButton, 15, 10);
    EXPECT_EQ(PixelsOf(1).size(), 100u);  // the red block alone
    EXPECT_EQ(Steps(), 1u);
    EXPECT_FALSE(Main::Edit.Undo.CurrentStateSaved);
    // The block is shown in the mask colour by the redraw; the rest is the photograph again.
    EXPECT_EQ(form->image->Bitmap().Pixel(15, 10), FacadeMark);
    EXPECT_EQ(form->image->Bitmap().Pixel(25, 10), Grey);

    // Pressed on a pixel shown in the mark colour whose neighbours are too, the full fill gives
    // the layer that one pixel; outside, it is bounded by the layer's own pixels.
    Click(form->VintorImage6);
    Press(Qt::LeftButton, 15, 10);
    EXPECT_EQ(PixelsOf(1).size(), 100u);
    EXPECT_EQ(Steps(), 2u);
    Press(Qt::LeftButton, 25, 10);
    EXPECT_EQ(PixelsOf(1).size(), 40u * 30u);
}

// At zoom 2 the fill runs on the picture drawn at 1:1 and gives the mask of a fill at zoom 1;
// the zoom, the picture's size and the scroll positions come back.
TEST_F(EditingTest, AFillAtZoomTwoEqualsTheFillAtZoomOne)
{
    OpenProject(800, 600);
    Click(form->VintorImage5);
    Press(Qt::LeftButton, 30, 30);
    const std::vector<std::pair<int, int>> atOne = PixelsOf(1);

    SetUp();
    OpenProject(800, 600);
    Click(form->VintorImage9);
    ASSERT_EQ(Main::Edit.ZoomFactor, 2.0f);
    Horizontal()->setValue(150);
    Vertical()->setValue(90);
    Click(form->VintorImage5);
    Press(Qt::LeftButton, 60, 60);  // photograph pixel (30, 30)
    EXPECT_EQ(PixelsOf(1), atOne);
    EXPECT_EQ(Main::Edit.ZoomFactor, 2.0f);
    EXPECT_EQ(form->image->Bitmap().Width(), 1600);
    EXPECT_EQ(form->image->Bitmap().Height(), 1200);
    EXPECT_EQ(Horizontal()->value(), 150);
    EXPECT_EQ(Vertical()->value(), 90);
    EXPECT_TRUE(form->ScrollBox1->updatesEnabled());
    // Drawn again at zoom 2: the filled area in the mask colour, the red block as it was.
    EXPECT_EQ(form->image->Bitmap().Pixel(61, 61), FacadeMark);
    EXPECT_EQ(form->image->Bitmap().Pixel(31, 21), Red);
}

// At every zoom the fill gives the mask of the same fill at zoom 1 without a trip to zoom 1:
// the display picture keeps its buffer, its size and its scroll positions, and only what the
// fill gave the layer is redrawn, which must leave the picture as a redraw of the whole.
TEST_F(EditingTest, AFillAtAnyZoomIsTheFillAtZoomOneAndLeavesAWholeRedraw)
{
    const std::pair<int, int> presses[] = {{40, 40}, {16, 8}};  // the grey, then the red block
    OpenProject(200, 160);
    Click(form->VintorImage5);
    std::vector<std::vector<std::pair<int, int>>> atOne;
    for (const auto& [x, y] : presses) {
        Press(Qt::LeftButton, x, y);
        atOne.push_back(PixelsOf(1));
    }
    for (const float zoom : {0.25f, 0.5f, 2.0f}) {
        SCOPED_TRACE(zoom);
        SetUp();
        OpenProject(200, 160);
        while (Main::Edit.ZoomFactor < zoom) Click(form->VintorImage9);
        while (Main::Edit.ZoomFactor > zoom) Click(form->VintorImage10);
        ASSERT_EQ(Main::Edit.ZoomFactor, zoom);
        Horizontal()->setValue(7);
        Vertical()->setValue(5);
        const int horizontal = Horizontal()->value(), vertical = Vertical()->value();
        Click(form->VintorImage5);
        const std::uint8_t* buffer = form->image->Bitmap().Bits();
        for (std::size_t i = 0; i < std::size(presses); ++i) {
            Press(Qt::LeftButton, static_cast<int>(presses[i].first * zoom), static_cast<int>(presses[i].second * zoom));
            EXPECT_EQ(PixelsOf(1), atOne[i]);
            EXPECT_EQ(Main::Edit.ZoomFactor, zoom);
            EXPECT_EQ(form->image->Bitmap().Bits(), buffer);
            EXPECT_EQ(form->image->Bitmap().Width(), ZoomedSize(200, zoom));
            EXPECT_EQ(Horizontal()->value(), horizontal);
            EXPECT_EQ(Vertical()->value(), vertical);
            const TProject& project = Main::Project;
            form->EraseCursorOutline();
            TBitmap24 fresh(ZoomedSize(200, zoom), ZoomedSize(160, zoom));
            RenderRegion({project.Photo, *project.Mask, project.Layers, zoom, true}, fresh, 0, 0, 10000, 10000);
            EXPECT_TRUE(form->image->Bitmap() == fresh);
            form->DrawCursorOutline();
        }
        EXPECT_EQ(Steps(), 2u);
    }
}

// The display picture keeps its buffer while it zooms below 1 and back, never more than the
// picture at zoom 1 (the buffer of zoom 2 is given back at zoom 1), and the fills' memory goes
// with the project.
TEST_F(EditingTest, TheDisplayPictureAndTheFillsKeepTheirMemoryWithinOnePicture)
{
    OpenProject(800, 600);
    const std::size_t atOne = TBitmap24::BytesFor(800, 600);
    const std::uint8_t* buffer = form->image->Bitmap().Bits();
    Click(form->VintorImage10);
    Click(form->VintorImage10);
    ASSERT_EQ(Main::Edit.ZoomFactor, 0.25f);
    EXPECT_EQ(form->image->Bitmap().Bits(), buffer);
    EXPECT_EQ(form->image->Bitmap().BufferBytes(), atOne);
    Click(form->VintorImage9);
    Click(form->VintorImage9);
    EXPECT_EQ(form->image->Bitmap().Bits(), buffer);
    Click(form->VintorImage9);
    ASSERT_EQ(Main::Edit.ZoomFactor, 2.0f);
    EXPECT_EQ(form->image->Bitmap().BufferBytes(), 4 * atOne);
    Click(form->VintorImage10);
    EXPECT_EQ(form->image->Bitmap().BufferBytes(), atOne);

    Click(form->VintorImage5);
    Press(Qt::LeftButton, 40, 40);
    EXPECT_GT(Main::Edit.FillWorkspace.HeldBytes(), 0u);
    EXPECT_LT(Main::Edit.FillWorkspace.HeldBytes(), atOne / 4);
    form->ResetProject();
    EXPECT_EQ(Main::Edit.FillWorkspace.HeldBytes(), 0u);
}

TEST_F(EditingTest, APressOnTheLastDisplayColumnAtZoomTwoFillsFromTheLastPixel)
{
    OpenProject(10, 6);
    Main::Project.Photo.SetPixel(9, 5, Red);
    Click(form->VintorImage9);
    Click(form->VintorImage5);
    Press(Qt::LeftButton, 19, 11);  // Round(9.5) = 10, Round(5.5) = 6: one past both
    EXPECT_EQ(PixelsOf(1), (std::vector<std::pair<int, int>>{{9, 5}}));
}

TEST_F(EditingTest, WhateverHappensAtZoomOneTheZoomAndTheScrollBoxComeBack)
{
    OpenProject(800, 600);
    Click(form->VintorImage9);
    Horizontal()->setValue(200);
    Vertical()->setValue(120);
    bool sawOneToOne = false;
    EXPECT_THROW(form->RunAtZoomOne([&] {
        sawOneToOne = Main::Edit.ZoomFactor == 1.0f && form->image->Bitmap().Width() == 800 &&
                      !form->ScrollBox1->updatesEnabled();
        throw std::runtime_error("disk full");
    }),
                 std::runtime_error);
    EXPECT_TRUE(sawOneToOne);
    EXPECT_EQ(Main::Edit.ZoomFactor, 2.0f);
    EXPECT_EQ(form->image->Bitmap().Width(), 1600);
    EXPECT_EQ(Horizontal()->value(), 200);
    EXPECT_EQ(Vertical()->value(), 120);
    EXPECT_TRUE(form->ScrollBox1->updatesEnabled());
    EXPECT_EQ(form->image->Bitmap().Pixel(1599, 1199), Grey);  // drawn again at zoom 2
}

TEST_F(EditingTest, ZoomLimitsAndTheScrollRule)
{
    OpenProject(1600, 1000);
    Click(form->VintorImage9);
    EXPECT_EQ(Main::Edit.ZoomFactor, 2.0f);
    Click(form->VintorImage9);  // 6400 > 6000
    EXPECT_EQ(Main::Edit.ZoomFactor, 2.0f);
    EXPECT_EQ(form->image->Bitmap().Width(), 3200);

    for (int i = 0; i < 4; ++i) Click(form->VintorImage10);
    EXPECT_EQ(Main::Edit.ZoomFactor, 0.25f);
    EXPECT_EQ(form->image->Bitmap().Width(), 400);
    EXPECT_EQ(form->image->Bitmap().Height(), 250);

    // Zoom in from 1 with the horizontal position 100: twice that plus half the box.
    Click(form->VintorImage9);
    Click(form->VintorImage9);
    ASSERT_EQ(Main::Edit.ZoomFactor, 1.0f);
    Horizontal()->setValue(100);
    Vertical()->setValue(40);
    const int boxWidth = form->ScrollBox1->width(), boxHeight = form->ScrollBox1->height();
    Click(form->VintorImage9);
    EXPECT_EQ(Horizontal()->value(), 200 + boxWidth / 2);
    EXPECT_EQ(Vertical()->value(), 80 + boxHeight / 2);
    // Zoom out from there: the position less half the box, not halved first.
    const int h = Horizontal()->value();
    Click(form->VintorImage10);
    EXPECT_EQ(Horizontal()->value(), std::max(0, std::min(h, Horizontal()->maximum()) - boxWidth / 2));
    Horizontal()->setValue(boxWidth / 2 - 1);
    Click(form->VintorImage10);  // from a position below half the box to 0
    EXPECT_EQ(Horizontal()->value(), 0);
}

TEST_F(EditingTest, ShiftPansThePictureAndLeavesTheOutline)
{
    OpenProject(2000, 1500);
    Click(form->VintorImage4);
    Horizontal()->setValue(300);
    Vertical()->setValue(200);
    Move(500, 400);  // draws the outline
    const TEditState drawn = Main::Edit;
    Move(500, 400, Qt::NoButton, Qt::ShiftModifier);
    Move(490, 395, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(Horizontal()->value(), 310);
    EXPECT_EQ(Vertical()->value(), 205);
    EXPECT_EQ(Main::Edit.MouseX, 500);  // the picture point under the pointer
    EXPECT_EQ(Main::Edit.MouseY, 400);
    EXPECT_EQ(Main::Edit.DrawnCursorX, drawn.DrawnCursorX);
    EXPECT_EQ(Main::Edit.DrawnCursorY, drawn.DrawnCursorY);
    // With the left button and Shift the pencil does not paint.
    Move(480, 390, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(PixelsOf(1).empty());
}

TEST_F(EditingTest, TheOutlineSurvivesRedrawsAndComesOutByteForByte)
{
    for (const int zoomIns : {0, 1, 2}) {
        SCOPED_TRACE(zoomIns);
        SetUp();
        OpenProject(120, 90);
        for (int i = 0; i < zoomIns; ++i) Click(form->VintorImage9);
        Click(form->VintorImage7);
        form->trackBar->setValue(4);
        Press(Qt::LeftButton, 20, 20);
        const TBitmap24 clean = form->image->Bitmap();
        Move(70, 45);
        EXPECT_TRUE(Main::Edit.CursorShown);
        EXPECT_FALSE(form->image->Bitmap() == clean);
        form->UpdateWholePicture();  // erased, redrawn, drawn again
        EXPECT_TRUE(Main::Edit.CursorShown);
        form->EraseCursorOutline();
        EXPECT_TRUE(form->image->Bitmap() == clean);
    }
}

// The track bar marks each of its 20 positions, and at position 20 its handle ends left of the
// value's box.
TEST_F(EditingTest, TheTrackBarMarksEveryPositionAndItsHandleStaysOffTheValue)
{
    OpenProject();
    Click(form->VintorImage4);
    QSlider* bar = form->trackBar;
    bar->setValue(20);
    EXPECT_EQ(bar->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(bar->tickInterval(), 1);
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.tickPosition = bar->tickPosition();
    option.tickInterval = bar->tickInterval();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    const QRect handle = bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar);
    ASSERT_TRUE(handle.isValid());
    EXPECT_LT(bar->mapTo(form->Panel5, handle.topRight()).x(), form->toolOption->geometry().left());
    EXPECT_LT(bar->geometry().right(), form->toolOption->geometry().left());
}

TEST_F(EditingTest, ToolButtonsAndTheOptionBar)
{
    OpenProject();
    Click(form->VintorImage5);
    EXPECT_EQ(Main::Edit.CurrentTool, TTool::ToleranceFill);
    EXPECT_EQ(form->trackBarKind->text(), QStringLiteral("Práh:"));
    EXPECT_EQ(form->trackBar->value(), 4);
    EXPECT_EQ(form->toolOption->text(), QStringLiteral("20"));
    EXPECT_TRUE(form->VintorImage5->ShowFixedPicture());
    EXPECT_FALSE(form->VintorImage8->ShowFixedPicture());
    form->trackBar->setValue(7);
    EXPECT_EQ(Main::Edit.FillThreshold, 35);
    EXPECT_EQ(Main::Edit.FillTolerance, 35);
    EXPECT_EQ(form->toolOption->text(), QStringLiteral("35"));

    Click(form->VintorImage6);
    EXPECT_EQ(Main::Edit.FillTolerance, 255);
    EXPECT_TRUE(form->trackBar->isHidden() && form->trackBarKind->isHidden() && form->toolOption->isHidden());
    Click(form->VintorImage5);
    EXPECT_EQ(Main::Edit.FillTolerance, 35);
    EXPECT_EQ(form->trackBar->value(), 7);

    Click(form->VintorImage4);
    EXPECT_EQ(form->trackBarKind->text(), QStringLiteral("Tloušťka:"));
    EXPECT_EQ(form->trackBar->value(), 1);
    form->trackBar->setValue(25);  // clamped to 20
    EXPECT_EQ(Main::Edit.PenWidth, 20);
    EXPECT_EQ(form->toolOption->text(), QStringLiteral("20"));
    EXPECT_EQ(Main::Edit.FillThreshold, 35);
    EXPECT_FALSE(form->trackBar->isHidden());

    Click(form->VintorImage8);
    EXPECT_TRUE(form->trackBar->isHidden());
    EXPECT_EQ(Main::Edit.CurrentTool, TTool::LayerPick);
}

TEST_F(EditingTest, ThePickSelectsTheParentOfASubLayerAndOpensTheCatalogue)
{
    OpenProject();
    TLayer& okna = Main::Project.Layers[2];
    okna.Subordinate = true;
    okna.ParentName = "Fasada";
    Main::Project.Mask->FillSpan(0, 5, 0, 2);
    form->ListBox2->SetItemIndex(-1);
    std::vector<int> opened;
    form->ShowCatalogueForLayer = [&](int index) { opened.push_back(index); };

    Click(form->VintorImage8);
    Press(Qt::LeftButton, 30, 20);  // "Originál": only the changed flag
    EXPECT_TRUE(Main::Project.Modified);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(form->ListBox2->ItemIndex(), -1);

    Press(Qt::LeftButton, 3, 0);
    EXPECT_EQ(opened, std::vector<int>{1});
    EXPECT_EQ(form->ListBox2->ItemIndex(), 1);
    EXPECT_FALSE(Main::Project.Layers[1].Selected);
    EXPECT_EQ(Steps(), 0u);
}

TEST_F(EditingTest, TheWallColorMeasureTakesEveryButtonAndTouchesNothingElse)
{
    OpenProject();
    Click(form->VintorImage7);
    Press(Qt::LeftButton, 3, 3);  // an open polyline
    std::vector<std::optional<TColor>> measured;
    form->WallColorMeasured = [&](std::optional<TColor> color) { measured.push_back(color); };
    Main::Project.PickingWallColor = true;
    Main::Project.Modified = false;

    Press(Qt::RightButton, 15, 10);  // inside the red block, 10 pixels around
    Press(Qt::LeftButton, 1, 1);
    EXPECT_EQ(Main::Edit.LineStartX, 3);
    EXPECT_FALSE(Main::Project.Modified);
    EXPECT_EQ(Steps(), 0u);
    EXPECT_TRUE(PixelsOf(1).empty());
    ASSERT_EQ(measured.size(), 2u);
    // Columns 5..25 of rows 0..20 around (15, 10): 100 red pixels of 441, the rest grey.
    const int n = 21 * 21, red = 100;
    EXPECT_EQ(measured[0], ClampedRGB((red * 210 + (n - red) * 120) / n, (red * 40 + (n - red) * 120) / n,
                                      (red * 40 + (n - red) * 120) / n));
    // At the corner only the 12 x 12 pixels inside count: columns 10 and 11 of rows 5..11 are red.
    EXPECT_EQ(measured[1], ClampedRGB((14 * 210 + 130 * 120) / 144, (14 * 40 + 130 * 120) / 144, (14 * 40 + 130 * 120) / 144));

    // Under the measure the outline is the 20-pixel square at every zoom.
    Move(20, 20);
    EXPECT_EQ(Main::Edit.DrawnHalfSize, 10);
    Main::Project.PickingWallColor = false;
}
