#include "model/project_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/project.h"
#include "platform/plain/bmp_file.h"
#include "platform/plain/jpeg_file.h"
#include "platform/plain/errors.h"
#include "platform/plain/file_calls.h"
#include "platform/plain/safe_file.h"
#include "support/child_process.h"
#include "support/file_size_limit.h"
#include "support/injected_file_failure.h"
#include "support/temp_folder.h"
#include "support/unprivileged_user.h"

namespace {

using namespace test_files;
namespace fs = std::filesystem;

TEST(ProjectFiles, ImportedPictureNames)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/home/jana/Fotky/dum.jpg", "dum.bmp"},
        {"/home/jana/Fotky/dum.2.JPG", "dum.2.bmp"},
        {"/home/jana/Fotky/dum", "dum.bmp"},              // no dot: appended
        {"/home/jana/fotky.2024/dum", "dum.bmp"},         // a dot in a folder is no extension
        {"/home/jana/Fotky/Dům u lesa.jpeg", "Dům u lesa.bmp"},
        {"dum.jpg", "dum.bmp"},
    };
    for (const auto& [photo, picture] : cases) EXPECT_EQ(ImportedPictureName(photo), picture) << photo;
}

TEST(ProjectFiles, PathsAreBuiltOnlyFromPlainNames)
{
    EXPECT_EQ(ProjectPath("/opt/zanteva", TProjectFolder::Exteriors, "Dům.BMP"), "/opt/zanteva/domy/Dům.BMP");
    EXPECT_EQ(ProjectPath("/opt/zanteva", TProjectFolder::Interiors, "obývák.bmp"), "/opt/zanteva/interier/obývák.bmp");
    // The explicit length 7 keeps the embedded zero byte and what follows it; built from the bare
    // literal, the string would end after "a" and be a plain name.
    const std::vector<std::string> refused = {"", ".", "..", "../dum.bmp", "a/b.bmp", "a\\b.bmp",
                                              ".skryty.bmp", std::string("a\0b.bmp", 7)};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsPlainFileName(name));
        EXPECT_THROW(ProjectPath("/opt/zanteva", TProjectFolder::Exteriors, name), EInOutError);
    }
}

// A new project as the import makes it, photograph and blank mask.
struct TNewProject {
    TBitmap24 photo;
    std::unique_ptr<TMask> mask;
    TLayerList layers = OriginalLayerOnly();
    TSchemeList schemes;

    TNewProject(int w, int h) : photo(w, h), mask(TMask::CreateBlank(w, h))
    {
        // The red and green parts grow with column and row, so pixels differ and a picture read
        // back mirrored or with its rows swapped would not compare equal. For example, pixel (2,
        // 1) is 0x122130.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) photo.SetPixel(x, y, 0x102030 + x * 0x010000 + y * 0x000100);
    }
    void Write(const fs::path& picture) const { WriteNewProjectFiles(picture, photo, *mask, layers, schemes); }
};

TEST(ProjectFiles, ANewProjectReadsBackAsWritten)
{
    const TTempFolder folder;
    TNewProject project(3, 2);
    // Layer 1 has to be in the list because the mask below is painted with it; it starts as a copy
    // of layer 0 and differs by its name.
    project.layers.push_back(project.layers[0]);
    project.layers[1].Name = "Fasada";
    project.mask->FillSpan(1, 2, 1, 1);
    project.schemes.push_back({"Jaro", project.layers});
    project.Write(folder / "dům.bmp");
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"dům.bmp", "dům.bmp.mask"}));
    // 54 bytes of headers, then 2 rows of 3 pixels: 9 bytes each, padded to 12 because BMP rows
    // end on a multiple of 4. That makes 78.
    EXPECT_EQ(fs::file_size(folder / "dům.bmp"), 54u + 2 * 12);

    const TProjectFiles files = ReadProjectFiles(folder / "dům.bmp");
    EXPECT_TRUE(files.Photo == project.photo);
    EXPECT_EQ(files.Mask->Rows, project.mask->Rows);
    ASSERT_EQ(files.Layers.size(), 2u);
    EXPECT_EQ(files.Layers[1].Name, "Fasada");
    ASSERT_EQ(files.Schemes.size(), 1u);
    EXPECT_EQ(files.Schemes[0].Name, "Jaro");
}

