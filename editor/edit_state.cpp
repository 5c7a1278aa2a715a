/*
 * Resets a project together with its editing state, and records, undoes and redoes mask edits. A
 * TMaskEdit pushes the mask and the line's open end before the edit, and its destructor clears the
 * stored flag afterwards.
 */
#include "editor/edit_state.h"

#include <exception>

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

TMaskEdit::TMaskEdit(const TProject& Project, TEditState& Edit, Unstored When)
    : edit_(Edit), exceptions_(std::uncaught_exceptions())
{
    PushUndoStep(Project, Edit);
    // Must follow the push, which sets the flag itself.
    if (When == Unstored::BeforeEdit) Edit.Undo.CurrentStateSaved = false;
}

TMaskEdit::~TMaskEdit()
{
    // Counts are compared, not tested for zero: an edit made while another exception unwinds sees
    // 1 both times and still ends normally.
    if (std::uncaught_exceptions() == exceptions_) edit_.Undo.CurrentStateSaved = false;
}
