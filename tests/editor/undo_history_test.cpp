#include "editor/undo_history.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "editor/edit_state.h"
#include "model/layer_commands.h"

namespace {

// A project whose 2 x 1 mask tells its state by the layer of pixel (0, 0): state n is layer n.
class UndoHistoryTest : public ::testing::Test {
protected:
    UndoHistoryTest() { project.Mask = TMask::CreateBlank(2, 1); }

    int Shown() const { return project.Mask->LayerAt(0, 0); }

    // A painting tool's edit: push, paint, then the shown state is no longer stored.
    void Edit(int state)
    {
        const TMaskEdit paint(project, edit);
        project.Mask->FillSpan(0, 0, 0, static_cast<std::uint8_t>(state));
    }

    std::vector<int> Snapshots() const
    {
        std::vector<int> states;
        for (const TUndoStep& step : edit.Undo.Steps()) states.push_back(step.Snapshot.Restore()->LayerAt(0, 0));
        return states;
    }

    TProject project;
    TEditState edit;
};

}  // namespace

// The walk through the history: steps are named by index (0 = S1), -1 is none.
TEST_F(UndoHistoryTest, PointerWalk)
{
    enum Action { Edit1, Edit2, Edit3, Undo, Redo };
    struct Row {
        const char* name;
        Action action;
        std::vector<int> snapshots;
        int shown, undoCurrent, redoNext;
        bool saved;
    } rows[] = {
        {"edit 1", Edit1, {0}, 1, 0, -1, false},
        {"edit 2", Edit2, {0, 1}, 2, 1, -1, false},
        {"undo stores the shown mask first", Undo, {0, 1, 2}, 1, 0, 2, true},
        {"undo", Undo, {0, 1, 2}, 0, 0, 1, true},
        {"undo at the oldest step", Undo, {0, 1, 2}, 0, 0, 1, true},
        {"redo", Redo, {0, 1, 2}, 1, 1, 2, true},
        {"redo to the newest", Redo, {0, 1, 2}, 2, 2, -1, true},
        {"redo with nothing to redo", Redo, {0, 1, 2}, 2, 2, -1, true},
        {"the first undo after a redo shows the same mask", Undo, {0, 1, 2}, 2, 1, 2, true},
        // Redo next shows the step after the one shown (the newest), as after the first undo.
        {"undo", Undo, {0, 1, 2}, 1, 0, 2, true},
        {"an edit drops the redo branch", Edit3, {0, 1}, 3, 1, -1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        switch (row.action) {
        case Edit1: Edit(1); break;
        case Edit2: Edit(2); break;
        case Edit3: Edit(3); break;
        case Undo: UndoMaskEdit(project, edit); break;
        case Redo: RedoMaskEdit(project, edit); break;
        }
        EXPECT_EQ(Snapshots(), row.snapshots);
        EXPECT_EQ(Shown(), row.shown);
        EXPECT_EQ(edit.Undo.UndoCurrent(), row.undoCurrent);
        EXPECT_EQ(edit.Undo.RedoNext(), row.redoNext);
        EXPECT_EQ(edit.Undo.CurrentStateSaved, row.saved);
    }
}

TEST_F(UndoHistoryTest, EmptyHistoryDoesNothing)
{
    const TMask* before = project.Mask.get();
    EXPECT_FALSE(UndoMaskEdit(project, edit));
    EXPECT_FALSE(RedoMaskEdit(project, edit));
    edit.Undo.Clear();
    EXPECT_EQ(project.Mask.get(), before);
    EXPECT_TRUE(edit.Undo.Empty());
}

TEST_F(UndoHistoryTest, StepsBringBackTheLineEndAndTheLockTableOfTheirTime)
{
    edit.LineStartX = 100;
    edit.LineStartY = 50;
    Edit(1);  // a segment that ended at (120, 60)
    edit.LineStartX = 120;
    edit.LineStartY = 60;
    project.Mask->SetLocked(1, true);  // locked after the push

    ASSERT_TRUE(UndoMaskEdit(project, edit));
    EXPECT_EQ(edit.LineStartX, 100);
    EXPECT_EQ(edit.LineStartY, 50);
    EXPECT_FALSE(project.Mask->LayerLocked[1]);
    ASSERT_TRUE(RedoMaskEdit(project, edit));
    EXPECT_EQ(edit.LineStartX, 120);
    EXPECT_EQ(edit.LineStartY, 60);
    EXPECT_TRUE(project.Mask->LayerLocked[1]);
}

TEST_F(UndoHistoryTest, RestoredMaskIsACopyThatLeavesTheSnapshotAlone)
{
    Edit(1);
    UndoMaskEdit(project, edit);
    project.Mask->FillSpan(0, 1, 0, 7);  // an edit of the shown mask
    EXPECT_EQ(Snapshots(), (std::vector<int>{0, 1}));
}

TEST_F(UndoHistoryTest, ClearFreesEveryStepAndKeepsTheStoredFlag)
{
    Edit(1);
    Edit(2);
    UndoMaskEdit(project, edit);
    edit.Undo.Clear();
    EXPECT_TRUE(edit.Undo.Empty());
    EXPECT_EQ(edit.Undo.UndoCurrent(), -1);
    EXPECT_EQ(edit.Undo.RedoNext(), -1);
    EXPECT_TRUE(edit.Undo.CurrentStateSaved);
    EXPECT_FALSE(UndoMaskEdit(project, edit));
    EXPECT_FALSE(RedoMaskEdit(project, edit));
    EXPECT_EQ(Shown(), 1);
}

TEST(ResetProjectStateTest, StartsANewProjectAndKeepsThePictureAndTheToolSettings)
{
    TProject project;
    TEditState edit;
    project.CurrentPicture = "/tmp/dum.bmp";
    project.Mask = TMask::CreateBlank(4, 3);
    project.Layers.push_back(TLayer{});
    project.Schemes.push_back({"Jaro", project.Layers});
    project.Modified = true;
    edit.CurrentTool = TTool::LayerPick;
    edit.ZoomFactor = 4.0f;
    edit.PenWidth = 7;
    edit.FillThreshold = 35;
    edit.LineStartX = 12;
    PushUndoStep(project, edit);
    const std::uint64_t serialBefore = project.LayerListSerial;

    ResetProjectState(project, edit);

    EXPECT_EQ(project.Layers, OriginalLayerOnly());
    EXPECT_NE(project.LayerListSerial, serialBefore);  // windows keeping a layer index drop it
    EXPECT_TRUE(project.Schemes.empty());
    EXPECT_EQ(edit.CurrentTool, TTool::Pencil);
    EXPECT_EQ(edit.ZoomFactor, 1.0f);
    EXPECT_TRUE(edit.Undo.Empty());
    EXPECT_FALSE(edit.Undo.CurrentStateSaved);
    EXPECT_EQ(project.CurrentPicture, "/tmp/dum.bmp");
    EXPECT_EQ(project.Mask->Width, 4);
    EXPECT_TRUE(project.Modified);
    EXPECT_EQ(edit.PenWidth, 7);
    EXPECT_EQ(edit.FillThreshold, 35);
    EXPECT_EQ(edit.LineStartX, 12);
}

namespace {

// The history as the program first kept it: a chain of steps linked both ways, each owning a
// full copy of the mask, walked by pointers. The shared-row history must behave exactly so.
struct TFullCopyStep {
    TFullCopyStep* Prev = nullptr;
    TFullCopyStep* Next = nullptr;
    std::unique_ptr<TMask> Snapshot;
    std::int32_t LineX = -1, LineY = -1;
};

struct TFullCopyHistory {
    std::unique_ptr<TMask> Mask = TMask::CreateBlank(6, 5);
    std::int32_t LineStartX = -1, LineStartY = -1;
    TFullCopyStep* UndoCurrent = nullptr;
    TFullCopyStep* RedoNext = nullptr;
    bool CurrentStateSaved = false;

    ~TFullCopyHistory() { Clear(); }

    void Push()
    {
        if (UndoCurrent) {
            for (TFullCopyStep* s = UndoCurrent->Next; s;) delete std::exchange(s, s->Next);
            UndoCurrent->Next = nullptr;
        }
        auto* step = new TFullCopyStep{UndoCurrent, nullptr, TMask::CreateCopy(*Mask), LineStartX, LineStartY};
        if (UndoCurrent) UndoCurrent->Next = step;
        UndoCurrent = step;
        CurrentStateSaved = true;
        RedoNext = nullptr;
    }
    void Restore(const TFullCopyStep* step)
    {
        LineStartX = step->LineX;
        LineStartY = step->LineY;
        Mask = TMask::CreateCopy(*step->Snapshot);
    }
    void Undo()
    {
        if (!UndoCurrent) return;
        if (!CurrentStateSaved) {
            Push();
            UndoCurrent = UndoCurrent->Prev;
        }
        Restore(UndoCurrent);
        RedoNext = UndoCurrent->Next ? UndoCurrent->Next : UndoCurrent;
        if (UndoCurrent->Prev) UndoCurrent = UndoCurrent->Prev;
    }
    void Redo()
    {
        if (!RedoNext) return;
        UndoCurrent = RedoNext;
        RedoNext = UndoCurrent->Next;
        Restore(UndoCurrent);
    }
    void Clear()
    {
        if (!UndoCurrent) return;
        TFullCopyStep* s = UndoCurrent;
        while (s->Prev) s = s->Prev;
        while (s) delete std::exchange(s, s->Next);
        UndoCurrent = RedoNext = nullptr;
    }
    int IndexOf(const TFullCopyStep* step) const
    {
        if (!step) return -1;
        int i = 0;
        while (step->Prev) step = step->Prev, ++i;
        return i;
    }
};

bool SameMask(const TMask& a, const TMask& b)
{
    return a.Width == b.Width && a.Height == b.Height && a.Rows == b.Rows && a.LayerLocked == b.LayerLocked;
}

// Random edits (pencil-like spans, span edits without a push, rows written in place, lock
// changes), undos, redos and clearings, replayed on both: after every action the shown mask, the line end, the pointers and
// the stored flag agree, and so does every stored snapshot. Narrow rows, and long rows of many
// runs where a step stores a changed row as its changed part.
void ReplayAgainstFullCopies(int width)
{
    std::mt19937 random(8);
    TFullCopyHistory reference;
    reference.Mask = TMask::CreateBlank(width, 5);
    TProject project;
    project.Mask = TMask::CreateBlank(width, 5);
    TEditState edit;
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int action = 0; action < 3000; ++action) {
        SCOPED_TRACE(action);
        const int kind = pick(10);
        if (kind < 4) {  // a tool's edit: push, paint, not stored
            const int x = pick(width), y = pick(5), layer = pick(4), length = pick(width < 10 ? 3 : 6);
            reference.Push();
            {
                const TMaskEdit paint(project, edit);
                for (TMask* m : {reference.Mask.get(), project.Mask.get()}) m->FillSpan(x, x + length, y, static_cast<std::uint8_t>(layer));
            }
            reference.CurrentStateSaved = false;
            reference.LineStartX = edit.LineStartX = x;
            reference.LineStartY = edit.LineStartY = y;
        } else if (kind == 4 && pick(3) > 0) {  // a command that changes the mask without a push (clear a layer)
            const int y = pick(5), layer = pick(4);
            for (TMask* m : {reference.Mask.get(), project.Mask.get()}) m->FillSpan(0, width - 1, y, static_cast<std::uint8_t>(layer));
        } else if (kind == 4) {  // one that writes a row in place (a layer removal), the mask told of it
            const int y = pick(5);
            for (TMask* m : {reference.Mask.get(), project.Mask.get()}) {
                for (TMaskRun& run : m->Rows[static_cast<std::size_t>(y)]) run.Layer = static_cast<std::uint8_t>((run.Layer + 1) % 4);
                m->NoteRowsChanged();
            }
        } else if (kind == 5) {  // a padlock click
            const int layer = pick(4);
            const bool on = pick(2) == 1;
            reference.Mask->SetLocked(static_cast<std::uint8_t>(layer), on);
            project.Mask->SetLocked(static_cast<std::uint8_t>(layer), on);
        } else if (kind < 8) {
            reference.Undo();
            UndoMaskEdit(project, edit);
        } else if (kind == 8) {
            reference.Redo();
            RedoMaskEdit(project, edit);
        } else if (pick(8) == 0) {
            reference.Clear();
            edit.Undo.Clear();
        }
        ASSERT_TRUE(SameMask(*project.Mask, *reference.Mask));
        ASSERT_EQ(edit.LineStartX, reference.LineStartX);
        ASSERT_EQ(edit.LineStartY, reference.LineStartY);
        ASSERT_EQ(edit.Undo.UndoCurrent(), reference.IndexOf(reference.UndoCurrent));
        ASSERT_EQ(edit.Undo.RedoNext(), reference.IndexOf(reference.RedoNext));
        ASSERT_EQ(edit.Undo.CurrentStateSaved, reference.CurrentStateSaved);
        const TFullCopyStep* step = reference.UndoCurrent;
        while (step && step->Prev) step = step->Prev;
        for (const TUndoStep& stored : edit.Undo.Steps()) {
            ASSERT_NE(step, nullptr);
            ASSERT_TRUE(SameMask(*stored.Snapshot.Restore(), *step->Snapshot));
            for (std::int32_t y = 0; y < 5; ++y) ASSERT_EQ(stored.Snapshot.Row(y), step->Snapshot->Rows[static_cast<std::size_t>(y)]);
            step = step->Next;
        }
        ASSERT_EQ(step, nullptr);
    }
}

}  // namespace

