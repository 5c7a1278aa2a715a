// A long run of random use: the real main window, offscreen, with the layer dialog, the parent
// chooser and the project list, driven from a fixed seed through thousands of the user's own
// actions (strokes, lines, fills, undo and redo, zoom, the layer and scheme commands, save, open,
// import), every modal box answered as a user might. After every action the state must hold
// together: every mask row whole, every layer index inside the list, the undo chain in range,
// the display picture the same as a fresh redraw of the whole picture, and a saved mask file
// the same as what was saved. Any box that reports an exception fails the run.
//
// ZANTEVA_RANDOM_ACTIONS sets the number of actions (CI runs the default), ZANTEVA_RANDOM_SEED
// the seed; tools/soak runs a long one and reads the memory figures it prints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "controls/vintor_image.h"
#include "editor/renderer.h"
#include "editor/zoom.h"
#include "model/layer_commands.h"
#include "model/project_files.h"
#include "platform/qt/message_box.h"
#include "platform/qt/modal.h"
#include "platform/qt/qt_text.h"
#include "shell/forms.h"
#include "shell/layer_form.h"
#include "shell/layer_list_drawing.h"
#include "shell/main_form.h"
#include "shell/main_state.h"
#include "shell/main_window_fixture.h"
#include "shell/open_list_form.h"
#include "shell/parent_chooser_form.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The closing slash lets PhotoToImport append a bare file name.
const std::string Pictures = std::string(TEST_DATA_DIR) + "/pictures/";

// An unset or empty variable gives the fallback. Text that does not begin with a number gives 0
// through strtol, not the fallback: "abc" as the number of actions means that the loop never runs,
// and the test then fails because no save was checked.
long EnvironmentNumber(const char* name, long fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// Resident memory of the process in kB, as the system counts it.
long ResidentKilobytes(const char* field = "VmRSS:")
{
    // Each line here reads like "VmRSS:   12345 kB". The extraction stops at white space, so the
    // key keeps its colon and the field passed in must have it too.
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == field) {
            status >> value;
            return value;
        }
        // Drops the rest of a line that is not wanted, so that the next word read is again a key
        // and not a value or unit.
        status.ignore(1 << 10, '\n');
    }
    // Reached when the field is absent or the file cannot be opened, as on a system without /proc.
    // The figures are only printed and recorded, so a 0 does not fail the run.
    return 0;
}

// The texts of the boxes a user meets in normal use; any other box is a fault.
const std::set<QString> ExpectedMessages = {
    QStringLiteral("Chcete uložit změny?"),
    QStringLiteral("Chcete uložit změny v dokumentu?"),
    QStringLiteral("Chcete použít dříve uložené schéma?"),
    QStringLiteral("Opravdu chcete vrstvu odstranit?"),
    QStringLiteral("Opravdu chcete smazat obsah této vrstvy?"),
    QStringLiteral("Soubor byl uložen"),
    QStringLiteral("Není co ukládat"),
    QStringLiteral("Vyberte, prosím, vrstvu."),
    QStringLiteral("Vyberte, prosím, vrsrvu."),
    QStringLiteral("Vrstva je zamčená. Nejprve ji odemkněte."),
    QStringLiteral("Vrstva \"Originál\" je zamčená. Nejprve ji odemkněte."),
    QStringLiteral("Obrázek daného jména již v databázi existuje."),
    QStringLiteral("Vrstva téhož jména již v seznamu existuje."),
    QStringLiteral("Seznam vrstev se mezitím změnil (vrstva byla smazána nebo byl otevřen jiný projekt). "
                   "Úpravy vrstvy nebyly uloženy."),
};

