// Projects on disk that are not what they claim: a mask file or a picture that is a folder, a
// device or a named pipe, and a project folder the user may not write into. Each is refused
// with a clear error, nothing waits for ever, the files stay as they were and the project in
// use stays open as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QtTest/QTest>
#include <filesystem>
#include <functional>
#include <optional>

#include "controls/vintor_image.h"
#include "platform/errors.h"
#include "platform/handler.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"
#include "project_fixture.h"
#include "support/modal_script.h"
#include "support/unprivileged_user.h"

namespace {

namespace fs = std::filesystem;
using namespace test_files;

const std::string Pictures = std::string(TEST_DATA_DIR) + "/pictures/";
const QString CannotOpen = QStringLiteral("Soubor nelze otevřít. Ujistěte se, že existují soubory .bmp a .bmp.mask.");

class BadInputsTest : public ProjectFixture {
public:
    // "stary.bmp" open with an unsaved stroke.
    void OpenChangedProject()
    {
        form->show();
        form->OpenProject(MakeProject(TProjectFolder::Exteriors, "stary.bmp", 4, 3, 0x101010, {"Fasada"}, {"Jaro"}));
        Main::Project.Mask->FillSpan(0, 2, 1, 1);
        Main::Project.Modified = true;
    }

    struct TInUse {
        std::string picture;
        TLayerList layers;
        TSchemeList schemes;
        std::vector<TMaskRow> rows;
        bool modified = false;
        bool operator==(const TInUse&) const = default;
    };
    static TInUse InUse()
    {
        return {Main::Project.CurrentPicture, Main::Project.Layers, Main::Project.Schemes, Main::Project.Mask->Rows,
                Main::Project.Modified};
    }

    // The open command as the user gives it: the project list, the row of Name, "Vybrat projekt".
    void OpenFromTheList(const QString& Name)
    {
        WhenListShows([this, Name] {
            list->ListBox1->SetItemIndex(list->ListBox1->Items().indexOf(Name));
            list->Vybratprojekt1Click();
        });
        QTest::mouseClick(form->VintorImage1, Qt::LeftButton, {}, QPoint(5, 5));
    }
};

TEST_F(BadInputsTest, AProjectFileThatIsNoFileIsRefused)
{
    struct TCase {
        const char* name;
        std::function<void(const std::string& picture)> spoil;
        QString caption;
        QString says;
    };
    const auto replace = [](const std::string& path, const std::function<void()>& with) {
        fs::remove(path);
        with();
    };
    const std::vector<TCase> cases = {
        {"the mask file is a folder",
         [&](const std::string& p) { replace(p + ".mask", [&] { fs::create_directory(p + ".mask"); }); }, "Chyba",
         CannotOpen},
        {"the mask file is a device",
         [&](const std::string& p) { replace(p + ".mask", [&] { fs::create_symlink("/dev/zero", p + ".mask"); }); },
         "Zanteva 1.2", "nelze otevřít (není to obyčejný soubor)"},
        {"the mask file is a named pipe",
         [&](const std::string& p) { replace(p + ".mask", [&] { mkfifo((p + ".mask").c_str(), 0666); }); },
         "Zanteva 1.2", "nelze otevřít (není to obyčejný soubor)"},
        // The project list offers only files (an empty caption: no row to choose, no message);
        // the open refuses it all the same.
        {"the picture is a named pipe", [&](const std::string& p) { replace(p, [&] { mkfifo(p.c_str(), 0666); }); },
         "", "nelze otevřít (není to obyčejný soubor)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        OpenChangedProject();
        const std::string picture = MakeProject(TProjectFolder::Exteriors, "novy.bmp", 3, 2);
        c.spoil(picture);
        const TInUse before = InUse();
        const auto filesBefore = Program().Snapshot();
        TModalScript script;
        script.Answer(IDNO);  // "Chcete uložit změny?"
        if (c.caption.isEmpty()) {
            OpenFromTheList(QStringLiteral("novy.bmp"));
            EXPECT_EQ(script.asked.size(), 1u);
            try {
                form->OpenProject(picture);
                ADD_FAILURE() << "opened";
            } catch (const EInOutError& e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.says)) << e.what();
            }
        } else {
            script.Answer(IDOK);
            OpenFromTheList(QStringLiteral("novy.bmp"));
            ASSERT_EQ(script.asked.size(), 2u);
            EXPECT_EQ(script.asked[1].caption, c.caption);
            EXPECT_TRUE(script.asked[1].text.contains(c.says)) << script.asked[1].text.toStdString();
        }
        EXPECT_TRUE(InUse() == before);
        EXPECT_EQ(Program().Snapshot(), filesBefore);
    }
}