TEST(UndoHistorySharedRowsTest, BehavesExactlyAsFullCopies)
{
    for (const int width : {6, 150}) {
        SCOPED_TRACE(width);
        ReplayAgainstFullCopies(width);
    }
}

// A step holds only the rows its edit changed; the rest are the rows of the step before, and the
// mask shown after an undo shares nothing with any step.
TEST(UndoHistorySharedRowsTest, AStepStoresOnlyTheRowsChangedSinceTheStepBefore)
{
    TProject project;
    project.Mask = TMask::CreateBlank(8, 4);
    TEditState edit;
    PushUndoStep(project, edit);
    project.Mask->FillSpan(2, 5, 1, 3);
    PushUndoStep(project, edit);
    const auto& steps = edit.Undo.Steps();
    ASSERT_EQ(steps.size(), 2u);
    for (std::int32_t y = 0; y < 4; ++y) EXPECT_EQ(steps[1].Snapshot.SharesRow(steps[0].Snapshot, y), y != 1) << y;

    // After an undo, the next step shares with the step shown, which the undo dropped from redo.
    project.Mask->FillSpan(0, 0, 3, 2);
    edit.Undo.CurrentStateSaved = false;
    UndoMaskEdit(project, edit);  // stores the edit as step 3, shows step 2
    project.Mask->FillSpan(0, 7, 3, 1);
    EXPECT_FALSE(steps[1].Snapshot.ReadsRowOf(*project.Mask, 0));
    PushUndoStep(project, edit);  // drops steps 2 and 3
    ASSERT_EQ(steps.size(), 2u);
    for (std::int32_t y = 0; y < 4; ++y) EXPECT_EQ(steps[1].Snapshot.SharesRow(steps[0].Snapshot, y), y == 0 || y == 2) << y;
}

