#pragma once
// What the main window's tests share: the window made as the program makes it, and the program's
// global project and editing state put back to how the program starts.
#include <gtest/gtest.h>

#include <memory>

#include "editor/edit_state.h"
#include "model/project.h"
#include "shell/main_form.h"
#include "shell/main_state.h"

class MainWindowTest : public ::testing::Test {
public:
    // The main window after its creation handler, at Width x Height, shown unless asked not to
    // (a window's scroll box has its size and range only when shown).
    void CreateMainWindow(int Width, int Height, bool Show = true)
    {
        form = std::make_unique<TForm1>();
        form->FormCreate();
        form->resize(Width, Height);
        if (Show) form->show();
    }

    // No project and the editing state of a fresh start, for the next test.
    static void ResetProgramState()
    {
        Main::Project = TProject{};
        Main::Edit = TEditState{};
    }

    std::unique_ptr<TForm1> form;
};
