// Save, open and import as the main window runs them, with the project list shown for real and
// the modal boxes answered by script.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QtTest/QTest>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/plain/bmp_file.h"
#include "platform/qt/handler.h"
#include "platform/plain/jpeg_file.h"
#include "platform/qt/message_box.h"
#include "platform/plain/picture_size.h"
#include "platform/qt/qt_text.h"
#include "project_fixture.h"
#include "support/file_size_limit.h"
#include "support/modal_script.h"
#include "support/unprivileged_user.h"

namespace {

namespace fs = std::filesystem;
using namespace test_files;

const std::string Pictures = std::string(TEST_DATA_DIR) + "/pictures/";
const QString CannotOpen = QStringLiteral("Soubor nelze otevřít. Ujistěte se, že existují soubory .bmp a .bmp.mask.");

// What the three commands keep or replace, as one comparable value.
struct TShownState {
    std::string picture;
    int photoWidth = 0, photoHeight = 0;
    int displayWidth = 0, displayHeight = 0;
    QStringList layers;        // names in Layers
    QStringList layerRows;     // rows of the layer list
    int selectedLayerRow = 0;
    QStringList schemes;
    QStringList schemeRows;
    float zoom = 0;
    bool undoEmpty = false;
    TTool tool = TTool::Pencil;
    bool maskView = false;
    int lineStartX = 0;
    bool layersEdited = false;
    bool modified = false;
    bool operator==(const TShownState&) const = default;
};

void PrintTo(const TShownState& s, std::ostream* os)
{
    *os << s.picture << " " << s.photoWidth << "x" << s.photoHeight << " layers "
        << s.layers.join(',').toStdString() << " schemes " << s.schemes.join(',').toStdString() << " zoom " << s.zoom
        << " undoEmpty " << s.undoEmpty << " tool " << int(s.tool) << " mask view " << s.maskView << " line "
        << s.lineStartX << " edited " << s.layersEdited << " modified " << s.modified;
}

class ProjectCommandsTest : public ProjectFixture {
public:
    TShownState Shown() const
    {
        TShownState s;
        s.picture = Main::Project.CurrentPicture;
        s.photoWidth = Main::Project.Photo.Width();
        s.photoHeight = Main::Project.Photo.Height();
        s.displayWidth = form->image->Bitmap().Width();
        s.displayHeight = form->image->Bitmap().Height();
        for (const TLayer& l : Main::Project.Layers) s.layers << FromCp1250(l.Name);
        s.layerRows = form->ListBox2->Items();
        s.selectedLayerRow = form->ListBox2->ItemIndex();
        for (const TScheme& sc : Main::Project.Schemes) s.schemes << FromCp1250(sc.Name);
        s.schemeRows = form->scheme->Items();
        s.zoom = Main::Edit.ZoomFactor;
        s.undoEmpty = Main::Edit.Undo.Empty();
        s.tool = Main::Edit.CurrentTool;
        s.maskView = form->MaskView();
        s.lineStartX = Main::Edit.LineStartX;
        s.layersEdited = Main::Project.LayersEdited;
        s.modified = Main::Project.Modified;
        return s;
    }

    // A project "stary" in use: three layers, a scheme, zoom 2, an undo step, the line tool
    // with an open end, the mask view, a selected layer row.
    void OpenProjectInUse()
    {
        form->OpenProject(MakeProject(TProjectFolder::Exteriors, "stary.bmp", 4, 3, 0x101010, {"Fasada", "Okna"}, {"Jaro"}));
        form->VintorImage13Click();
        Main::Edit.CurrentTool = TTool::Lines;
        Main::Edit.LineStartX = 2;
        Main::Edit.ZoomFactor = 2.0f;
        PushUndoStep(Main::Project, Main::Edit);
        Main::Project.LayersEdited = true;
        form->ListBox2->SetItemIndex(1);
    }

    // A photograph to import, copied under the name the user's file has.
    std::string Photo(const std::string& name, const std::string& source = "rgb-3x2.jpg")
    {
        fs::create_directories(photos.Path());
        fs::copy_file(Pictures + source, photos / name, fs::copy_options::overwrite_existing);
        return (photos / name).string();
    }

