/*
 * Drives the layer list of the main window with simulated clicks and keys, then compares the list
 * widget, the layers in Main::Project and the lock table of its mask with what should have
 * changed. The project and the edit state are shared globals, so tests that loop over a table of
 * cases call SetUp() again and open a new project before each case. Message boxes and the parent
 * chooser are modal, so the replies have to be queued before the command that opens them is run.
 * The last test needs no window: it paints single rows into an image and reads back pixels.
 */
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>

#include "controls/vintor_image.h"
#include "layer_fixture.h"
#include "model/mask_printers.h"
#include "model/layer_commands.h"
#include "platform/message_box.h"
#include "support/modal_script.h"

namespace {

const std::string O = OriginalLayerName;

using LayerListTest = LayerWindowTest;

// Collects the names in index order, so one comparison with an expected vector checks the number
// of layers, their names and their order together.
std::vector<std::string> LayerNames()
{
    std::vector<std::string> names;
    for (const TLayer& l : Main::Project.Layers) names.push_back(l.Name);
    return names;
}

}  // namespace

TEST_F(LayerListTest, ClickAreasOnRowZeroAndRowOneInBothViews)
{
    // Both ends of an area are inclusive and each area is 13 pixels wide: the eye covers x 6 to
    // 18, the padlock 23 to 35, the catalogue 40 to 52. Row 0 reacts to the last two only.
    enum Effect { Nothing, Eye, Padlock, Catalogue };
    struct Case {
        int row;
        int x;
        Effect effect;
    };
    // Both ends of every area and the pixels just outside them.
    const std::vector<Case> cases = {
        {1, 5, Nothing},   {1, 6, Eye},       {1, 18, Eye},       {1, 19, Nothing},    {1, 22, Nothing},
        {1, 23, Padlock},  {1, 35, Padlock},  {1, 36, Nothing},   {1, 39, Nothing},    {1, 40, Catalogue},
        {1, 52, Catalogue}, {1, 53, Nothing}, {1, 100, Nothing},  {0, 6, Nothing},     {0, 12, Nothing},
        {0, 23, Padlock},  {0, 35, Padlock},  {0, 40, Catalogue}, {0, 52, Catalogue}, {0, 100, Nothing},
    };
    for (const bool maskView : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (maskView ? "mask view" : "colour view") << ", row " << c.row
                                            << ", x " << c.x);
            // googletest has already called SetUp() once before the body. It is repeated here
            // because a click changes flags, locks and the Modified mark, and the checks below
            // assume that the case starts with none of these effects from the case before.
            SetUp();
            if (maskView) form->VintorImage13Click();
            OpenProject({O, "Fasada", "Okna"});
            // Any value other than -1 would do: it makes the check below prove that the click
            // itself reset the field, even where the click hits no area.
            Main::Edit.LineStartX = 4;
            // This has to be a copy. The click changes the stored layer, and a reference would
            // show the new flags on both sides of the comparison.
            const TLayer before = Layer(c.row);

            ClickRow(c.row, c.x);

            EXPECT_EQ(form->ListBox2->ItemIndex(), c.row);
            EXPECT_EQ(Main::Edit.LineStartX, -1);
            const TLayer& after = Layer(c.row);
            // The eye is the mask flag in the mask view and the inverse of Hidden in the colour view.
            const bool eye = c.effect == Eye;
            EXPECT_EQ(after.Selected != before.Selected, eye && maskView);
            EXPECT_EQ(after.Hidden != before.Hidden, eye && !maskView);
            // The layer starts unlocked, so one click on the padlock must lock it. The lock is
            // held twice, in the layer and in the mask's table, and both must agree after the
            // click.
            EXPECT_EQ(after.Locked, c.effect == Padlock);
            EXPECT_EQ(Main::Project.Mask->LayerLocked[static_cast<std::size_t>(c.row)], c.effect == Padlock);
            // Comparing the whole vector also catches a catalogue opened twice or for the wrong
            // row. For x 40 on row 1 it must be exactly {1}, and for x 39 it must be empty.
            EXPECT_EQ(catalogueOpenedFor, c.effect == Catalogue ? std::vector<int>{c.row} : std::vector<int>{});
            // The padlock is saved with the mask file; the eye and the selection are not.
            EXPECT_EQ(Main::Project.Modified, c.effect == Padlock);
        }
    }
}

