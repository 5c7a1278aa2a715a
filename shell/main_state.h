#pragma once
// The open project and the editing state, owned by the main window's module for the program's
// life. The other windows hold no project data of their own.
#include <string>

#include "editor/edit_state.h"
#include "model/project.h"

namespace Main {

inline std::string ProgramDir;  // UTF-8, no trailing separator
inline TProject Project;
inline TEditState Edit;

}  // namespace Main
