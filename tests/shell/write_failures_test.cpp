// Every system call that a writer of the main window makes fails in turn, as a full disk
// (ENOSPC) and as a failing device (EIO) would, while the user saves, imports or exports: the
// files that were there stay byte for byte, no temporary file is left, the error reaches the
// user in the message loop's error box, and the open project stays open and marked as changed.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "controls/vintor_image.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"
#include "platform/safe_file.h"
#include "project_fixture.h"
#include "shell/overview_form.h"
#include "support/injected_file_failure.h"
#include "support/modal_script.h"

namespace {

namespace fs = std::filesystem;

const std::string Pictures = std::string(TEST_DATA_DIR) + "/pictures/";

class WriteFailureTest : public ProjectFixture {
public:
    // The project "dum.bmp" with a layer and a scheme, open, with an unsaved stroke, and a
    // picture exported before.
    void OpenChangedProject()
    {
        overview = std::make_unique<TPrehled>(nullptr);
        Prehled = overview.get();
        test_files::WriteBytes(Program() / "export.jpg", "the previous export");
        form->show();
        form->OpenProject(MakeProject(TProjectFolder::Exteriors, "dum.bmp", 6, 4, 0x204060, {"Fasada"}, {"Jaro"}));
        Main::Project.Mask->FillSpan(1, 4, 2, 1);
        Main::Project.Modified = true;
    }

    static void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5)); }

    void TearDown() override
    {
        Prehled = nullptr;
        overview.reset();
        ProjectFixture::TearDown();
    }

    test_files::TTempFolder photos;
    std::unique_ptr<TPrehled> overview;
};

struct TWriter {
    const char* name;
    // The answers to the boxes that come before the write.
    std::function<void(TModalScript&)> answer;
    // Clicks as the user does.
    std::function<void(WriteFailureTest&)> click;
    // The files the error may name: one of them (of a writer that writes several).
    std::vector<std::string> files;
    bool saysSaved = false;  // a written file is announced
};

TEST_F(WriteFailureTest, EveryCallOfEveryWriterFailsWithoutLoss)
{
    const std::string photo = (photos.Path() / "novy.jpg").string();
    fs::copy_file(Pictures + "rgb-3x2.jpg", photo);
    const std::vector<TWriter> writers = {
        {"the save of the mask file",
         [](TModalScript&) {}, [](WriteFailureTest& t) { t.Click(t.form->VintorImage2); },
         {"domy/dum.bmp.mask"},
         true},
        {"the import's picture and mask file",
         [&](TModalScript& script) {
             script.Answer(IDNO);  // "Chcete uložit změny v dokumentu?"
             script.Answer(IDOK, Utf8ToQString(photo));
         },
         [](WriteFailureTest& t) { t.Click(t.form->VintorImage11); },
         {"domy/novy.bmp", "domy/novy.bmp.mask"},
         false},
        {"the export of the recoloured picture, from the overview",
         [&](TModalScript& script) { script.Answer(IDOK, Utf8ToQString((Program() / "export.jpg").string())); },
         [](WriteFailureTest& t) { t.Click(t.overview->VintorImage3); },
         {"export.jpg"},
         false},
    };
    for (const TWriter& writer : writers) {
        SCOPED_TRACE(writer.name);
        // A first run without a failure counts the calls and shows the write works at all.
        TearDown();
        SetUp();
        OpenChangedProject();
        int calls = 0;
        {
            TModalScript script;
            writer.answer(script);
            if (writer.saysSaved) script.Answer(IDOK);  // "Soubor byl uložen"
            const TInjectedFileFailure counter;
            writer.click(*this);
            EXPECT_TRUE(script.answers.empty());
            calls = counter.Count();
            EXPECT_FALSE(Main::Project.Modified && writer.saysSaved);
        }
        ASSERT_GE(calls, 5) << "create, write, sync, close and rename at least";

        int walked = 0;
        for (int n = 1; n <= calls; ++n)
            for (int err : {ENOSPC, EIO}) {
                SCOPED_TRACE("call " + std::to_string(n) + " fails with " + SystemErrorReason(err));
                TearDown();
                SetUp();
                OpenChangedProject();
                const auto filesBefore = Program().Snapshot();
                const std::string picture = Main::Project.CurrentPicture;
                const TLayerList layers = Main::Project.Layers;
                TModalScript script;
                writer.answer(script);
                script.Answer(IDOK);  // the error box
                {
                    const TInjectedFileFailure failure(n, err);
                    writer.click(*this);
                }
                EXPECT_EQ(Program().Snapshot(), filesBefore);
                ASSERT_FALSE(script.asked.empty());
                const TModalRequest& box = script.asked.back();
                EXPECT_EQ(box.caption, QStringLiteral("Zanteva 1.2"));
                EXPECT_EQ(box.flags, unsigned(MB_OK | MB_ICONERROR));
                bool namesAFile = false;
                for (const std::string& file : writer.files)
                    namesAFile = namesAFile || box.text.contains(Utf8ToQString(QuotedFileName((Program() / file).string())));
                EXPECT_TRUE(namesAFile) << box.text.toStdString();
                EXPECT_TRUE(box.text.contains(Utf8ToQString(SystemErrorReason(err)))) << box.text.toStdString();
                EXPECT_TRUE(script.answers.empty()) << "the write asked less than it should have";
                EXPECT_EQ(Main::Project.CurrentPicture, picture);
                EXPECT_EQ(Main::Project.Layers, layers);
                EXPECT_TRUE(Main::Project.Modified);
                ++walked;
            }
        RecordProperty(std::string("walked: ") + writer.name, walked);
        std::printf("%s: %d calls, %d injected failures walked\n", writer.name, calls, walked);
    }
}

}  // namespace