// Moving the selection by key repeats the effect of the area last clicked on the row that is
// reached. Here the click shows layer 1, two Down keys show layers 2 and 3, Home changes nothing
// on row 0, and the next Down hides layer 1 again.
TEST_F(LayerListTest, TheArrowKeysRunTheClickAreaOfTheLastPress)
{
    OpenProject({O, "Fasada", "Okna", "Sokl"});  // new layers start hidden
    ClickRow(1, 10);                              // the eye of row 1
    QTest::keyClick(form->ListBox2, Qt::Key_Down);
    // The key is sent twice because each step acts on one row only: the first reaches row 2, the
    // second row 3.
    QTest::keyClick(form->ListBox2, Qt::Key_Down);
    EXPECT_EQ(form->ListBox2->ItemIndex(), 3);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Layer(i).Hidden) << i;
    // Row 0 has no eye; the next row reached toggles back.
    QTest::keyClick(form->ListBox2, Qt::Key_Home);
    EXPECT_TRUE(Layer(0).Hidden);
    QTest::keyClick(form->ListBox2, Qt::Key_Down);
    EXPECT_TRUE(Layer(1).Hidden);
    EXPECT_FALSE(Layer(2).Hidden);
}

// The right press has to record its x position without moving the selection or running an area. x
// 30 lies inside the padlock area, so a left click at the same place would have locked layer 2.
TEST_F(LayerListTest, ARightClickKeepsTheSelectionAndShowsThePopUpMenu)
{
    OpenProject({O, "Fasada", "Okna"});
    // x 100 lies outside the click areas, so this only selects the row. Other tests use the same x
    // for the same reason.
    ClickRow(1, 100);
    ClickRow(2, 30, Qt::RightButton);
    EXPECT_EQ(form->ListBox2->ItemIndex(), 1);
    EXPECT_EQ(Main::LayerListClickX, 30);
    EXPECT_FALSE(Layer(2).Locked);  // the right press reached no click area

    // The context menu event is sent by hand, apart from the mouse press. Its y coordinate falls
    // inside row 2, while row 1 stays selected, so the two possible targets of a menu command can
    // be told apart.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(30, 2 * LayerRowHeight + 13),
                            form->ListBox2->viewport()->mapToGlobal(QPoint(30, 2 * LayerRowHeight + 13)));
    QApplication::sendEvent(form->ListBox2->viewport(), &event);
    EXPECT_TRUE(form->PopupMenu1->isVisible());
    // The menu's commands act on the selected row, not on the row under the right click.
    form->Vlastnosti1->trigger();
    form->PopupMenu1->hide();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->EditedLayerIndex, 1);
    EXPECT_EQ(dialog->lName->text(), QStringLiteral("Fasada"));
}

