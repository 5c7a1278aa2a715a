#include "editor/edit_state.h"

void ResetProjectState(TProject& Project, TEditState& Edit)
{
    Project.Layers = OriginalLayerOnly();
    Project.NoteLayersReplaced();
    Project.Schemes.clear();
    Edit.CurrentTool = TTool::Pencil;
    Edit.ZoomFactor = 1.0f;
    Edit.Undo.Clear();
    Edit.Undo.CurrentStateSaved = false;
    Edit.FillWorkspace.Release();
}

namespace {

TUndoTarget TargetOf(TProject& Project, TEditState& Edit)
{
    return TUndoTarget{Project.Mask, Edit.LineStartX, Edit.LineStartY};
}

}  // namespace

void PushUndoStep(const TProject& Project, TEditState& Edit)
{
    Edit.Undo.Push(*Project.Mask, Edit.LineStartX, Edit.LineStartY);
}

bool UndoMaskEdit(TProject& Project, TEditState& Edit) { return Edit.Undo.Undo(TargetOf(Project, Edit)); }

bool RedoMaskEdit(TProject& Project, TEditState& Edit) { return Edit.Undo.Redo(TargetOf(Project, Edit)); }
