#pragma once
// The main window with the layer dialog and the parent chooser bound to it, as start-up binds
// them, over a small open project whose layers the test names.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtTest/QTest>
#include <memory>
#include <string>
#include <vector>

#include "model/layer.h"
#include "platform/qt/qt_text.h"
#include "shell/forms.h"
#include "shell/layer_form.h"
#include "shell/layer_list_drawing.h"
#include "shell/main_form.h"
#include "shell/main_state.h"
#include "shell/main_window_fixture.h"
#include "shell/parent_chooser_form.h"

class LayerWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        TearDown();
        form = std::make_unique<TForm1>();
        form->FormCreate();
        Form1 = form.get();
        dialog = std::make_unique<TeLayer>();
        eLayer = dialog.get();
        dialog->FormCreate();
        chooser = std::make_unique<TForm2>();
        Form2 = chooser.get();
        form->resize(1000, 700);
        form->show();
        form->ShowCatalogueForLayer = [this](int i) { catalogueOpenedFor.push_back(i); };
        catalogueOpenedFor.clear();
    }

    void TearDown() override
    {
        Form2 = nullptr;
        eLayer = nullptr;
        Form1 = nullptr;
        chooser.reset();
        dialog.reset();
        form.reset();
        ResetProgramState();
    }

    // An open project of a 10 x 2 photograph whose layers bear these names (cp1250 bytes; the
    // first one should be "Originál"), listed in ListBox2; row 0 of the mask gives layer j the
    // columns 2j and 2j + 1 (layers past the fifth own nothing), row 1 belongs to "Originál".
    void OpenProject(const std::vector<std::string>& names)
    {
        TProject& project = Main::Project;
        project.CurrentPicture = QStringToUtf8(folder.path() + "/dum.bmp");
        project.Photo.SetSize(10, 2);
        project.Mask = TMask::CreateBlank(10, 2);
        form->image->SetBitmapSize(10, 2);
        project.Layers.clear();
        form->ListBox2->Clear();
        for (const std::string& name : names) {
            TLayer layer;
            InitDefaultLayer(layer);
            layer.Name = name;
            project.Layers.push_back(layer);
            form->ListBox2->Add(FromCp1250(name));
        }
        for (int j = 1; j < static_cast<int>(names.size()) && j < 5; ++j)
            project.Mask->FillSpan(2 * j, 2 * j + 1, 0, static_cast<std::uint8_t>(j));
    }

    TLayer& Layer(int i) { return Main::Project.Layers.at(static_cast<std::size_t>(i)); }

    // Presses and releases the left button on row `row` of the list at x.
    void ClickRow(int row, int x, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(form->ListBox2->viewport(), button, {}, QPoint(x, row * LayerRowHeight + 13));
    }

    std::unique_ptr<TeLayer> dialog;
    std::unique_ptr<TForm2> chooser;
    std::vector<int> catalogueOpenedFor;
    QTemporaryDir folder;
};