// The same two buttons write Selected in the mask view and Hidden in the colour view. In the
// colour view the meaning is inverted: selecting all clears Hidden and selecting none sets it.
TEST_F(LayerListTest, SelectAllAndNoneSetTheFlagOfTheViewOnly)
{
    struct Case {
        bool maskView;
        // A pointer to member lets the table name a button before the form of that case exists. It
        // is applied to the current form only at the click.
        TVintorImage* TForm1::*button;
        std::vector<bool> selected, hidden;  // of layers 1 and 2 afterwards
    };
    // Before: layer 1 neither selected nor hidden, layer 2 both.
    const std::vector<Case> cases = {
        {true, &TForm1::VintorImage14, {true, true}, {false, true}},
        {true, &TForm1::VintorImage15, {false, false}, {false, true}},
        {false, &TForm1::VintorImage14, {false, true}, {false, false}},
        {false, &TForm1::VintorImage15, {false, true}, {true, true}},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.maskView) form->VintorImage13Click();
        OpenProject({O, "Fasada", "Okna"});
        Layer(0).Selected = Layer(0).Hidden = false;
        // Layer 2 is not written here, because a newly opened project already leaves both its
        // flags set. With layer 1 at false and layer 2 at true, a flag that should stay untouched
        // must still read {false, true}, which neither button could produce by writing one value
        // to both.
        Layer(1).Selected = Layer(1).Hidden = false;
        QTest::mouseClick((*form).*c.button, Qt::LeftButton, {}, QPoint(5, 5));
        for (int i : {1, 2}) {
            EXPECT_EQ(Layer(i).Selected, c.selected[static_cast<std::size_t>(i - 1)]) << i;
            EXPECT_EQ(Layer(i).Hidden, c.hidden[static_cast<std::size_t>(i - 1)]) << i;
        }
        EXPECT_FALSE(Layer(0).Selected || Layer(0).Hidden);  // row 0 is left alone
    }
}

