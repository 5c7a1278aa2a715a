#pragma once
// The editing state of the main window: the current tool and its settings, the zoom, the line
// tool's open end, the cursor outline and the undo history. The members start with the values
// the program starts with; the shell holds one for the program's life and tests make their own.
#include <cstdint>

#include "editor/flood_fill.h"
#include "editor/undo_history.h"
#include "model/project.h"

// The tool buttons' numbers, as the stored window state and the tool panel count them.
enum class TTool : int { Pencil = 1, ToleranceFill = 2, FullFill = 3, Lines = 4, LayerPick = 5 };

struct TEditState {
    TTool CurrentTool = TTool::LayerPick;
    float ZoomFactor = 1.0f;  // 0.25, 0.5, 1, 2 or 4
    std::int32_t PenWidth = 1;        // 1 to 20 photograph pixels
    std::int32_t FillThreshold = 20;  // 5 to 100, the tolerance fill's track bar times 5
    std::int32_t FillTolerance = 0;   // what the next fill uses; 255 for the full fill

    // The line tool's open end in photograph pixels; LineStartX < 0: no open polyline.
    std::int32_t LineStartX = -1;
    std::int32_t LineStartY = -1;

    // Mouse positions in display pixels of the picture: the previous and the last move.
    std::int32_t PrevMouseX = 0, PrevMouseY = 0;
    std::int32_t MouseX = 0, MouseY = 0;
    // The outline's centre and the rubber-band line's open end (RubberX -1: none), in display
    // pixels.
    std::int32_t CursorX = 0, CursorY = 0;
    std::int32_t RubberX = -1, RubberY = 0;
    // The figure as last inverted into the display picture; erasing inverts exactly this again.
    bool CursorShown = false;
    std::int32_t DrawnRubberX = -1, DrawnRubberY = 0;
    std::int32_t DrawnCursorX = -100, DrawnCursorY = 0;
    std::int32_t DrawnHalfSize = 0;

    // Scroll positions kept while a fill runs at zoom 1.
    std::int32_t SavedScrollX = 0, SavedScrollY = 0;

    TUndoHistory Undo;
    // The fills' memory, kept from one fill to the next while the project stays open.
    TFillWorkspace FillWorkspace;
};

// The plain part of starting a new project: only the layer "Originál", no schemes, the pencil
// as the tool, zoom 1, an empty undo history whose shown state counts as not stored and the
// fills' memory given back. The
// picture, the mask, the changed flag, the pen and fill settings and the open line end stay.
void ResetProjectState(TProject& Project, TEditState& Edit);

// The undo history over the project's mask and the line tool's open end.
void PushUndoStep(const TProject& Project, TEditState& Edit);
bool UndoMaskEdit(TProject& Project, TEditState& Edit);
bool RedoMaskEdit(TProject& Project, TEditState& Edit);

// One mask edit as the undo history records it: made before the edit, it stores the mask as it
// is; when the edit ends normally, the mask shown is no longer stored. An edit that ends by an
// exception leaves the flag as the push set it. The line tool marks the shown mask unstored
// before it draws (Unstored::BeforeEdit), so the flag is already clear while the segment is
// drawn and repainted.
class TMaskEdit {
public:
    enum class Unstored { AfterEdit, BeforeEdit };

    TMaskEdit(const TProject& Project, TEditState& Edit, Unstored When = Unstored::AfterEdit);
    ~TMaskEdit();
    TMaskEdit(const TMaskEdit&) = delete;
    TMaskEdit& operator=(const TMaskEdit&) = delete;

private:
    TEditState& edit_;
    const int exceptions_;
};
