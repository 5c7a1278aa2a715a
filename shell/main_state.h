#pragma once
// The open project and the editing state, owned by the main window's module for the program's
// life. The other windows hold no project data of their own.
#include <cstdint>
#include <string>

#include "editor/edit_state.h"
#include "model/project.h"

namespace Main {

inline std::string ProgramDir;  // UTF-8, no trailing separator
inline TProject Project;
inline TEditState Edit;

// The x, in the layer list's client pixels, of the last press on the list with any button: the
// list's click handler acts on it, also after a change of the selection by the keyboard.
inline std::int32_t LayerListClickX = 0;

}  // namespace Main