// State of one run, shared by three parts. Act picks and runs an action; a modal box raised
// meanwhile comes to Answer through the modal hook; CheckState looks at the result once the action
// has returned. Answer cannot check a save itself, so it leaves the saved flag for CheckState. The
// fields action and actionName are there for the failure messages of both.
class RandomUseTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        ResetProgramState();
        Main::ProgramDir = program.Path().string();
        fs::create_directory(program / "domy");
        fs::create_directory(program / "interier");
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->FormCreate();
        // Set a second time because FormCreate points ProgramDir at the folder of the executable.
        // Without this line the run would work in that folder and not in the temporary one.
        Main::ProgramDir = program.Path().string();
        dialog = std::make_unique<TeLayer>();
        eLayer = dialog.get();
        dialog->FormCreate();
        chooser = std::make_unique<TForm2>();
        Form2 = chooser.get();
        list = std::make_unique<TOpenList>();
        OpenList = list.get();
        form->resize(1000, 700);
        form->show();
        // The hook captures this fixture, so TearDown must take it away before the fixture goes.
        // It is installed last, when all the forms that the actions use exist.
        SetModalHook([this](const TModalRequest& r) { return Answer(r); });
    }

    // The order matters. The hook goes first, so that no box reaches Answer during the
    // dismantling. The global pointers are cleared before the forms they point to are destroyed,
    // and the forms go in the reverse order of their creation.
    void TearDown() override
    {
        SetModalHook({});
        OpenList = nullptr;
        Form2 = nullptr;
        eLayer = nullptr;
        Form1 = nullptr;
        list.reset();
        chooser.reset();
        dialog.reset();
        form.reset();
        ResetProgramState();
    }

    // A number from 0 to n - 1. For n of 0 or less it gives 0 without drawing from the generator,
    // so Below(Count()) on an empty list yields row 0, which ClickListRow then turns away.
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    // Each call uses up one draw, so adding or removing a call anywhere changes everything that
    // follows for the same seed.
    bool Chance(int percent) { return Below(100) < percent; }

    // ---- the user's answers ----------------------------------------------------------------

    TModalAnswer Answer(const TModalRequest& r)
    {
        switch (r.kind) {
        case TModalRequest::Kind::InputBox:  // a scheme's name, or cancel
            // The counter is shared with the layer names of FinishLayerDialog, so a number is
            // never used twice: after "Schéma 7" the next new name may be "V8".
            return Chance(90) ? TModalAnswer{IDOK, QStringLiteral("Schéma %1").arg(++named)} : TModalAnswer{IDCANCEL, {}};
        case TModalRequest::Kind::OpenDialog: return {IDOK, Utf8ToQString(PhotoToImport())};
        case TModalRequest::Kind::MessageBox:
        case TModalRequest::Kind::MessageDialog: break;
        default: ADD_FAILURE() << "unexpected dialog: " << r.caption.toStdString(); return {IDCANCEL, {}};
        }
        // An unknown text is reported as a non-fatal failure and answered with OK, so the run goes
        // on and can show further faults.
        if (!ExpectedMessages.count(r.text)) {
            ADD_FAILURE() << "action " << action << " (" << actionName << "): box \"" << r.caption.toStdString()
                          << "\": " << r.text.toStdString();
            return {IDOK, {}};
        }
        // The box appears while the action is still running, so the file is not read here;
        // CheckState does that after the action.
        if (r.text == QStringLiteral("Soubor byl uložen")) saved = true;
        // Cancel is drawn first, at 15%. Yes and No share the remaining 85%, about 42.5% each.
        if (r.flags & MB_YESNOCANCEL) return {Chance(15) ? IDCANCEL : Chance(50) ? IDYES : IDNO, {}};
        if (r.flags & MB_YESNO) return {Chance(80) ? IDYES : IDNO, {}};
        return {IDOK, {}};
    }

    // A copy of a small photograph, mostly under a name no project has yet.
    std::string PhotoToImport()
    {
        static const char* sources[] = {"photo-128x86.jpg", "baseline-41x29.jpg", "progressive-41x29.jpg"};
        // In 15% of the calls the latest number comes again, which lets the box about an existing
        // picture name appear. The maximum with 1 covers a call before any new number was given
        // out.
        const int n = Chance(85) ? ++imported : std::max(imported, 1);
        const fs::path photo = photos / ("dum" + std::to_string(n) + ".jpg");
        // Overwriting is needed for the repeated numbers: the file is already in the folder then,
        // and copy_file would throw without this option.
        fs::copy_file(Pictures + sources[Below(3)], photo, fs::copy_options::overwrite_existing);
        return photo.string();
    }

    // ---- the user's actions ------------------------------------------------------------------

    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }

    QPoint SomewhereOnThePicture()
    {
        // The bounds come from the display picture, which is already zoomed, so the points are in
        // widget pixels. A width of 128 gives x from 1 to 127. The inner maximum keeps the range
        // at one value or more for a tiny or empty picture.
        const TBitmap24& display = form->image->Bitmap();
        // QTest reads (0, 0) as the widget's centre.
        return {1 + Below(std::max(display.Width() - 1, 1)), 1 + Below(std::max(display.Height() - 1, 1))};
    }

    void Press(Qt::MouseButton b, QPoint p) { QTest::mousePress(form->image, b, {}, p); }
    void Release(Qt::MouseButton b, QPoint p) { QTest::mouseRelease(form->image, b, {}, p); }
    void Drag(QPoint p)
    {
        // A move has no button that changed, hence NoButton, while the held buttons name the left
        // one; that is what marks it as a drag. The event is sent, not posted, so it has been
        // handled when Drag returns.
        QMouseEvent event(QEvent::MouseMove, QPointF(p), form->image->mapToGlobal(QPointF(p)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->image, &event);
    }

    void ClickListRow(TListBox* box, int row, int x)
    {
        // Callers pass Below(Count()) unchecked; with an empty list that is row 0, and the action
        // does nothing.
        if (row < 0 || row >= box->Count()) return;
        box->SetItemIndex(row);  // scrolls it into view
        // Clears the selection made for the scrolling, so that the click itself has to select the
        // row. The rectangle of the row is asked for only after the scrolling, when its place in
        // the viewport is settled.
        box->SetItemIndex(-1);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(x, box->ItemRect(row).center().y()));
    }

    void SelectLayerRow() { ClickListRow(form->ListBox2, Below(form->ListBox2->Count()), 100); }

    void Stroke()
    {
        Click(form->VintorImage4);
        if (Chance(30)) form->trackBar->setValue(1 + Below(20));
        QPoint p = SomewhereOnThePicture();
        Press(Qt::LeftButton, p);
        // From 0 to 5 moves. p keeps the last point, so the button is released where the drag
        // ended; with no moves the press and the release fall on one point.
        for (int i = Below(6); i > 0; --i) Drag(p = SomewhereOnThePicture());
        Release(Qt::LeftButton, p);
    }

    void Lines()
    {
        Click(form->VintorImage7);
        // One to four clicks. In 40% of the runs no right click follows, and the next action
        // starts from whatever state these clicks left.
        for (int i = 1 + Below(4); i > 0; --i) QTest::mouseClick(form->image, Qt::LeftButton, {}, SomewhereOnThePicture());
        if (Chance(60)) QTest::mouseClick(form->image, Qt::RightButton, {}, SomewhereOnThePicture());
    }

    void Fill()
    {
        Click(Chance(70) ? form->VintorImage5 : form->VintorImage6);
        QTest::mouseClick(form->image, Chance(90) ? Qt::LeftButton : Qt::MiddleButton, {}, SomewhereOnThePicture());
    }

    void NewLayer()
    {
        Click(form->VintorImage16);
        // The dialog does not block the window, so it may stay open over later actions that remove
        // layers or open another project. CheckState watches the index it keeps, and a later
        // "layer dialog" action finishes it.
        if (!dialog->isVisible() || Chance(20)) return;  // left open for a while
        FinishLayerDialog();
    }

    void FinishLayerDialog()
    {
        // As an action of its own this is also drawn while no dialog is open, and then does
        // nothing.
        if (!dialog->isVisible()) return;
        // A new layer gets a name each time, an existing one in half of the cases. In 5% of these
        // the name is that of the first layer, to provoke the refusal of a duplicate.
        if (dialog->EditedLayerIndex == NewLayerIndex || Chance(50))
            dialog->lName->setText(Chance(95) ? QStringLiteral("V%1").arg(++named) : QStringLiteral("Originál"));
        Click(Chance(85) ? dialog->VintorImage1 : dialog->VintorImage2);
        if (dialog->isVisible()) Click(dialog->VintorImage2);  // an empty name keeps it open
    }

    void Parent()
    {
        SelectLayerRow();
        // Queued before the trigger below, because a modal chooser keeps that call from returning
        // until it closes; the callback runs inside the chooser's own event loop. If the chooser
        // is not showing when it fires, it does nothing.
        QTimer::singleShot(0, chooser.get(), [this] {
            if (!chooser->isVisible()) return;
            if (Chance(75) && chooser->list->Count() > 0) {
                chooser->list->SetItemIndex(Below(chooser->list->Count()));
                Click(chooser->VintorImage1);
            }
            // Whatever happened above, the chooser must be closed here, or its loop would never
            // end and the run would hang.
            if (chooser->isVisible()) Click(chooser->VintorImage2);
        });
        form->Povolitpodditvrstvu1->trigger();
    }

    void Open()
    {
        // Same scheme as in Parent: the callback is queued first and works inside the modal loop
        // that the click below starts.
        QTimer::singleShot(0, list.get(), [this] {
            if (!list->isVisible()) return;
            if (Chance(85) && list->ListBox1->Count() > 0) {
                list->ListBox1->SetItemIndex(Below(list->ListBox1->Count()));
                list->Vybratprojekt1Click();
            }
            // Ends the modal loop when no project was picked or the choice left the list open.
            if (list->isVisible()) list->reject();
        });
        Click(form->VintorImage1);
    }

    void Act()
    {
        struct TAction {
            const char* name;
            int weight;
            void (RandomUseTest::*run)();
        };
        static const TAction actions[] = {
            {"stroke", 18, &RandomUseTest::Stroke},
            {"lines", 9, &RandomUseTest::Lines},
            {"fill", 9, &RandomUseTest::Fill},
            {"undo", 10, &RandomUseTest::Undo},
            {"redo", 6, &RandomUseTest::Redo},
            {"zoom in", 4, &RandomUseTest::ZoomIn},
            {"zoom out", 4, &RandomUseTest::ZoomOut},
            {"view", 3, &RandomUseTest::SwitchView},
            {"layer row", 9, &RandomUseTest::SelectLayerRow},
            {"padlock", 3, &RandomUseTest::Padlock},
            {"eye", 2, &RandomUseTest::Eye},
            {"new layer", 5, &RandomUseTest::NewLayer},
            {"layer dialog", 2, &RandomUseTest::FinishLayerDialog},
            {"properties", 2, &RandomUseTest::Properties},
            {"remove layer", 3, &RandomUseTest::Remove},
            {"clear layer", 3, &RandomUseTest::ClearLayer},
            {"parent", 3, &RandomUseTest::Parent},
            {"save scheme", 3, &RandomUseTest::SaveScheme},
            {"apply scheme", 4, &RandomUseTest::ApplyScheme},
            {"save", 4, &RandomUseTest::Save},
            {"open", 2, &RandomUseTest::Open},
            {"import", 1, &RandomUseTest::Import},
        };
        // Summed from the table, so an action can be added or reweighted in one place. With the
        // present weights the total is 109, and an import comes about 37 times in 4000 actions.
        int total = 0;
        for (const TAction& a : actions) total += a.weight;
        int pick = Below(total);
        for (const TAction& a : actions) {
            // Takes the weights off one by one until the number falls below zero. A pick of 30
            // becomes 12 after "stroke", 3 after "lines" and -6 at "fill", which runs. Since the
            // pick is below the total, some action is always found.
            if ((pick -= a.weight) >= 0) continue;
            // Set before the action runs, because Answer names it in the failure of an unexpected
            // box.
            actionName = a.name;
            ++done[a.name];
            (this->*a.run)();
            return;
        }
    }

    void Undo() { Click(form->VintorImage3); }
    void Redo() { Click(form->VintorImage12); }
    void ZoomIn() { Click(form->VintorImage9); }
    void ZoomOut() { Click(form->VintorImage10); }
    void SwitchView() { Click(form->VintorImage13); }
    // The x decides which part of the row is hit: 29 here, 12 in Eye, and 100 to select the row
    // alone.
    void Padlock() { ClickListRow(form->ListBox2, Below(form->ListBox2->Count()), 29); }
    void Eye() { ClickListRow(form->ListBox2, Below(form->ListBox2->Count()), 12); }
    void Properties()
    {
        SelectLayerRow();
        form->Vlastnosti1->trigger();
        // In 30% of the cases the dialog stays open for later actions, as in NewLayer.
        if (Chance(70)) FinishLayerDialog();
    }
    void Remove()
    {
        SelectLayerRow();
        Click(form->VintorImage17);
    }
    void ClearLayer()
    {
        SelectLayerRow();
        form->Vyistitvrstvu1->trigger();
    }
    void SaveScheme() { Click(form->saveNewScheme); }
    void ApplyScheme() { ClickListRow(form->scheme, Below(form->scheme->Count()), 20); }
    void Save() { Click(form->VintorImage2); }
    void Import() { Click(form->VintorImage11); }

    // ---- what must hold after every action ------------------------------------------------------

    void CheckState()
    {
        const TProject& project = Main::Project;
        // Dereferenced without a test, so the project must have a mask even while none is open. A
        // failed ASSERT below leaves this function at once and ends the run; a failed EXPECT lets
        // both go on.
        const TMask& mask = *project.Mask;
        const std::string at = "after action " + std::to_string(action) + " (" + actionName + ")";
        SCOPED_TRACE(at);

        // The layer list and its rows, the scheme list and its rows.
        ASSERT_FALSE(project.Layers.empty());
        ASSERT_LE(project.Layers.size(), static_cast<std::size_t>(MaxLayers));
        EXPECT_EQ(project.Layers[0].Name, OriginalLayerName);
        ASSERT_EQ(form->ListBox2->Count(), static_cast<int>(project.Layers.size()));
        for (std::size_t i = 0; i < project.Layers.size(); ++i)
            ASSERT_EQ(form->ListBox2->Item(static_cast<int>(i)), FromCp1250(project.Layers[i].Name));
        ASSERT_EQ(form->scheme->Count(), static_cast<int>(project.Schemes.size()));
        EXPECT_LT(form->ListBox2->ItemIndex(), form->ListBox2->Count());
        if (dialog->isVisible()) {
            // Index 0 is not accepted: the dialog may hold a new layer, a lost one, or a layer
            // after "Originál" that is still in the list.
            const int kept = dialog->KeptLayerIndex();
            EXPECT_TRUE(kept == NewLayerIndex || kept == LostLayerIndex ||
                        (kept > 0 && kept < static_cast<int>(project.Layers.size())));
        }

        // The mask: every row whole, every run naming a layer of the list.
        if (project.Open()) {
            ASSERT_EQ(mask.Width, project.Photo.Width());
            ASSERT_EQ(mask.Height, project.Photo.Height());
        }
        ASSERT_EQ(mask.Rows.size(), static_cast<std::size_t>(mask.Height));
        // Runs include both ends and must cover the row without gap or overlap. In a mask 10 wide,
        // 0-3 and 4-9 pass: the first starts at 0, the second at 3 + 1, and the last ends at 9.
        for (std::int32_t y = 0; y < mask.Height; ++y) {
            const TMaskRow& row = mask.Rows[static_cast<std::size_t>(y)];
            ASSERT_FALSE(row.empty()) << "row " << y;
            ASSERT_EQ(row.front().StartX, 0) << "row " << y;
            ASSERT_EQ(row.back().EndX, mask.Width - 1) << "row " << y;
            for (std::size_t i = 0; i < row.size(); ++i) {
                ASSERT_LE(row[i].StartX, row[i].EndX) << "row " << y;
                if (i > 0) {
                    ASSERT_EQ(row[i].StartX, row[i - 1].EndX + 1) << "row " << y;
                }
                ASSERT_LT(row[i].Layer, project.Layers.size()) << "row " << y;
            }
        }

        // The undo chain: its two positions inside the steps, every step of the mask's size.
        const TUndoHistory& undo = Main::Edit.Undo;
        const int steps = static_cast<int>(undo.Steps().size());
        // With no steps the current position must be exactly -1; with three it must lie between 0
        // and 2. The redo position may be -1 in either case.
        EXPECT_TRUE(undo.UndoCurrent() >= (steps ? 0 : -1) && undo.UndoCurrent() < steps);
        EXPECT_TRUE(undo.RedoNext() >= -1 && undo.RedoNext() < steps);
        if (steps == 0) {
            EXPECT_EQ(undo.RedoNext(), -1);
        }
        // The snapshots are gone through only when the number of steps differs from that at the
        // last check.
        if (steps > checkedSteps || steps < checkedSteps) {
            for (const TUndoStep& step : undo.Steps()) {
                EXPECT_EQ(step.Snapshot.Width(), mask.Width);
                EXPECT_EQ(step.Snapshot.Height(), mask.Height);
            }
            checkedSteps = steps;
        }

        // The display picture: what a redraw of the whole picture from scratch gives.
        if (project.Open()) {
            // The outline is drawn into the display picture itself, so it must be off during the
            // comparison and is put back afterwards. An EXPECT is used in between, since an ASSERT
            // would return before the outline is restored.
            form->EraseCursorOutline();
            const float zoom = Main::Edit.ZoomFactor;
            TBitmap24 fresh(ZoomedSize(project.Photo.Width(), zoom), ZoomedSize(project.Photo.Height(), zoom));
            // Uses the same zoom and the same view, mask or colour, as the window; otherwise a
            // correct display would differ.
            RenderRegion({project.Photo, mask, project.Layers, zoom, form->MaskView(), nullptr}, fresh, 0, 0, 10000, 10000);
            EXPECT_TRUE(form->image->Bitmap() == fresh) << "the display picture differs from a fresh redraw: "
                                                        << Differences(form->image->Bitmap(), fresh);
            form->DrawCursorOutline();
        }

        // A save just made: the file holds what the project holds.
        if (saved) {
            // Cleared before the checks, because a failing ASSERT leaves early, and so that one
            // save is checked once.
            saved = false;
            ++saves;
            TLayerList layers;
            TSchemeList schemes;
            const auto read = TMask::CreateFromFile(project.MaskFileName(), layers, schemes);
            EXPECT_EQ(read->Rows, mask.Rows);
            // The file keeps the padlocks; the mask's own table may differ after an undo.
            for (std::size_t i = 0; i < read->LayerLocked.size(); ++i)
                EXPECT_EQ(read->LayerLocked[i], i < project.Layers.size() && project.Layers[i].Locked) << "lock " << i;
            EXPECT_EQ(layers, Stored(project.Layers));
            // Fatal on purpose: the loop below indexes both lists with the same k.
            ASSERT_EQ(schemes.size(), project.Schemes.size());
            for (std::size_t k = 0; k < schemes.size(); ++k) {
                EXPECT_EQ(schemes[k].Name, project.Schemes[k].Name);
                EXPECT_EQ(schemes[k].SavedLayers, Stored(project.Schemes[k].SavedLayers));
            }
        }
    }

    // Where two pictures of one size differ, for the failure's message.
    std::string Differences(const TBitmap24& a, const TBitmap24& b)
    {
        // Must come first, since the loops use the size of a to read from b as well.
        if (a.Width() != b.Width() || a.Height() != b.Height())
            return "sizes " + std::to_string(a.Width()) + "x" + std::to_string(a.Height()) + " and " +
                   std::to_string(b.Width()) + "x" + std::to_string(b.Height());
        // The count rises only for pixels that differ, and its old value of 0 marks the first of
        // them, row by row from the top.
        int count = 0;
        std::string first;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y) && count++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return std::to_string(count) + " pixels, the first at " + first + ", zoom " +
               std::to_string(Main::Edit.ZoomFactor) + (form->MaskView() ? ", mask view" : ", colour view");
    }

    // Layers as a file gives them back: the flags that live in memory only are cleared.
    static TLayerList Stored(TLayerList Layers)
    {
        // Works on the copy passed by value, so the layers of the project keep their flags.
        for (TLayer& layer : Layers) layer.Selected = layer.Hidden = false;
        return Layers;
    }

    test_files::TTempFolder program;
    // Kept apart from the program folder, so the photographs are imported from outside it.
    test_files::TTempFolder photos;
    std::unique_ptr<TeLayer> dialog;
    std::unique_ptr<TForm2> chooser;
    std::unique_ptr<TOpenList> list;
    // The standard fixes the sequence of this engine, and Below uses a plain remainder instead of
    // a library distribution, whose results may vary between libraries. A seed therefore gives the
    // same draws everywhere.
    std::mt19937 rng_{static_cast<std::mt19937::result_type>(EnvironmentNumber("ZANTEVA_RANDOM_SEED", 20261221))};
    long action = 0;
    const char* actionName = "";
    int named = 0;
    int imported = 0;
    int checkedSteps = 0;
    bool saved = false;
    int saves = 0;
    std::map<std::string, int> done;  // how often each action ran
};

