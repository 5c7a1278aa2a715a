#include "editor/undo_history.h"

#include <gtest/gtest.h>

#include "editor/edit_state.h"

namespace {

// A project whose 2 x 1 mask tells its state by the layer of pixel (0, 0): state n is layer n.
class UndoHistoryTest : public ::testing::Test {
protected:
    UndoHistoryTest() { project.Mask = TMask::CreateBlank(2, 1); }

    int Shown() const { return project.Mask->LayerAt(0, 0); }

    // A painting tool's edit: push, paint, then the shown state is no longer stored.
    void Edit(int state)
    {
        PushUndoStep(project, edit);
        project.Mask->FillSpan(0, 0, 0, static_cast<std::uint8_t>(state));
        edit.Undo.CurrentStateSaved = false;
    }

    std::vector<int> Snapshots() const
    {
        std::vector<int> states;
        for (const TUndoStep& step : edit.Undo.Steps()) states.push_back(step.Snapshot->LayerAt(0, 0));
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