// A failure at any step of writing a new project leaves the folder exactly as it was: no
// picture without its mask file, no temporary file, nothing that existed replaced.
TEST(ProjectFiles, AFailedNewProjectLeavesNothing)
{
    struct TCase {
        const char* name;
        int width, height;
        std::optional<rlim_t> sizeLimit;
        std::function<void(const TTempFolder&)> prepare;
        const char* says;
    };
    // 64 x 64: the picture (12 342 bytes) outgrows the limit, the mask file (592) does not;
    // 1 x 1000: the picture has 4 054 bytes, the mask file 7 144.
    const std::vector<TCase> cases = {
        {"the picture cannot be written", 64, 64, 2000, {}, "dům.bmp“ nelze uložit: zápis se nezdařil"},
        {"the mask file cannot be written", 1, 1000, 5000, {}, "dům.bmp.mask“ nelze uložit: zápis se nezdařil"},
        {"the picture's name was taken meanwhile", 3, 2, {},
         [](const TTempFolder& f) { WriteBytes(f / "dům.bmp", "someone else's"); },
         "dům.bmp“ nelze uložit: soubor nelze vytvořit (soubor tohoto jména již existuje)"},
        {"the mask file cannot take its name", 3, 2, {},
         [](const TTempFolder& f) {
             // A file cannot be renamed onto a folder, and the file inside also keeps a plain
             // remove from clearing the folder away.
             fs::create_directory(f / "dům.bmp.mask");
             WriteBytes(f / "dům.bmp.mask" / "inside", "kept");
         },
         "dům.bmp.mask“ nelze uložit: původní soubor nelze nahradit"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TTempFolder folder;
        WriteBytes(folder / "jiný.bmp", "another project");
        if (c.prepare) c.prepare(folder);
        // Taken after prepare, so that whatever the case put in the way must survive as well.
        const auto before = folder.Snapshot();
        const TNewProject project(c.width, c.height);
        // Stays empty when nothing is thrown, and the search for the expected text then fails the
        // case.
        std::string message;
        try {
            // The limit lives only inside the try block, so it is gone before the message and the
            // folder are examined.
            std::optional<TFileSizeLimit> limit;
            if (c.sizeLimit) limit.emplace(*c.sizeLimit);
            project.Write(folder / "dům.bmp");
        } catch (const EInOutError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_EQ(folder.Snapshot(), before);
    }
}

TEST(ProjectFiles, ReadingRefusesWhatNoProjectCanBe)
{
    struct TCase {
        const char* name;
        std::function<void(const TTempFolder&)> prepare;
        std::function<void(const fs::path&)> expectThrow;
    };
    // EXPECT_THROW needs its exception type at compile time, so the table holds one lambda for
    // each expected type instead of the type itself.
    const auto inOut = [](const fs::path& p) { EXPECT_THROW(ReadProjectFiles(p), EInOutError); };
    const auto refused = [](const fs::path& p) { EXPECT_THROW(ReadProjectFiles(p), EMaskFileRefused); };
    const auto mismatch = [](const fs::path& p) { EXPECT_THROW(ReadProjectFiles(p), EProjectMismatch); };
    const std::vector<TCase> cases = {
        {"a mask file without layers",
         [](const TTempFolder& f) {
             TNewProject p(3, 2);
             // Writing accepts the empty layer list; the refusal is expected only when the files
             // are read.
             p.layers.clear();
             p.Write(f / "dům.bmp");
         },
         refused},
        {"a picture wider than its mask",
         [](const TTempFolder& f) {
             TNewProject(3, 2).Write(f / "dům.bmp");
             // A new project is not written over an existing picture, so the one of the wrong size
             // is made under another name and then renamed over the first, whose 3 x 2 mask file
             // stays.
             TNewProject(4, 2).Write(f / "širší.bmp");
             fs::rename(f / "širší.bmp", f / "dům.bmp");
         },
         mismatch},
        {"a picture lower than its mask",
         [](const TTempFolder& f) {
             TNewProject(3, 2).Write(f / "dům.bmp");
             TNewProject(3, 1).Write(f / "nižší.bmp");
             fs::rename(f / "nižší.bmp", f / "dům.bmp");
         },
         mismatch},
        {"no picture beside the mask file",
         [](const TTempFolder& f) {
             TNewProject(3, 2).Write(f / "dům.bmp");
             fs::remove(f / "dům.bmp");
         },
         inOut},
        {"a picture that is no BMP",
         [](const TTempFolder& f) {
             TNewProject(3, 2).Write(f / "dům.bmp");
             WriteBytes(f / "dům.bmp", "GIF89a");
         },
         inOut},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TTempFolder folder;
        c.prepare(folder);
        c.expectThrow(folder / "dům.bmp");
    }
}

TEST(ProjectFiles, BothFilesMustOpenForReadingAndWriting)
{
    struct TCase {
        const char* name;
        std::function<void(const TTempFolder&)> prepare;
        bool openable;
    };
    const std::vector<TCase> cases = {
        {"both files", [](const TTempFolder&) {}, true},
        {"the mask file missing", [](const TTempFolder& f) { fs::remove(f / "dům.bmp.mask"); }, false},
        {"the picture missing", [](const TTempFolder& f) { fs::remove(f / "dům.bmp"); }, false},
        {"the mask file read-only", [](const TTempFolder& f) { chmod((f / "dům.bmp.mask").c_str(), 0444); }, false},
        {"the picture read-only", [](const TTempFolder& f) { chmod((f / "dům.bmp").c_str(), 0444); }, false},
        {"a folder in place of the mask file",
         [](const TTempFolder& f) {
             fs::remove(f / "dům.bmp.mask");
             fs::create_directory(f / "dům.bmp.mask");
         },
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TTempFolder folder;
        // The check below runs as another user, who must be able to enter the folder and, by the
        // modes 0666, open both files; otherwise even the first case would fail.
        chmod(folder.Path().c_str(), 0755);
        TNewProject(3, 2).Write(folder / "dům.bmp");
        chmod((folder / "dům.bmp").c_str(), 0666);
        chmod((folder / "dům.bmp.mask").c_str(), 0666);
        // Runs after the modes are set, or the 0444 of the read-only cases would be overwritten,
        // and before the change of user, while the files can still be removed.
        c.prepare(folder);
        // Root may open files whatever their mode, so the read-only cases mean something only
        // without its rights. Declared after the folder, this object is destroyed before it.
        const TUnprivilegedUser user;
        if (!user.Effective()) GTEST_SKIP() << "cannot leave root";
        EXPECT_EQ(ProjectFilesOpenable(folder / "dům.bmp"), c.openable);
    }
}

// An import killed at each of its steps leaves, once its temporary files are swept, no file at
// all, a mask file alone (which no list shows) or the whole project, never a picture without its
// mask file; and nothing it leaves keeps a later import of the same name from making the
// project.
TEST(ProjectFiles, AnImportKilledAtAnyStepLeavesNoPictureWithoutItsProject)
{
    const TNewProject project(200, 150);
    // A complete write counts the file calls first, giving the number of places where the child
    // can be killed.
    int calls = 0;
    {
        const TTempFolder folder;
        const TInjectedFileFailure counter;
        project.Write(folder / "dům.bmp");
        calls = counter.Count();
    }
    // Pins the number of steps; a change in how the files are written shows here first.
    ASSERT_EQ(calls, 10);
    std::set<std::set<std::string>> seen;
    // The last round, 11, lies beyond the final call, so the child is not killed and leaves the
    // whole project.
    for (int killAt = 1; killAt <= calls + 1; ++killAt) {
        SCOPED_TRACE("killed at call " + std::to_string(killAt));
        const TTempFolder folder;
        WriteBytes(folder / "jiný.bmp", "another project");
        TChildProcess child([&] {
            int call = 0;
            // The hook is set inside the child, so the writes of the parent run without it.
            // SIGKILL cannot be caught, so no destructor or error handling tidies up; returning 0
            // lets the call go ahead.
            SetFileCallHook([&](TFileCall) {
                if (++call == killAt) raise(SIGKILL);
                return 0;
            });
            project.Write(folder / "dům.bmp");
        });
        child.Wait();
        RemoveStaleTemporaryFiles(folder.Path());
        std::set<std::string> names = folder.Names();
        // Only what the import left is judged; the neighbouring file is looked for again after the
        // second import.
        names.erase("jiný.bmp");
        seen.insert(names);
        if (names.count("dům.bmp")) {
            EXPECT_EQ(names.count("dům.bmp.mask"), 1u);
            EXPECT_NO_THROW(ReadProjectFiles(folder / "dům.bmp"));
            continue;
        }
        EXPECT_TRUE(names.empty() || names == std::set<std::string>{"dům.bmp.mask"});
        // A mask file left alone does not block the name: the new import replaces it, whereas an
        // existing picture would make it fail.
        project.Write(folder / "dům.bmp");
        EXPECT_EQ(folder.Names(), (std::set<std::string>{"jiný.bmp", "dům.bmp", "dům.bmp.mask"}));
        EXPECT_TRUE(ReadProjectFiles(folder / "dům.bmp").Photo == project.photo);
    }
    // Each of the three was met: the walk reached between the two renames.
    EXPECT_EQ(seen, (std::set<std::set<std::string>>{{}, {"dům.bmp.mask"}, {"dům.bmp", "dům.bmp.mask"}}));
}

// A photograph of W x H pixels whose every row differs, encoded by the program's own encoder.
std::string PhotoOf(const TTempFolder& photos, int w, int h)
{
    TBitmap24 picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.SetPixel(x, y, static_cast<TColor>((x * 7 & 0xFF) | (y * 5 & 0xFF) << 8 | ((x + y) & 0xFF) << 16));
    const std::string path = (photos / (std::to_string(w) + "x" + std::to_string(h) + ".jpg")).string();
    SaveJpegFile(path, picture);
    return path;
}

// The import writes the picture's file band by band while it decodes, from the bottom of the
// file up: in one piece with its header (a small picture), in bands and the rest, the last band
// ending at the last row or not. The file is the one the whole-picture writer makes of the
// decoded pixels, and those are the photograph's.
TEST(ProjectFiles, AnImportWritesThePictureItDecoded)
{
    const TTempFolder photos;
    const std::vector<std::pair<int, int>> sizes = {{3, 2}, {1024, 200}, {1024, 192}, {5000, 60}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const TTempFolder folder;
        const std::string photo = PhotoOf(photos, w, h);
        const TProjectFiles files = ImportPhotograph(photo, (folder / "dům.bmp").string());
        TBitmap24 decoded;
        LoadJpegFile(photo, decoded);
        EXPECT_TRUE(files.Photo == decoded);
        SaveBmpFile((photos / "whole.bmp").string(), files.Photo);
        EXPECT_TRUE(ReadBytes(folder / "dům.bmp") == ReadBytes(photos / "whole.bmp"));
        EXPECT_EQ(folder.Names(), (std::set<std::string>{"dům.bmp", "dům.bmp.mask"}));
    }
}

// Every file call of an import whose picture is written in bands fails in turn: the import
// says which file and why, and leaves nothing. Its calls are the same in every run, however
// fast the writing goes, so that each is met.
TEST(ProjectFiles, AnImportFailingAtAnyFileCallLeavesNothing)
{
    const TTempFolder photos;
    const std::string photo = PhotoOf(photos, 1024, 200);
    auto countCalls = [&] {
        const TTempFolder folder;
        const TInjectedFileFailure counter;
        ImportPhotograph(photo, (folder / "dům.bmp").string());
        return counter.Count();
    };
    const int calls = countCalls();
    ASSERT_EQ(countCalls(), calls);
    ASSERT_GE(calls, 11) << "three writes of the picture and one of the mask file at least";
    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE("call " + std::to_string(n));
        const TTempFolder folder;
        std::string message;
        try {
            const TInjectedFileFailure failure(n, ENOSPC);
            ImportPhotograph(photo, (folder / "dům.bmp").string());
        } catch (const EInOutError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find("dům.bmp"), std::string::npos) << message;
        EXPECT_NE(message.find(SystemErrorReason(ENOSPC)), std::string::npos) << message;
        EXPECT_TRUE(folder.Names().empty());
    }
}

// A photograph that ends early, after some of its bands were written: the decoder's error is
// the one reported, also when the picture's writing failed before it, and nothing is left.
TEST(ProjectFiles, AnImportOfAPhotographThatEndsEarlyLeavesNothing)
{
    const TTempFolder photos;
    const std::string whole = ReadBytes(PhotoOf(photos, 1024, 200));
    WriteBytes(photos / "cut.jpg", whole.substr(0, whole.size() * 2 / 3));
    for (const int failAt : {0, 2}) {  // no failure; the first write of the picture
        SCOPED_TRACE("failing call " + std::to_string(failAt));
        const TTempFolder folder;
        std::string message;
        try {
            const TInjectedFileFailure failure(failAt, EIO);
            ImportPhotograph((photos / "cut.jpg").string(), (folder / "dům.bmp").string());
        } catch (const EInOutError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find("není čitelný obrázek JPEG (Premature end of JPEG file)"), std::string::npos) << message;
        EXPECT_TRUE(folder.Names().empty());
    }
}

}  // namespace