// Removal has to hand over the pixels of the layer, shift the higher layer numbers down by one,
// move the locks along with them, drop the undo steps and clear the selection. Each case checks
// these together, after first answering No to show that refusing changes nothing.
TEST_F(LayerListTest, RemovingARowRenumbersTheMaskAndLeavesNoSelection)
{
    struct Case {
        const char* name;
        int removed;
        std::vector<std::string> names;
        // A run is {layer, first pixel, last pixel}, with both ends included. With layer 2
        // removed, its pixels 4 to 5 go to its parent 1, layer 3 at 6 to 7 becomes 2, and layer 4
        // at 8 to 9 becomes 3. Neighbouring runs that now have the same layer are expected to stay
        // separate.
        TMaskRow row0;
    };
    // Layers: 0 Originál, 1 Fasada, 2 Okna (sub-layer of Fasada), 3 Sokl (locked), 4 Dvere.
    const std::vector<Case> cases = {
        {"a sub-layer: its parent takes its pixels", 2, {O, "Fasada", "Sokl", "Dvere"},
         {{0, 0, 1}, {1, 2, 3}, {1, 4, 5}, {2, 6, 7}, {3, 8, 9}}},
        {"a parent: Originál takes its pixels, the sub-layer keeps its own", 1, {O, "Okna", "Sokl", "Dvere"},
         {{0, 0, 1}, {0, 2, 3}, {1, 4, 5}, {2, 6, 7}, {3, 8, 9}}},
        {"a plain layer", 4, {O, "Fasada", "Okna", "Sokl"}, {{0, 0, 1}, {1, 2, 3}, {2, 4, 5}, {3, 6, 7}, {0, 8, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        OpenProject({O, "Fasada", "Okna", "Sokl", "Dvere"});
        Layer(2).Subordinate = true;
        Layer(2).ParentName = "Fasada";
        Layer(3).Locked = true;
        // Setting the flag of the layer directly does not touch the mask, so the table entry is
        // set as well to give the state a real padlock click leaves.
        Main::Project.Mask->SetLocked(3, true);
        // Without a step on the stack, the check that the undo list is empty after the removal
        // would hold even if nothing cleared it.
        PushUndoStep(Main::Project, Main::Edit);
        const auto serial = Main::Project.LayerListSerial;
        ClickRow(c.removed, 100);

        TModalScript script;
        // Answers are used in the order they were added: the first click on the button gets No,
        // the second gets Yes.
        script.Answer(IDNO).Answer(IDYES);
        QTest::mouseClick(form->VintorImage17, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(Main::Project.Layers.size(), 5u);  // No keeps everything
        EXPECT_FALSE(Main::Project.Modified);
        QTest::mouseClick(form->VintorImage17, Qt::LeftButton, {}, QPoint(5, 5));

        // This is an ASSERT because the lines below index asked[1], which would be out of range if
        // the second box had not appeared.
        ASSERT_EQ(script.asked.size(), 2u);
        EXPECT_EQ(script.asked[1].text, QStringLiteral("Opravdu chcete vrstvu odstranit?"));
        EXPECT_EQ(script.asked[1].caption, QStringLiteral("Potvrzení"));
        EXPECT_EQ(script.asked[1].flags, unsigned(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(LayerNames(), c.names);
        EXPECT_EQ(Main::Project.Mask->Rows[0], c.row0);
        QStringList rows;
        // Layer names are held as code page 1250 bytes, while the widget holds QString, so they
        // are converted before the comparison.
        for (const std::string& n : c.names) rows << FromCp1250(n);
        EXPECT_EQ(form->ListBox2->Items(), rows);
        EXPECT_EQ(form->ListBox2->ItemIndex(), -1);
        EXPECT_TRUE(Main::Edit.Undo.Empty());
        // Only a change of the serial is required, not a particular new value.
        EXPECT_NE(Main::Project.LayerListSerial, serial);
        // Sokl's padlock moved with it when it moved down; the freed last index is unlocked.
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(Main::Project.Mask->LayerLocked[static_cast<std::size_t>(j)],
                      j < static_cast<int>(c.names.size()) && c.names[static_cast<std::size_t>(j)] == "Sokl")
                << j;
        EXPECT_TRUE(Main::Project.Modified);
    }
}

// A lock belongs to an index in the mask's table, so a lock left behind at index 1 would pass to
// the next layer created there. The padlock does not prevent the removal itself: a single Yes is
// enough.
TEST_F(LayerListTest, RemovingTheLockedLastLayerLetsTheNextNewLayerBePainted)
{
    OpenProject({O, "Fasada"});
    ClickRow(1, 30);  // the padlock
    ASSERT_TRUE(Main::Project.Mask->LayerLocked[1]);
    TModalScript script;
    script.Answer(IDYES);
    form->removeLayerClick();
    EXPECT_FALSE(Main::Project.Mask->LayerLocked[1]);
}

// Clearing is refused when either record of the lock is set, for the selected layer or for row 0,
// whose layer receives the erased pixels. The table sets the records separately to cover states in
// which they disagree.
TEST_F(LayerListTest, ClearingEndsWhateverThePadlockAndTheLockTableSay)
{
    struct Case {
        const char* name;
        // The suffix is the layer index. The padlock fields go to the flag of the layer, the table
        // fields to the lock entry in the mask.
        bool padlock2, table2, padlock0, table0;
        std::vector<int> answers;
        QString message;  // empty: the confirmation is asked
        bool cleared;
    };
    const QString locked = QStringLiteral("Vrstva je zamčená. Nejprve ji odemkněte.");
    const QString originalLocked = QStringLiteral("Vrstva \"Originál\" je zamčená. Nejprve ji odemkněte.");
    const std::vector<Case> cases = {
        {"nothing locked, Yes", false, false, false, false, {IDYES}, {}, true},
        {"nothing locked, No", false, false, false, false, {IDNO}, {}, false},
        {"the padlock open, the mask's flag set (an undo brought it back)", false, true, false, false, {IDOK}, locked, false},
        {"the padlock shut, the mask's flag clear (the dialog's OK put the padlock back)", true, false, false, false,
         {IDOK}, locked, false},
        {"Originál held only by the mask's flag", false, false, false, true, {IDOK}, originalLocked, false},
        {"Originál's padlock", false, false, true, false, {IDOK}, originalLocked, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        OpenProject({O, "Fasada", "Okna"});
        // Gives pixels 0 to 9 of mask row 1 to layer 2, so clearing is tested on a row the layer
        // fills completely as well as on row 0, where it holds only part.
        Main::Project.Mask->FillSpan(0, 9, 1, 2);
        Layer(2).Locked = c.padlock2;
        Layer(0).Locked = c.padlock0;
        Main::Project.Mask->SetLocked(2, c.table2);
        Main::Project.Mask->SetLocked(0, c.table0);
        const TMaskRow row0 = Main::Project.Mask->Rows[0];
        ClickRow(2, 100);

        TModalScript script;
        for (int a : c.answers) script.Answer(a);
        form->Vyistitvrstvu1->trigger();  // returns: no loop waits for the locks to change

        // Exactly one box is allowed: either the lock warning or the confirmation, never one after
        // the other.
        ASSERT_EQ(script.asked.size(), 1u);
        if (c.message.isEmpty()) {
            EXPECT_EQ(script.asked[0].text, QStringLiteral("Opravdu chcete smazat obsah této vrstvy?"));
            EXPECT_EQ(script.asked[0].caption, QStringLiteral("Potvrzení"));
            EXPECT_EQ(script.asked[0].flags, unsigned(MB_YESNO | MB_ICONQUESTION));
        } else {
            EXPECT_EQ(script.asked[0].text, c.message);
            EXPECT_EQ(script.asked[0].caption, QStringLiteral("Chyba"));
            EXPECT_EQ(script.asked[0].flags, unsigned(MB_ICONWARNING));
        }
        if (c.cleared) {
            // Layer 2 loses its pixels to layer 0, so pixels 4 to 9 must form one run, while the
            // run of layer 1 at 2 to 3 stays as it was.
            EXPECT_EQ(Main::Project.Mask->Rows[0], (TMaskRow{{0, 0, 1}, {1, 2, 3}, {0, 4, 9}}));
            EXPECT_EQ(Main::Project.Mask->Rows[1], (TMaskRow{{0, 0, 9}}));
        } else {
            EXPECT_EQ(Main::Project.Mask->Rows[0], row0);
            EXPECT_EQ(Main::Project.Mask->Rows[1], (TMaskRow{{2, 0, 9}}));
        }
    }
}

TEST_F(LayerListTest, CommandsThatNeedALayerIgnoreRowZeroAndNoRow)
{
    // -1 stands for no selected row and is reached by not clicking at all after the project is
    // opened.
    for (const int row : {-1, 0}) {
        SCOPED_TRACE(row);
        SetUp();
        OpenProject({O, "Fasada"});
        // A real colour is needed here: resetting to the original colour stores -1, and that would
        // go unnoticed if the layer already had no colour.
        Layer(0).PaintColor = 0x112233;
        if (row == 0) ClickRow(0, 100);
        // A copy of the whole list, so that a change to any compared field of a layer, or to the
        // number of layers, shows up after the five commands.
        const TLayerList layers = Main::Project.Layers;
        TModalScript script;  // any box would fail the test
        form->Nastavitoriginlnbarvu1->trigger();
        form->Vyistitvrstvu1->trigger();
        form->Povolitpodditvrstvu1->trigger();
        form->Vlastnosti1->trigger();
        form->removeLayerClick();
        EXPECT_EQ(Main::Project.Layers, layers);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(Main::Project.PickingWallColor);
    }
}

// Returning to the original colour sets PaintColor to -1 and nothing else. The other fields get
// different numbers, so a value that is cleared or copied into the wrong field is noticed.
TEST_F(LayerListTest, TheOriginalColourKeepsTheCatalogueKeys)
{
    OpenProject({O, "Fasada"});
    Layer(1).PaintColor = 0x3366CC;
    Layer(1).OdstinId = 12;
    Layer(1).VejirId = 3;
    Layer(1).FirmaId = 4;
    Layer(1).Quantity = 25;
    ClickRow(1, 100);
    form->Nastavitoriginlnbarvu1->trigger();
    EXPECT_EQ(Layer(1).PaintColor, -1);
    EXPECT_EQ(Layer(1).OdstinId, 12);
    EXPECT_EQ(Layer(1).VejirId, 3);
    EXPECT_EQ(Layer(1).FirmaId, 4);
    EXPECT_EQ(Layer(1).Quantity, 25);
}

// ---- sub-layers and the parent chooser --------------------------------------------------------

TEST_F(LayerListTest, TheChooserPreselectsTheKeptParentAndMapsItsRowsBack)
{
    // The chooser lists the layers without the one being linked, so its rows and the layer indexes
    // differ from that layer on. With layer 2 left out, rows 0 and 1 are layers 0 and 1, row 2 is
    // layer 3 and row 3 is layer 4.
    enum Act { PickRowThenOk, Ok, Cancel, Escape, CloseBox, OkWithoutRowThenCancel };
    struct Case {
        const char* name;
        std::string kept;  // Okna's parent name before
        int preselected;   // the row selected when the chooser shows
        Act act;
        int row;           // for PickRowThenOk
        bool subordinate;
        std::string parent;
    };
    // Layers: 0 Originál, 1 Fasada, 2 Okna (the one linked), 3 Sokl, 4 Dvere.
    const std::vector<Case> cases = {
        {"the kept name of layer 4 preselects row 3", "Dvere", 3, Ok, 0, true, "Dvere"},
        {"a row above the layer itself", "Fasada", 1, Ok, 0, true, "Fasada"},
        {"a row below it maps one layer further", "", -1, PickRowThenOk, 2, true, "Sokl"},
        {"Originál can be a parent", "", -1, PickRowThenOk, 0, true, O},
        {"cancel keeps the layer free and its kept name", "Dvere", 3, Cancel, 0, false, "Dvere"},
        {"Escape is cancel", "Sokl", 2, Escape, 0, false, "Sokl"},
        {"the close box is cancel", "Sokl", 2, CloseBox, 0, false, "Sokl"},
        {"OK without a row does nothing until cancel", "Nikdo", -1, OkWithoutRowThenCancel, 0, false, "Nikdo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        OpenProject({O, "Fasada", "Okna", "Sokl", "Dvere"});
        // The parent name is set while Subordinate stays false. This is the state of a layer that
        // was freed earlier, and the name serves only to preselect a row.
        Layer(2).ParentName = c.kept;
        ClickRow(2, 100);
        // A confirmed choice before, so that the cancelling ways cannot lean on a stale result.
        chooser->ChooseCancelled = false;

        // -2 differs from a valid row and from -1 for no row, so the check fails if the chooser is
        // never inspected.
        int shownRow = -2;
        QStringList shownRows;
        bool stayedOpen = false;
        // The call has to be queued before the command is triggered, because the command does not
        // return while the chooser is open. The lambda then runs inside the modal event loop. It
        // may capture locals by reference, since they outlive that loop.
        QTimer::singleShot(0, chooser.get(), [&] {
            shownRow = chooser->list->ItemIndex();
            shownRows = chooser->list->Items();
            switch (c.act) {
            case PickRowThenOk:
                // The rows of the chooser are 13 pixels high and the click aims at the middle: row
                // 2 is hit at y 32.
                QTest::mouseClick(chooser->list->viewport(), Qt::LeftButton, {}, QPoint(20, c.row * 13 + 6));
                QTest::mouseClick(chooser->VintorImage1, Qt::LeftButton, {}, QPoint(5, 5));
                break;
            case Ok: QTest::mouseClick(chooser->VintorImage1, Qt::LeftButton, {}, QPoint(5, 5)); break;
            case Cancel: QTest::mouseClick(chooser->VintorImage2, Qt::LeftButton, {}, QPoint(5, 5)); break;
            case Escape: QTest::keyClick(chooser.get(), Qt::Key_Escape); break;
            case CloseBox: chooser->close(); break;
            case OkWithoutRowThenCancel:
                QTest::mouseClick(chooser->VintorImage1, Qt::LeftButton, {}, QPoint(5, 5));
                stayedOpen = chooser->isVisible();
                // The chooser is still open after OK without a row, so it has to be cancelled
                // here. Otherwise the modal loop would never end and the test would hang.
                QTest::mouseClick(chooser->VintorImage2, Qt::LeftButton, {}, QPoint(5, 5));
                break;
            }
        });
        form->Povolitpodditvrstvu1->trigger();

        EXPECT_EQ(shownRows, (QStringList{QStringLiteral("Originál"), "Fasada", "Sokl", "Dvere"}));
        EXPECT_EQ(shownRow, c.preselected);
        EXPECT_EQ(stayedOpen, c.act == OkWithoutRowThenCancel);
        EXPECT_FALSE(chooser->isVisible());
        EXPECT_EQ(Layer(2).Subordinate, c.subordinate);
        EXPECT_EQ(Layer(2).ParentName, c.parent);
    }
}

// The command works as a switch: on a sub-layer it only clears Subordinate. The parent's name must
// survive, since the chooser uses it to preselect a row the next time.
TEST_F(LayerListTest, ASubLayerIsFreedWithoutAskingAndKeepsItsParentsName)
{
    OpenProject({O, "Fasada", "Okna"});
    Layer(2).Subordinate = true;
    Layer(2).ParentName = "Fasada";
    ClickRow(2, 100);
    form->Povolitpodditvrstvu1->trigger();  // no chooser: a modal window would block here
    EXPECT_FALSE(Layer(2).Subordinate);
    EXPECT_EQ(Layer(2).ParentName, "Fasada");
}

// ---- drawing ------------------------------------------------------------------------------------

namespace {

// The icon as the row shows it: drawn over the row's background.
QImage Composited(const QImage& icon, const QColor& background)
{
    // RGB32 has no transparency, so translucent icon pixels are blended with the background here
    // and can be compared with those of a painted row, which uses the same format.
    QImage image(icon.size(), QImage::Format_RGB32);
    image.fill(background);
    // The temporary painter is destroyed at the end of this statement, so painting is finished
    // before the image is returned.
    QPainter(&image).drawImage(0, 0, icon);
    return image;
}

// The inside of an icon's box (its frame and bottom rows left out) equals the icon.
bool BoxShows(const QImage& row, int x0, const QImage& icon)
{
    // The box starts at y 5 of the row, so this compares rows 6 to 17 and columns x0 + 1 to x0 +
    // 13. One differing pixel is enough to fail.
    for (int y = 1; y < 13; ++y)
        for (int x = 1; x < 14; ++x)
            if (row.pixelColor(x0 + x, 5 + y) != icon.pixelColor(x, y)) return false;
    return true;
}

}  // namespace

TEST(LayerRowDrawing, EyePadlockNameCrossAndSwatch)
{
    struct Case {
        const char* name;
        int index;
        bool selected, maskView, subordinate, locked, selectedFlag, hidden;
        // The lowest byte is red: 0x0000FF is expected to appear as QColor(255, 0, 0).
        TColor paint;
        bool eye;       // an eye is drawn at all
        // Follows the selected flag in the mask view and the inverse of the hidden flag in the
        // colour view. The cases set both flags alike, so reading the wrong one would give the
        // opposite eye.
        bool eyeOpen;   // the open eye rather than the faded one
        QColor swatch;  // invalid: no swatch
    };
    const std::vector<Case> cases = {
        {"row 0 has neither eye nor swatch", 0, false, false, false, false, true, true, 0x00FF00, false, false, {}},
        {"a shaded layer shown in the colour view", 1, false, false, false, false, false, false, 0x0000FF, true, true,
         QColor(255, 0, 0)},
        {"hidden in the colour view", 1, false, false, false, false, true, true, 0x0000FF, true, false, QColor(255, 0, 0)},
        {"the mask view shows the mask flag", 1, false, true, false, false, true, true, 0x0000FF, true, true,
         QColor(255, 0, 0)},
        {"without a shade the swatch is black", 2, true, false, true, true, false, false, -1, true, true,
         QColor(0, 0, 0)},
    };
    const TLayerRowIcons& icons = LayerRowIcons();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(129, LayerRowHeight, QImage::Format_RGB32);
        // Magenta is not a colour the row should contain, so any background pixel that the drawing
        // leaves unpainted fails its check.
        image.fill(Qt::magenta);
        TLayer layer;
        layer.Subordinate = c.subordinate;
        layer.Locked = c.locked;
        layer.Selected = c.selectedFlag;
        layer.Hidden = c.hidden;
        layer.PaintColor = c.paint;
        TLayerRowLook look{c.selected, c.maskView, Qt::black, Qt::white};
        {
            // The inner block destroys the painter before the pixels are read.
            QPainter painter(&image);
            DrawLayerRow(painter, image.rect(), c.index, QStringLiteral("Fasáda"), layer, look, icons);
        }
        const QColor background = c.selected ? QColor(0x85, 0xA9, 0xC9) : QColor(0xDF, 0xF7, 0xFD);
        const QColor frame(0x80, 0x80, 0x80);
        EXPECT_EQ(image.pixelColor(120, 2), background);
        EXPECT_EQ(image.pixelColor(120, 26), background);
        // The boxes of the padlock (its icon's bottom row blanked) and of the eye, where no
        // cross runs over them.
        if (!c.subordinate) {
            EXPECT_EQ(image.pixelColor(22, 5), frame);
            EXPECT_EQ(image.pixelColor(36, 18), frame);
            EXPECT_EQ(image.pixelColor(37, 18), background);
            for (int x = 22; x < 38; ++x) EXPECT_EQ(image.pixelColor(x, 19), background) << x;
            EXPECT_TRUE(BoxShows(image, 22, Composited(c.locked ? icons.Locked : icons.Unlocked, background)));
            // The opposite icon must not match. This proves that the two icons differ inside the
            // box and that the check above can tell them apart.
            EXPECT_FALSE(BoxShows(image, 22, Composited(c.locked ? icons.Unlocked : icons.Locked, background)));
            EXPECT_EQ(image.pixelColor(5, 5) == frame, c.eye);
            EXPECT_EQ(image.pixelColor(19, 18) == frame, c.eye);
            if (c.eye) {
                EXPECT_TRUE(BoxShows(image, 5, Composited(c.eyeOpen ? icons.EyeShown : icons.EyeHidden, background)));
                EXPECT_FALSE(BoxShows(image, 5, Composited(c.eyeOpen ? icons.EyeHidden : icons.EyeShown, background)));
            }
        }
        // The swatch: outline, fill, and its right and bottom edges left out.
        if (c.swatch.isValid()) {
            EXPECT_EQ(image.pixelColor(39, 5), frame);
            EXPECT_EQ(image.pixelColor(52, 18), frame);
            EXPECT_EQ(image.pixelColor(46, 12), c.swatch);
            EXPECT_EQ(image.pixelColor(53, 12), background);
            EXPECT_EQ(image.pixelColor(46, 19), background);
        } else {
            // x 41 lies where a swatch would be but left of the name, which starts at x 45 in row
            // 0. At x 46 a letter could be hit instead.
            EXPECT_EQ(image.pixelColor(41, 12), background);
        }
        // The red cross over the eye and the padlock marks a sub-layer.
        EXPECT_EQ(image.pixelColor(30, 15) == QColor(255, 0, 0), c.subordinate);
        // A second point in the same column, at another height, so that both strokes of the cross
        // are sampled.
        EXPECT_EQ(image.pixelColor(30, 7) == QColor(255, 0, 0), c.subordinate);
        // The name starts at x 45 in row 0 and at x 55 below.
        auto inkIn = [&](int x0, int x1) {
            // x1 is excluded and y runs from 5 to 19. Any pixel that differs from the background
            // counts as ink, including the softened edges of letters.
            for (int x = x0; x < x1; ++x)
                for (int y = 5; y < 20; ++y)
                    if (image.pixelColor(x, y) != background) return true;
            return false;
        };
        const int nameX = c.index == 0 ? 45 : 55;
        // The two columns before the name must be empty and the ten from its start must hold ink,
        // which pins the start closely. Below row 0 these are x 53 to 54 and 55 to 64, just clear
        // of the swatch, which ends at 52.
        EXPECT_FALSE(inkIn(nameX - 2, nameX));
        EXPECT_TRUE(inkIn(nameX, nameX + 10));
    }
}
