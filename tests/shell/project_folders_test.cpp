// The project folders at start-up: made when missing, and cleared of what a killed save or
// import left there, while the files that another running instance is writing stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/qt/application.h"
#include "platform/qt/qt_text.h"
#include "platform/plain/safe_file.h"
#include "shell/main_form.h"
#include "shell/main_state.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Our temporary files in Folder.
std::set<std::string> TemporaryNames(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(".zanteva-", 0) == 0) names.insert(entry.path().filename());
    return names;
}

// A temporary file prepared in Folder by a process of its own, which says so through Ready and
// then waits until the test kills it.
void PrepareIn(const fs::path& folder, TReadySignal* ready)
{
    const std::string bytes(100000, 'x');
    const std::span<const std::uint8_t> pieces[] = {{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}};
    TPreparedFile file((folder / "dům.bmp").string(), pieces);
    if (ready) {
        ready->Say();
        pause();
    }
    raise(SIGKILL);
}

TEST(ProjectFolders, AtStartUpTheFilesOfKilledWritersGoAndThoseOfRunningOnesStay)
{
    // The program folder is the executable's, here the test's.
    const fs::path program = QStringToUtf8(TApplication::ProgramDir());
    const fs::path exteriors = program / "domy", interiors = program / "interier";
    fs::create_directories(exteriors);
    fs::create_directories(interiors);
    // What this test's processes add to what may be there (parallel tests' files among it).
    std::set<std::string> seen = TemporaryNames(exteriors);
    const auto added = [&] {
        std::set<std::string> names;
        for (const std::string& name : TemporaryNames(exteriors))
            if (seen.insert(name).second) names.insert(name);
        return names;
    };

    // Each writer is listed while it runs, so that no other test's start-up in this folder can
    // sweep its file first; the killed ones are killed only then.
    TReadySignal readyInExteriors, readyInInteriors, readyRunning;
    TChildProcess killedInExteriors([&] { PrepareIn(exteriors, &readyInExteriors); });
    ASSERT_TRUE(readyInExteriors.Await());
    const std::set<std::string> ofKilled = added();
    ASSERT_EQ(ofKilled.size(), 1u);
    const std::set<std::string> beforeInteriors = TemporaryNames(interiors);
    TChildProcess killedInInteriors([&] { PrepareIn(interiors, &readyInInteriors); });
    ASSERT_TRUE(readyInInteriors.Await());
    std::set<std::string> ofKilledInInteriors;
    for (const std::string& name : TemporaryNames(interiors))
        if (!beforeInteriors.count(name)) ofKilledInInteriors.insert(name);
    ASSERT_EQ(ofKilledInInteriors.size(), 1u);
    killedInExteriors.KillAndWait();
    killedInInteriors.KillAndWait();
    TChildProcess running([&] { PrepareIn(exteriors, &readyRunning); });
    ASSERT_TRUE(readyRunning.Await());
    const std::set<std::string> ofRunning = added();
    ASSERT_EQ(ofRunning.size(), 1u);

    TForm1 form;
    form.FormCreate();
    EXPECT_EQ(Main::ProgramDir, program.string());
    const std::set<std::string> kept = TemporaryNames(exteriors);
    EXPECT_EQ(kept.count(*ofKilled.begin()), 0u);
    EXPECT_EQ(kept.count(*ofRunning.begin()), 1u);
    EXPECT_EQ(TemporaryNames(interiors).count(*ofKilledInInteriors.begin()), 0u);

    running.KillAndWait();
    RemoveStaleTemporaryFiles(exteriors.string());
    EXPECT_EQ(TemporaryNames(exteriors).count(*ofRunning.begin()), 0u);
}

}  // namespace
