#pragma once
// The main window and the project list of a test, over a program folder of the test's own
// (with "domy" and "interier"), and projects written into it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "model/project.h"
#include "model/project_files.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/main_state.h"
#include "shell/main_window_fixture.h"
#include "shell/open_list_form.h"
#include "support/temp_folder.h"

class ProjectFixture : public MainWindowTest {
public:
    void SetUp() override
    {
        programFolder = std::make_unique<test_files::TTempFolder>();
        const test_files::TTempFolder& program = Program();
        CreateMainWindow(1000, 700, false);
        list = std::make_unique<TOpenList>();
        Form1 = form.get();
        OpenList = list.get();
        Main::ProgramDir = program.Path().string();
        std::filesystem::create_directory(program / "domy");
        std::filesystem::create_directory(program / "interier");
        // Readable by another user, for the tests of write-protected files.
        for (const char* folder : {"", "domy", "interier"}) chmod((program / folder).c_str(), 0755);
    }
    void TearDown() override
    {
        modalAction.stop();
        Form1 = nullptr;
        OpenList = nullptr;
        Main::Project = TProject{};
    }

    // A program folder of the test's own, new at every SetUp.
    const test_files::TTempFolder& Program() const { return *programFolder; }

    std::string PathIn(TProjectFolder folder, const std::string& name) const
    {
        return (Program() / ProjectFolderName(folder) / name).string();
    }

    // A project of W x H pixels of one colour, with the given layers (besides "Originál") and
    // schemes, the first extra layer holding the picture's top row.
    std::string MakeProject(TProjectFolder folder, const std::string& name, int w, int h, TColor color = 0x336699,
                            std::vector<std::string> layerNames = {}, std::vector<std::string> schemeNames = {})
    {
        TBitmap24 photo(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) photo.SetPixel(x, y, color);
        auto mask = TMask::CreateBlank(w, h);
        TLayerList layers = OriginalLayerOnly();
        for (const std::string& n : layerNames) {
            layers.push_back(layers[0]);
            layers.back().Name = n;
        }
        if (layers.size() > 1) mask->FillSpan(0, w - 1, 0, 1);
        TSchemeList schemes;
        for (const std::string& n : schemeNames) schemes.push_back({n, layers});
        const std::string path = PathIn(folder, name);
        WriteNewProjectFiles(path, photo, *mask, layers, schemes);
        chmod(path.c_str(), 0666);
        chmod((path + ".mask").c_str(), 0666);
        return path;
    }

    // Runs Act once the project list shows modally, then closes the list when Act has not.
    void WhenListShows(std::function<void()> Act)
    {
        modalAction.setSingleShot(true);
        modalAction.setInterval(0);
        QObject::disconnect(&modalAction, nullptr, nullptr, nullptr);
        QObject::connect(&modalAction, &QTimer::timeout, [this, Act] {
            if (!list->isVisible()) return;
            listShown = true;
            Act();
            if (list->isVisible()) list->reject();
        });
        modalAction.start();
    }

    std::unique_ptr<test_files::TTempFolder> programFolder;
    std::unique_ptr<TOpenList> list;
    QTimer modalAction;
    bool listShown = false;
};
