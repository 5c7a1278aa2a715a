#pragma once
// The open project and the editing state, owned by the main window's module for the program's
// life. The other windows hold no project data of their own.
#include <cstdint>
#include <memory>
#include <string>

#include "editor/undo_history.h"
#include "model/layer.h"
#include "model/mask.h"
#include "platform/bitmap24.h"

namespace Main {

inline std::string ProgramDir;      // UTF-8, no trailing separator
inline std::string CurrentPicture;  // UTF-8 path of the open picture; empty: no project open
inline TBitmap24 Photo;
inline std::unique_ptr<TMask> Mask;
inline TLayerList Layers;
inline TSchemeList Schemes;
inline bool Modified = false;
inline bool LayersEdited = false;
inline bool PickingWallColor = false;

// Editing state of the painting tools, the zoom and the cursor outline.
inline int CurrentTool = 5;  // 1 pencil, 2 tolerance fill, 3 full fill, 4 lines, 5 layer pick
inline float ZoomFactor = 1.0f;
inline int PenWidth = 1;
inline int FillThreshold = 20;
inline bool CursorShown = false;
inline std::int32_t DrawnCursorX = -100;
inline TUndoHistory Undo;

}  // namespace Main