// The folder of the open project, or the one an import goes to, may not be written: the save
// and the import say so, change no file and leave the project in use open and marked changed.
TEST_F(BadInputsTest, AProjectFolderThatIsNotWritable)
{
    TTempFolder photos;
    const std::string photo = (photos / "novy.jpg").string();
    fs::copy_file(Pictures + "rgb-3x2.jpg", photo);
    chmod(photos.Path().c_str(), 0755);  // the other user reads the photograph
    chmod(photo.c_str(), 0644);
    struct TCase {
        const char* name;
        std::function<void(TModalScript&)> answer;
        bool import;
        std::string file;  // the one the error names
    };
    const std::vector<TCase> cases = {
        {"the save", [](TModalScript&) {}, false, "stary.bmp.mask"},
        {"the import",
         [&](TModalScript& s) { s.Answer(IDNO).Answer(IDOK, Utf8ToQString(photo)); }, true, "novy.bmp"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        OpenChangedProject();  // its files may be written by anyone, its folder only by root
        const TInUse before = InUse();
        const auto filesBefore = Program().Snapshot();
        TModalScript script;
        c.answer(script);
        script.Answer(IDOK);
        {
            const TUnprivilegedUser user;
            if (!user.Effective()) GTEST_SKIP() << "no other user to be";
            QWidget* button = c.import ? static_cast<QWidget*>(form->VintorImage11) : form->VintorImage2;
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        }
        ASSERT_FALSE(script.asked.empty());
        const TModalRequest& box = script.asked.back();
        EXPECT_EQ(box.caption, QStringLiteral("Zanteva 1.2"));
        const QString folder = Utf8ToQString((Program() / "domy").string());
        EXPECT_TRUE(box.text.contains(Utf8ToQString(c.file) + QStringLiteral("“ nelze uložit: dočasný soubor ve složce „") +
                                      folder + QStringLiteral("“ nelze vytvořit (přístup odepřen)")))
            << box.text.toStdString();
        EXPECT_TRUE(script.answers.empty());
        EXPECT_TRUE(InUse() == before);
        EXPECT_EQ(Program().Snapshot(), filesBefore);
    }
}

// A file the user has made read-only, in a folder the user may write into: the save of the open
// project's mask file and the export over a JPEG are refused with the error box, the file stays
// byte for byte, the project in use stays open and marked changed. (As another user than root,
// whom permission bits do not stop.)
TEST_F(BadInputsTest, AWriteProtectedFileIsNotReplaced)
{
    TTempFolder exports;
    const std::string jpeg = (exports / "obrázek.jpg").string();
    struct TCase {
        const char* name;
        std::function<std::string()> protect;  // makes the file read-only and gives its name
        std::function<void(TModalScript&)> answer;
        std::function<void()> run;
    };
    const std::vector<TCase> cases = {
        {"the save of the mask file",
         [] {
             chmod(Main::Project.MaskFileName().c_str(), 0444);
             return Main::Project.MaskFileName();
         },
         [](TModalScript& s) { s.Answer(IDOK); },
         [this] { QTest::mouseClick(form->VintorImage2, Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"the export over a JPEG",
         [&] {
             WriteBytes(jpeg, "the user's picture");
             chmod(jpeg.c_str(), 0444);
             return jpeg;
         },
         [&](TModalScript& s) { s.Answer(IDOK, Utf8ToQString(jpeg)).Answer(IDOK); },
         [this] { RunHandler([this] { form->SaveRecoloredPicture(); }); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        OpenChangedProject();
        for (const fs::path& folder : {Program() / "domy", exports.Path()}) chmod(folder.c_str(), 0777);
        const std::string file = c.protect();
        const TInUse before = InUse();
        const auto filesBefore = Program().Snapshot();
        const auto exportsBefore = exports.Snapshot();
        TModalScript script;
        c.answer(script);
        {
            const TUnprivilegedUser user;
            if (!user.Effective()) GTEST_SKIP() << "no other user to be";
            c.run();
        }
        ASSERT_FALSE(script.asked.empty());
        const TModalRequest& box = script.asked.back();
        EXPECT_EQ(box.caption, QStringLiteral("Zanteva 1.2"));
        EXPECT_EQ(box.text, QStringLiteral("Soubor „%1“ nelze uložit: soubor je chráněn proti zápisu (přístup odepřen).")
                                .arg(Utf8ToQString(file)));
        EXPECT_TRUE(script.answers.empty());
        EXPECT_TRUE(InUse() == before);
        EXPECT_EQ(Program().Snapshot(), filesBefore);
        EXPECT_EQ(exports.Snapshot(), exportsBefore);
    }
}

}  // namespace