    TTempFolder photos;
};

// The smallest import, against djpeg's decode of the same file: all six pixels, last row and
// column included, and the 158-byte mask file of one run a row and the layer "Originál".
TEST_F(ProjectCommandsTest, ImportOfAThreeByTwoPhotograph)
{
    TModalScript script;
    script.Answer(IDOK, Utf8ToQString(Photo("dum.jpg")));
    form->VintorImage11Click();
    const std::string picture = PathIn(TProjectFolder::Exteriors, "dum.bmp");
    EXPECT_EQ(Main::Project.CurrentPicture, picture);
    TBitmap24 written, expected;
    LoadBmpFile(picture, written);
    LoadBmpFile(Pictures + "rgb-3x2.ref.bmp", expected);
    EXPECT_TRUE(written == expected);
    EXPECT_TRUE(Main::Project.Photo == expected);
    EXPECT_EQ(fs::file_size(picture), 78u);
    EXPECT_EQ(fs::file_size(picture + ".mask"), 158u);
    TLayerList layers;
    TSchemeList schemes;
    const auto mask = TMask::CreateFromFile(picture + ".mask", layers, schemes);
    ASSERT_EQ(mask->Rows.size(), 2u);
    for (const TMaskRow& row : mask->Rows) EXPECT_EQ(row, (TMaskRow{{0, 0, 2}}));
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].Name, OriginalLayerName);
    EXPECT_TRUE(schemes.empty());
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].kind, TModalRequest::Kind::OpenDialog);
    EXPECT_EQ(script.asked[0].text, QStringLiteral("Obrázky (jpg)|*.jpg"));
}

