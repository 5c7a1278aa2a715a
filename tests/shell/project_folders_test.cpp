// The project folders at start-up: made when missing, and cleared of what a killed save or
// import left there, while the files that another running instance is writing stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/application.h"
#include "platform/qt_text.h"
#include "platform/safe_file.h"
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

// A temporary file prepared in Folder by a process of its own, which is then killed at once, or
// (with Ready) stays running until the test kills it.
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

    TChildProcess killedInExteriors([&] { PrepareIn(exteriors, nullptr); });
    killedInExteriors.Wait();
    const std::set<std::string> ofKilled = added();
    ASSERT_EQ(ofKilled.size(), 1u);
    TChildProcess killedInInteriors([&] { PrepareIn(interiors, nullptr); });
    killedInInteriors.Wait();
    ASSERT_EQ(TemporaryNames(interiors).size(), 1u);
    TReadySignal ready;
    TChildProcess running([&] { PrepareIn(exteriors, &ready); });
    ASSERT_TRUE(ready.Await());
    const std::set<std::string> ofRunning = added();
    ASSERT_EQ(ofRunning.size(), 1u);

    TForm1 form;
    form.FormCreate();
    EXPECT_EQ(Main::ProgramDir, program.string());
    const std::set<std::string> kept = TemporaryNames(exteriors);
    EXPECT_EQ(kept.count(*ofKilled.begin()), 0u);
    EXPECT_EQ(kept.count(*ofRunning.begin()), 1u);
    EXPECT_TRUE(TemporaryNames(interiors).empty());

    running.KillAndWait();
    RemoveStaleTemporaryFiles(exteriors.string());
    EXPECT_EQ(TemporaryNames(exteriors).count(*ofRunning.begin()), 0u);
}

}  // namespace