// A mask edit stores the mask before the edit runs; the shown mask counts as unstored while the
// edit runs only when asked (the line tool), afterwards always, and not at all after an
// exception, which leaves the history as the push made it.
TEST(MaskEditTest, StoresFirstAndMarksTheShownMaskUnstoredWhenTheEditEnds)
{
    struct Case {
        TMaskEdit::Unstored When;
        bool Throws;
        bool SavedDuringEdit;
        bool SavedAfter;
    };
    for (const Case& c : {Case{TMaskEdit::Unstored::AfterEdit, false, true, false},
                          Case{TMaskEdit::Unstored::BeforeEdit, false, false, false},
                          Case{TMaskEdit::Unstored::AfterEdit, true, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.When) * 2 + c.Throws);
        TProject project;
        project.Mask = TMask::CreateBlank(2, 1);
        TEditState edit;
        edit.LineStartX = 1;
        bool savedDuringEdit = false;
        try {
            const TMaskEdit paint(project, edit, c.When);
            ASSERT_EQ(edit.Undo.Steps().size(), 1u);
            EXPECT_EQ(edit.Undo.Steps()[0].Snapshot.Restore()->LayerAt(0, 0), 0);
            EXPECT_EQ(edit.Undo.Steps()[0].LineX, 1);
            project.Mask->FillSpan(0, 0, 0, 2);
            savedDuringEdit = edit.Undo.CurrentStateSaved;
            if (c.Throws) throw std::runtime_error("edit failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(savedDuringEdit, c.SavedDuringEdit);
        EXPECT_EQ(edit.Undo.CurrentStateSaved, c.SavedAfter);
        EXPECT_EQ(project.Mask->LayerAt(0, 0), 2);
    }
}

// A push after a layer removal, which renumbers the runs in place, stores the renumbered mask:
// the rows are read again although no edit stamped them.
TEST(UndoHistorySharedRowsTest, APushAfterALayerRemovalStoresTheRenumberedRows)
{
    TProject project;
    project.Layers = OriginalLayerOnly();
    for (const char* name : {"A", "B"}) {
        project.Layers.push_back(project.Layers[0]);
        project.Layers.back().Name = name;
    }
    project.Mask = TMask::CreateBlank(6, 2);
    project.Mask->FillSpan(0, 2, 0, 2);
    TEditState edit;
    PushUndoStep(project, edit);
    RemoveLayer(project.Layers, *project.Mask, 1);  // "B" becomes layer 1
    PushUndoStep(project, edit);
    ASSERT_EQ(edit.Undo.Steps().size(), 2u);
    EXPECT_EQ(edit.Undo.Steps()[1].Snapshot.Restore()->LayerAt(0, 0), 1);
}