TEST_F(ProjectCommandsTest, ImportTargetNames)
{
    struct TCase {
        const char* photo;
        const char* target;  // nullptr: refused
        std::function<void(ProjectCommandsTest&)> prepare;
    };
    const std::vector<TCase> cases = {
        {"dum.jpg", "dum.bmp", {}},
        {"dum.2.JPG", "dum.2.bmp", {}},
        {"dum", "dum.bmp", {}},
        // A mask file without its picture, as a killed import leaves it, is no project: replaced.
        {"dum.jpg", "dum.bmp",
         [](ProjectCommandsTest& t) { WriteBytes(t.PathIn(TProjectFolder::Exteriors, "dum.bmp.mask"), "left behind"); }},
        {"dum.jpg", nullptr, [](ProjectCommandsTest& t) { t.MakeProject(TProjectFolder::Exteriors, "dum.bmp", 2, 2); }},
        {"dum.jpg", nullptr,
         [](ProjectCommandsTest& t) {  // a picture without its mask file, write-protected
             WriteBytes(t.PathIn(TProjectFolder::Exteriors, "dum.bmp"), "BM");
             chmod(t.PathIn(TProjectFolder::Exteriors, "dum.bmp").c_str(), 0444);
         }},
        {"dum.jpg", nullptr, [](ProjectCommandsTest& t) { fs::create_directory(t.PathIn(TProjectFolder::Exteriors, "dum.bmp")); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.photo + std::string(c.target ? " gives " : " refused"));
        TearDown();
        SetUp();
        if (c.prepare) c.prepare(*this);
        OpenProjectInUse();
        const TShownState before = Shown();
        const auto filesBefore = Program().Snapshot();
        TModalScript script;
        script.Answer(IDOK, Utf8ToQString(Photo(c.photo)));
        if (!c.target) script.Answer(IDOK);
        form->VintorImage11Click();
        if (c.target) {
            EXPECT_EQ(Main::Project.CurrentPicture, PathIn(TProjectFolder::Exteriors, c.target));
            EXPECT_NO_THROW(ReadProjectFiles(PathIn(TProjectFolder::Exteriors, c.target)));
        } else {
            ASSERT_EQ(script.asked.size(), 2u);
            EXPECT_EQ(script.asked[1].text, QStringLiteral("Obrázek daného jména již v databázi existuje."));
            EXPECT_EQ(script.asked[1].caption, QStringLiteral("Chyba"));
            EXPECT_EQ(script.asked[1].flags, unsigned(MB_ICONERROR));
            EXPECT_EQ(Program().Snapshot(), filesBefore);
            EXPECT_EQ(Shown(), before);
        }
    }
}

// A failure at any step of the import, or a photograph that cannot be decoded, is shown in the
// error box; the project in use stays as it was and nothing is left in the folder.
TEST_F(ProjectCommandsTest, AFailedImportKeepsTheProjectInUseAndLeavesNoFile)
{
    struct TCase {
        const char* name;
        const char* source;
        std::optional<rlim_t> sizeLimit;
        bool maskNameTaken;
        const char* says;
        std::uint64_t memoryCeiling = 0;  // 0: the machine's memory
    };
    // photo-128x86: a picture of 33 078 bytes, a mask file of 746; rgb-3x2: 78 and 158.
    const std::vector<TCase> cases = {
        {"the picture cannot be written", "photo-128x86.jpg", 10000, false, "dum.bmp“ nelze uložit: zápis se nezdařil"},
        {"the mask file cannot be written", "rgb-3x2.jpg", 100, false, "dum.bmp.mask“ nelze uložit: zápis se nezdařil"},
        {"the mask file cannot take its name", "rgb-3x2.jpg", {}, true, "dum.bmp.mask“ nelze uložit: původní soubor nelze nahradit"},
        {"a truncated photograph", "../bad/jpeg-truncated.jpg", {}, false, "není čitelný obrázek JPEG (Premature end of JPEG file)"},
        {"a file that is no JPEG", "../bad/jpeg-text-file.jpg", {}, false, "není čitelný obrázek JPEG (Not a JPEG file"},
        {"a header claiming 65500 x 65500 pixels over a few bytes", "../bad/jpeg-claims-65500x65500.jpg", {}, false,
         "(obrazová data jsou pro 65500 × 65500 bodů příliš krátká)"},
        {"209 arithmetic-coded bytes claiming 16000 x 16000 pixels", "../bad/jpeg-arithmetic-claims-16000x16000.jpg", {},
         false, "(obrazová data jsou pro 16000 × 16000 bodů příliš krátká)"},
        {"209 arithmetic-coded bytes claiming 65500 x 65500 pixels", "../bad/jpeg-arithmetic-claims-65500x65500.jpg", {},
         false, "(obrazová data jsou pro 65500 × 65500 bodů příliš krátká)"},
        // 128 x 86 pixels take 33 kB, and as much again for the window to show them: with 60 kB
        // to spare the decoder would have room, but not the project.
        {"a photograph that would not fit in memory twice", "photo-128x86.jpg", {}, false,
         "dum.jpg“ (128 × 86 bodů) se nevejde do paměti: potřebuje 1 MB, volných je 0 MB.", 60 << 10},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        OpenProjectInUse();
        if (c.maskNameTaken) {
            fs::create_directory(PathIn(TProjectFolder::Exteriors, "dum.bmp.mask"));
            WriteBytes(PathIn(TProjectFolder::Exteriors, "dum.bmp.mask") + "/inside", "kept");
        }
        const TShownState before = Shown();
        const auto filesBefore = Program().Snapshot();
        TModalScript script;
        script.Answer(IDOK, Utf8ToQString(Photo("dum.jpg", c.source))).Answer(IDOK);
        {
            std::optional<TFileSizeLimit> limit;
            if (c.sizeLimit) limit.emplace(*c.sizeLimit);
            SetMemoryCeiling(c.memoryCeiling);
            QTest::mouseClick(form->VintorImage11, Qt::LeftButton, {}, QPoint(5, 5));
            SetMemoryCeiling(0);
        }
        ASSERT_EQ(script.asked.size(), 2u);
        EXPECT_EQ(script.asked[1].caption, QStringLiteral("Zanteva 1.2"));
        EXPECT_NE(script.asked[1].text.toStdString().find(c.says), std::string::npos) << script.asked[1].text.toStdString();
        EXPECT_EQ(Shown(), before);
        EXPECT_EQ(Program().Snapshot(), filesBefore);
    }
}

// What each command keeps and what it replaces, from one project in use.
TEST_F(ProjectCommandsTest, StateTableOfTheThreeCommands)
{
    const std::string other = MakeProject(TProjectFolder::Interiors, "obyvak.bmp", 5, 2, 0x204060, {"Stena"}, {"A", "B"});
    OpenProjectInUse();
    const TShownState inUse = Shown();
    const std::string stary = inUse.picture;

    struct TCase {
        const char* name;
        std::function<void(ProjectCommandsTest&, TModalScript&)> run;
        std::function<void(TShownState&)> expectChange;
    };
    const std::vector<TCase> cases = {
        {"save",
         [](ProjectCommandsTest& t, TModalScript& s) {
             s.Answer(IDOK);
             t.form->VintorImage2Click();
         },
         [](TShownState& e) { e.modified = false; }},
        {"open",
         [&](ProjectCommandsTest& t, TModalScript& s) {
             s.Answer(IDNO);
             t.WhenListShows([&t] {
                 t.list->ListBox2->SetItemIndex(0);
                 t.list->ListBox2DblClick();
             });
             t.form->VintorImage1Click();
         },
         [&](TShownState& e) {
             e.picture = other;
             e.photoWidth = e.displayWidth = 5;
             e.photoHeight = e.displayHeight = 2;
             e.layers = e.layerRows = QStringList{"Originál", "Stena"};
             e.selectedLayerRow = -1;
             e.schemes = e.schemeRows = QStringList{"A", "B"};
             e.zoom = 1;
             e.undoEmpty = true;
         }},
        {"import",
         [&](ProjectCommandsTest& t, TModalScript& s) {
             s.Answer(IDNO).Answer(IDOK, Utf8ToQString(t.Photo("novy.jpg")));
             t.form->VintorImage11Click();
         },
         [&](TShownState& e) {
             e.picture = PathIn(TProjectFolder::Exteriors, "novy.bmp");
             e.photoWidth = e.displayWidth = 3;
             e.photoHeight = e.displayHeight = 2;
             e.layers = e.layerRows = QStringList{"Originál"};
             e.selectedLayerRow = -1;
             e.schemes = e.schemeRows = QStringList{};
             e.zoom = 1;
             e.undoEmpty = true;
             e.tool = TTool::Pencil;
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        form->OpenProject(stary);  // back to the project in use, as it was set up
        form->ListBox2->SetItemIndex(1);
        Main::Edit.CurrentTool = TTool::Lines;
        Main::Edit.ZoomFactor = 2.0f;
        PushUndoStep(Main::Project, Main::Edit);
        Main::Project.Modified = true;
        TShownState expected = inUse;
        expected.modified = true;
        c.expectChange(expected);
        const std::string pictureBytes = ReadBytes(stary);
        const auto pictureTime = fs::last_write_time(stary);
        TModalScript script;
        c.run(*this, script);
        EXPECT_EQ(Shown(), expected);
        EXPECT_TRUE(script.answers.empty());
        // No command rewrites a picture file.
        EXPECT_EQ(ReadBytes(stary), pictureBytes);
        EXPECT_EQ(fs::last_write_time(stary), pictureTime);
    }
}

// The questions about unsaved changes: the open's Yes/No and the import's Yes/No/Cancel.
TEST_F(ProjectCommandsTest, QuestionsAboutUnsavedChanges)
{
    struct TCase {
        const char* name;
        bool import;
        bool saveFails;
        std::vector<int> answers;  // the question's answer, then whatever follows
        QStringList captions;      // of every box or dialog asked, in order ("" for the dialog)
        bool savedAfter;           // the mask file was written
        bool modifiedAfter;
    };
    const std::vector<TCase> cases = {
        {"open, No: the list, nothing chosen", false, false, {IDNO}, {"Dotaz"}, false, true},
        {"open, Yes: saved first", false, false, {IDYES, IDOK}, {"Dotaz", "Informace"}, true, false},
        {"open, Yes, the save fails: no list", false, true, {IDYES, IDOK}, {"Dotaz", "Zanteva 1.2"}, false, true},
        {"import, Cancel: no dialog", true, false, {IDCANCEL}, {"Dotaz"}, false, true},
        {"import, No: the dialog, cancelled", true, false, {IDNO, 0}, {"Dotaz", ""}, false, true},
        {"import, Yes: saved, then the dialog", true, false, {IDYES, IDOK, 0}, {"Dotaz", "Informace", ""}, true, false},
        {"import, Yes, the save fails: no dialog", true, true, {IDYES, IDOK}, {"Dotaz", "Zanteva 1.2"}, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        OpenProjectInUse();
        const std::string mask = Main::Project.MaskFileName();
        const std::string maskBefore = ReadBytes(mask);
        Main::Project.Layers[1].RealColor = 0x123456;  // an unsaved change
        Main::Project.Modified = true;
        if (c.saveFails) Main::Project.CurrentPicture = (Program() / "chybí" / "stary.bmp").string();
        listShown = false;
        WhenListShows([] {});
        TModalScript script;
        for (int a : c.answers) script.Answer(a);
        QTest::mouseClick(c.import ? form->VintorImage11 : form->VintorImage1, Qt::LeftButton, {}, QPoint(5, 5));
        QStringList captions;
        for (const TModalRequest& r : script.asked) captions << r.caption;
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(script.asked[0].text, c.import ? QStringLiteral("Chcete uložit změny v dokumentu?") : QStringLiteral("Chcete uložit změny?"));
        EXPECT_EQ(script.asked[0].flags, c.import ? unsigned(MB_YESNOCANCEL) : unsigned(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(listShown, !c.import && !c.saveFails);
        EXPECT_EQ(ReadBytes(mask) != maskBefore, c.savedAfter);
        EXPECT_EQ(Main::Project.Modified, c.modifiedAfter);
        EXPECT_EQ(Main::Project.Layers[1].RealColor, 0x123456);  // nothing was opened
    }
}

// An open that cannot go through says why and leaves the project in use as it was.
TEST_F(ProjectCommandsTest, AFailedOpenKeepsTheProjectInUse)
{
    struct TCase {
        const char* name;
        std::function<std::string(ProjectCommandsTest&)> prepare;  // gives the picture to open
        QString caption;
        QString says;  // the start of the message
        bool asOtherUser = false;
    };
    const auto make = [](ProjectCommandsTest& t) { return t.MakeProject(TProjectFolder::Exteriors, "novy.bmp", 3, 2); };
    const std::vector<TCase> cases = {
        {"no mask file",
         [&](ProjectCommandsTest& t) {
             const std::string p = make(t);
             fs::remove(p + ".mask");
             return p;
         },
         "Chyba", CannotOpen},
        {"a write-protected mask file",
         [&](ProjectCommandsTest& t) {
             const std::string p = make(t);
             chmod((p + ".mask").c_str(), 0444);
             return p;
         },
         "Chyba", CannotOpen, true},
        {"a picture of another size than its mask",
         [&](ProjectCommandsTest& t) {
             const std::string p = make(t);
             SaveBmpFile(p, TBitmap24(3, 3));
             return p;
         },
         "Chyba", CannotOpen},
        {"a mask file without layers",
         [&](ProjectCommandsTest& t) {
             const std::string p = make(t);
             TMask::CreateBlank(3, 2)->SaveMaskFile(p + ".mask", {}, {});
             return p;
         },
         "Chyba", "Soubor je špatný"},
        {"a mask file of 256 layers",
         [&](ProjectCommandsTest& t) {
             const std::string p = make(t);
             std::string bytes = ReadBytes(p + ".mask");
             bytes[4 + 2 * 7] = '\0';  // the layer count's low byte: 1 becomes 0
             bytes[4 + 2 * 7 + 1] = '\1';  // and 256 it is
             WriteBytes(p + ".mask", bytes);
             return p;
         },
         "Chyba", "Soubor je špatný"},
        {"a damaged mask file",
         [&](ProjectCommandsTest& t) {
             const std::string p = make(t);
             WriteBytes(p + ".mask", ReadBytes(p + ".mask").substr(0, 20));
             return p;
         },
         "Zanteva 1.2", "Soubor „"},
        {"a picture that is no BMP",
         [&](ProjectCommandsTest& t) {
             const std::string p = make(t);
             WriteBytes(p, "GIF89a and more");
             return p;
         },
         "Zanteva 1.2", "Soubor „"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        OpenProjectInUse();
        const std::string picture = c.prepare(*this);
        const TShownState before = Shown();
        TModalScript script;
        script.Answer(IDOK);
        {
            std::optional<TUnprivilegedUser> user;
            if (c.asOtherUser) {
                user.emplace();
                if (!user->Effective()) continue;
            }
            WhenListShows([this] {
                list->ListBox1->SetItemIndex(list->ListBox1->Items().indexOf(QStringLiteral("novy.bmp")));
                list->Vybratprojekt1Click();
            });
            QTest::mouseClick(form->VintorImage1, Qt::LeftButton, {}, QPoint(5, 5));
        }
        ASSERT_EQ(script.asked.size(), 1u);
        EXPECT_EQ(script.asked[0].caption, c.caption);
        EXPECT_TRUE(script.asked[0].text.startsWith(c.says)) << script.asked[0].text.toStdString();
        EXPECT_EQ(Shown(), before);
    }
}

TEST_F(ProjectCommandsTest, OpeningTheOpenProjectReadsItAgain)
{
    OpenProjectInUse();
    Main::Project.Layers[1].Name = "Zmeneno";
    Main::Project.Mask->FillSpan(0, 3, 2, 2);
    form->OpenProject(Main::Project.CurrentPicture);
    EXPECT_EQ(Main::Project.Layers[1].Name, "Fasada");
    EXPECT_EQ(Main::Project.Mask->LayerAt(0, 2), 0);
}

// While another picture is read the open one's display picture is given up (so that two
// pictures are held, not three); whatever stops the open or the import, the open project is
// drawn again before the box that says so: a photograph that cannot be decoded, a picture of
// another size than its mask file, a mask file that cannot be read.
TEST_F(ProjectCommandsTest, TheOpenPictureIsDrawnAgainBeforeAFailureIsShown)
{
    std::string mismatched, damaged, photo;  // made anew in each case's program folder
    struct TCase {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"an import", [&] { QTest::mouseClick(form->VintorImage11, Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"an open of a mismatched project", [&] { form->OpenProject(mismatched); }},
        {"an open of a damaged mask file", [&] { RunHandler([&] { form->OpenProject(damaged); }); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const std::string other = MakeProject(TProjectFolder::Exteriors, "jiny.bmp", 5, 3);
        mismatched = MakeProject(TProjectFolder::Exteriors, "spatny.bmp", 4, 3);
        fs::copy_file(other, mismatched, fs::copy_options::overwrite_existing);  // a 5 x 3 picture, a 4 x 3 mask
        damaged = MakeProject(TProjectFolder::Exteriors, "poskozeny.bmp", 4, 3);
        WriteBytes(damaged + ".mask", "\x04");
        photo = Photo("dum.jpg", "../bad/jpeg-truncated.jpg");
        form->OpenProject(MakeProject(TProjectFolder::Exteriors, "stary.bmp", 4, 3, 0x102030, {"Fasada"}));
        const TBitmap24 shown = form->image->Bitmap();
        ASSERT_EQ(shown.Pixel(3, 2), 0x102030);
        int boxes = 0;
        SetModalHook([&](const TModalRequest& request) {
            if (request.kind == TModalRequest::Kind::OpenDialog) return TModalAnswer{IDOK, Utf8ToQString(photo)};
            ++boxes;
            EXPECT_TRUE(form->image->Bitmap() == shown) << request.text.toStdString();
            return TModalAnswer{IDOK, {}};
        });
        c.act();
        SetModalHook({});
        EXPECT_EQ(boxes, 1);
        EXPECT_TRUE(form->image->Bitmap() == shown);
        EXPECT_EQ(Main::Project.CurrentPicture, PathIn(TProjectFolder::Exteriors, "stary.bmp"));
    }
}

// Opening a project gives back what the fills of the one before kept, and the display picture
// of the new one holds that picture at zoom 1 and no more, also after a larger one.
TEST_F(ProjectCommandsTest, OpeningAProjectGivesBackTheMemoryOfTheOneBefore)
{
    form->OpenProject(MakeProject(TProjectFolder::Exteriors, "velky.bmp", 40, 30, 0x101010, {"Fasada"}));
    form->ListBox2->SetItemIndex(1);
    Main::Edit.FillTolerance = 20;
    form->FillAt(5, 5);
    ASSERT_EQ(Main::Project.Mask->LayerAt(39, 29), 1);
    EXPECT_GT(Main::Edit.FillWorkspace.HeldBytes(), 0u);
    form->OpenProject(MakeProject(TProjectFolder::Exteriors, "maly.bmp", 8, 6, 0x336699, {"Fasada"}));
    EXPECT_EQ(Main::Edit.FillWorkspace.HeldBytes(), 0u);
    EXPECT_EQ(form->image->Bitmap().BufferBytes(), TBitmap24::BytesFor(8, 6));
    EXPECT_EQ(form->image->Bitmap().Pixel(7, 5), 0x336699);
}

// The import buttons of the project list: the list closes, the open that showed it opens
// nothing else, and the imported project is open; the interior import goes to "interier".
TEST_F(ProjectCommandsTest, ImportsStartedFromTheProjectList)
{
    for (const bool interior : {false, true}) {
        SCOPED_TRACE(interior ? "interior" : "exterior");
        TearDown();
        SetUp();
        MakeProject(TProjectFolder::Exteriors, "jiny.bmp", 2, 2);
        TModalScript script;
        script.Answer(IDOK, Utf8ToQString(Photo("pokoj.jpg")));
        WhenListShows([this, interior] {
            list->ListBox1->SetItemIndex(0);  // a selection does not make a choice
            QTest::mouseClick(interior ? list->VintorImage2 : list->VintorImage1, Qt::LeftButton, {}, QPoint(5, 5));
            EXPECT_FALSE(list->isVisible());
        });
        form->VintorImage1Click();
        EXPECT_EQ(Main::Project.CurrentPicture,
                  PathIn(interior ? TProjectFolder::Interiors : TProjectFolder::Exteriors, "pokoj.bmp"));
        EXPECT_TRUE(list->SelectedProject.empty());
        EXPECT_EQ(script.asked.size(), 1u);
    }
}

}  // namespace

// A photograph wider than 10,000 pixels (the import takes up to 65,535): the view shows its
// columns to the right end, and so does the exported picture.
TEST_F(ProjectCommandsTest, AWidePhotographShowsAndExportsItsRightEnd)
{
    constexpr int W = 12000, H = 8;
    constexpr TColor Wall = 0x4080C0;
    TBitmap24 wide(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) wide.SetPixel(x, y, Wall);
    fs::create_directories(photos.Path());
    SaveJpegFile((photos / "siroky.jpg").string(), wide);

    TModalScript script;
    script.Answer(IDOK, Utf8ToQString((photos / "siroky.jpg").string()));
    form->VintorImage11Click();
    ASSERT_EQ(Main::Project.Photo.Width(), W);
    const TBitmap24& shown = form->image->Bitmap();
    ASSERT_EQ(shown.Width(), W);
    // (Rows below the cursor outline, which the pointer's place may draw at the top left.)
    for (const int x : {100, 9999, 10000, 10001, W - 1})
        for (const int y : {3, H - 1}) EXPECT_EQ(shown.Pixel(x, y), Main::Project.Photo.Pixel(x, y)) << x << ", " << y;

    const std::string exported = (photos / "export.jpg").string();
    script.Answer(IDOK, Utf8ToQString(exported));
    form->SaveRecoloredPicture();
    TBitmap24 written;
    LoadJpegFile(exported, written);
    ASSERT_EQ(written.Width(), W);
    const auto near = [](TColor a, TColor b) {
        return std::abs(RedOf(a) - RedOf(b)) <= 4 && std::abs(GreenOf(a) - GreenOf(b)) <= 4 &&
               std::abs(BlueOf(a) - BlueOf(b)) <= 4;
    };
    for (const int x : {0, 10000, W - 1}) EXPECT_TRUE(near(written.Pixel(x, H - 1), Wall)) << x;
}