TEST_F(RandomUseTest, EveryActionKeepsTheProjectWhole)
{
    const long count = EnvironmentNumber("ZANTEVA_RANDOM_ACTIONS", 4000);
    const long memoryAtStart = ResidentKilobytes();
    // Called directly, not through Act, so it is missing from the tally, and a box it raises is
    // reported as action 0 with an empty name.
    Import();  // a project to work on
    // Stops after a fatal failure, since the state is then too broken to build on; non-fatal ones
    // are collected to the end.
    for (action = 1; action <= count && !HasFatalFailure(); ++action) {
        Act();
        CheckState();
    }
    const long memoryAtEnd = ResidentKilobytes();
    std::printf("random use: %ld actions, %d saves checked, memory %ld kB at the start, %ld kB at the end (peak %ld kB)\n",
                count, saves, memoryAtStart, memoryAtEnd, ResidentKilobytes("VmHWM:"));
    std::string tally;
    for (const auto& [name, times] : done) tally += " " + name + " " + std::to_string(times) + ",";
    // A project is a picture and its ".mask" file, so the number of entries in the folder is
    // halved.
    std::printf("actions:%s\nat the end: %zu layers, %zu schemes, %zu undo steps, %zu projects\n", tally.c_str(),
                Main::Project.Layers.size(), Main::Project.Schemes.size(), Main::Edit.Undo.Steps().size(),
                static_cast<std::size_t>(std::distance(fs::directory_iterator(program / "domy"), fs::directory_iterator{})) / 2);
    RecordProperty("actions", static_cast<int>(count));
    RecordProperty("memory_start_kB", static_cast<int>(memoryAtStart));
    RecordProperty("memory_end_kB", static_cast<int>(memoryAtEnd));
    // Guards against a run that passes without having compared any saved file; a very short run
    // can fail here for that reason alone.
    EXPECT_GT(saves, 0);
}

}  // namespace
