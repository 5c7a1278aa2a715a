#include "platform/safe_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "support/child_process.h"
#include "support/file_size_limit.h"
#include "support/injected_file_failure.h"
#include "support/temp_folder.h"
#include "support/unprivileged_user.h"

namespace fs = std::filesystem;

namespace {

using namespace test_files;

void Save(const fs::path& file, const std::string& bytes)
{
    WriteFileSafely(file, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

mode_t ModeOf(const fs::path& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Sets the process's umask for the test's duration.
class TUmask {
public:
    explicit TUmask(mode_t mask) : old_(umask(mask)) {}
    ~TUmask() { umask(old_); }

private:
    mode_t old_;
};

TEST(SafeFile, WritesTheBytesAsTheWholeFile)
{
    struct TCase {
        const char* name;
        const char* old;  // nullptr: no file yet
        std::string bytes;
    };
    const std::vector<TCase> cases = {
        {"a new file", nullptr, "new"},
        {"an old file longer than the new one: nothing of it remains", "0123456789", "new"},
        {"nothing to write", "old", ""},
        {"bytes that are not text", "old", std::string("\0\xFF\n\r\0", 5)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TTempFolder folder;
        const fs::path file = folder / "dům.bmp.mask";
        if (c.old) WriteBytes(file, c.old);
        Save(file, c.bytes);
        EXPECT_EQ(ReadBytes(file), c.bytes);
        EXPECT_EQ(folder.Names(), std::set<std::string>{"dům.bmp.mask"});
    }
}

// A name without a folder is saved through a temporary file in the current folder, not at the
// root: once the current folder is gone, its temporary file cannot be made.
TEST(SafeFile, NameWithoutAFolderIsInTheCurrentOne)
{
    const TTempFolder folder;
    const fs::path before = fs::current_path();
    fs::current_path(folder.Path());
    Save("a.mask", "bytes");
    fs::create_directory("gone");
    fs::current_path("gone");
    fs::remove(folder / "gone");
    std::string message = "saved";
    try {
        Save("a.mask", "bytes");
    } catch (const EInOutError& e) {
        message = e.what();
    }
    fs::current_path(before);
    EXPECT_EQ(ReadBytes(folder / "a.mask"), "bytes");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"a.mask"});
    EXPECT_EQ(message, "Soubor „a.mask“ nelze uložit: dočasný soubor ve složce „.“ nelze vytvořit "
                       "(soubor nebo složka neexistuje).");
}

TEST(SafeFile, NewFileFollowsTheUmaskAndReplacedFileKeepsModeAndOwner)
{
    const TTempFolder folder;
    const TUmask umask(027);
    Save(folder / "new.mask", "new");
    EXPECT_EQ(ModeOf(folder / "new.mask"), 0640u);

    const fs::path old = folder / "old.mask";
    WriteBytes(old, "old");
    chmod(old.c_str(), 0751);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(old.c_str(), 4321, 4322), 0);
    }
    Save(old, "new");
    EXPECT_EQ(ReadBytes(old), "new");
    EXPECT_EQ(ModeOf(old), 0751u);
    if (root) {
        struct stat st {};
        stat(old.c_str(), &st);
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4322u);
    }
}

// A link stays a link and the file it points to is replaced, in that file's folder; a dangling
// link becomes the file.
TEST(SafeFile, SymbolicLinksAreFollowed)
{
    const TTempFolder folder;
    fs::create_directory(folder / "a");
    fs::create_directory(folder / "b");
    WriteBytes(folder / "b" / "target.mask", "old");
    fs::create_symlink("target.mask", folder / "b" / "near.mask");
    fs::create_symlink("../b/target.mask", folder / "a" / "far.mask");
    fs::create_symlink("far.mask", folder / "a" / "chain.mask");
    fs::create_symlink("missing.mask", folder / "a" / "dangling.mask");

    struct TCase {
        const char* link;
        const char* bytes;
    };
    for (const TCase& c : {TCase{"b/near.mask", "near"}, TCase{"a/far.mask", "far"}, TCase{"a/chain.mask", "chain"}}) {
        SCOPED_TRACE(c.link);
        Save(folder / c.link, c.bytes);
        EXPECT_TRUE(fs::is_symlink(folder / c.link));
        EXPECT_EQ(ReadBytes(folder / "b" / "target.mask"), c.bytes);
    }
    Save(folder / "a" / "dangling.mask", "dangling");
    EXPECT_FALSE(fs::is_symlink(folder / "a" / "dangling.mask"));
    EXPECT_EQ(ReadBytes(folder / "a" / "dangling.mask"), "dangling");

    EXPECT_EQ(folder.Names("a"), (std::set<std::string>{"far.mask", "chain.mask", "dangling.mask"}));
    EXPECT_EQ(folder.Names("b"), (std::set<std::string>{"target.mask", "near.mask"}));
}

// Each step of the save can fail; none of them may cost the user the previous file or leave a
// temporary file behind, and the message names the file, the step and the system's reason.
// (Tests run as root, so permission bits cannot make a step fail.)
TEST(SafeFile, FailedSaveChangesNothingAndSaysWhy)
{
    struct TCase {
        const char* name;
        std::function<fs::path(const TTempFolder&)> prepare;  // gives the name to save to
        bool sizeLimited;
        std::function<std::string(const fs::path& file)> why;
    };
    const std::vector<TCase> cases = {
        {"the write fails half way",
         [](const TTempFolder& folder) {
             WriteBytes(folder / "dům.bmp.mask", "the previous file");
             return folder / "dům.bmp.mask";
         },
         true, [](const fs::path&) { return std::string("zápis se nezdařil (soubor je příliš velký)"); }},
        {"the rename fails: a folder holds the name",
         [](const TTempFolder& folder) {
             fs::create_directory(folder / "dům.bmp.mask");
             WriteBytes(folder / "dům.bmp.mask" / "inside", "kept");
             return folder / "dům.bmp.mask";
         },
         false, [](const fs::path&) { return std::string("původní soubor nelze nahradit (cesta vede ke složce)"); }},
        {"the temporary file cannot be created: the folder is missing",
         [](const TTempFolder& folder) { return folder / "chybí" / "dům.bmp.mask"; }, false,
         [](const fs::path& file) {
             return "dočasný soubor ve složce „" + file.parent_path().string() +
                    "“ nelze vytvořit (soubor nebo složka neexistuje)";
         }},
    };
    const std::string bytes(1000, 'n');
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TTempFolder folder;
        const fs::path file = c.prepare(folder);
        const auto before = folder.Snapshot();
        std::string message = "saved";
        try {
            std::optional<TFileSizeLimit> limit;
            if (c.sizeLimited) limit.emplace(100);
            Save(file, bytes);
        } catch (const EInOutError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, "Soubor „" + file.string() + "“ nelze uložit: " + c.why(file) + ".");
        EXPECT_EQ(folder.Snapshot(), before);
    }
}

// More pieces than one system call takes, empty ones among them, some split by a short write:
// the file holds them all in order.
TEST(SafeFile, PiecesAreWrittenInOrder)
{
    const TTempFolder folder;
    std::vector<std::string> texts;
    for (int i = 0; i < 2500; ++i) texts.push_back(i % 7 == 0 ? std::string() : std::to_string(i) + ",");
    std::vector<std::span<const std::uint8_t>> pieces;
    std::string expected;
    for (const std::string& t : texts) {
        pieces.push_back({reinterpret_cast<const std::uint8_t*>(t.data()), t.size()});
        expected += t;
    }
    WriteFileSafely(folder / "kusy", pieces);
    EXPECT_EQ(ReadBytes(folder / "kusy"), expected);
}

// Two files that must appear together: nothing of either is visible before the commits, a
// prepared file that is dropped leaves nothing, and a new file never replaces one that exists.
TEST(SafeFile, PreparedFilesAppearOnlyWhenCommitted)
{
    const std::string bytes = "new";
    const std::span<const std::uint8_t> piece{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    const std::span<const std::uint8_t> pieces[] = {piece};
    {
        const TTempFolder folder;
        {
            TPreparedFile picture(folder / "dům.bmp", pieces);
            TPreparedFile mask(folder / "dům.bmp.mask", pieces);
            EXPECT_EQ(folder.Names().count("dům.bmp"), 0u);
            picture.CommitAsNew();
            mask.Commit();
        }
        EXPECT_EQ(folder.Names(), (std::set<std::string>{"dům.bmp", "dům.bmp.mask"}));
        EXPECT_EQ(ReadBytes(folder / "dům.bmp"), "new");
    }
    {
        const TTempFolder folder;
        { TPreparedFile dropped(folder / "dům.bmp", pieces); }
        EXPECT_TRUE(folder.Names().empty());
    }
    struct TCase {
        const char* name;
        std::function<void(const TTempFolder&)> prepare;
    };
    const std::vector<TCase> taken = {
        {"a file", [](const TTempFolder& f) { WriteBytes(f / "dům.bmp", "old"); }},
        {"a dangling link", [](const TTempFolder& f) { fs::create_symlink("nikde", f / "dům.bmp"); }},
        {"a folder", [](const TTempFolder& f) { fs::create_directory(f / "dům.bmp"); }},
    };
    for (const TCase& c : taken) {
        SCOPED_TRACE(c.name);
        const TTempFolder folder;
        c.prepare(folder);
        const auto before = folder.Snapshot();
        std::string message;
        try {
            TPreparedFile picture(folder / "dům.bmp", pieces);
            picture.CommitAsNew();
        } catch (const EInOutError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, "Soubor „" + (folder / "dům.bmp").string() +
                               "“ nelze uložit: soubor nelze vytvořit (soubor tohoto jména již existuje).");
        EXPECT_EQ(folder.Snapshot(), before);
    }
}

// The folder lets a rename replace any file in it, but a file the user has made read-only is
// refused before anything is written, and stays byte for byte; so is the file that a link
// leads to. (As another user than root, whom permission bits do not stop.)
TEST(SafeFile, AFileTheUserMayNotWriteIsRefusedAndKept)
{
    struct TCase {
        const char* name;
        const char* saved;    // the name saved to
        const char* target;   // the file it replaces
        mode_t mode;
        bool refused;
    };
    const std::vector<TCase> cases = {
        {"read-only", "dům.bmp.mask", "dům.bmp.mask", 0444, true},
        {"no permission at all", "dům.bmp.mask", "dům.bmp.mask", 0000, true},
        {"writable by its owner only, who is someone else", "dům.bmp.mask", "dům.bmp.mask", 0644, true},
        {"read-only, reached through a link", "odkaz.mask", "dům.bmp.mask", 0444, true},
        {"writable by anyone", "dům.bmp.mask", "dům.bmp.mask", 0666, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TTempFolder folder;
        chmod(folder.Path().c_str(), 0777);  // the folder itself lets the other user write
        WriteBytes(folder / c.target, "the user's file");
        chmod((folder / c.target).c_str(), c.mode);
        if (std::string(c.saved) != c.target) fs::create_symlink(c.target, folder / c.saved);
        const auto before = folder.Snapshot();
        std::string message = "saved";
        {
            const TUnprivilegedUser user;
            if (!user.Effective()) GTEST_SKIP() << "cannot leave root";
            try {
                Save(folder / c.saved, "new");
            } catch (const EInOutError& e) {
                message = e.what();
            }
        }
        if (c.refused) {
            EXPECT_EQ(message, "Soubor „" + (folder / c.saved).string() +
                                   "“ nelze uložit: soubor je chráněn proti zápisu (přístup odepřen).");
            EXPECT_EQ(folder.Snapshot(), before);
            EXPECT_EQ(ModeOf(folder / c.target), c.mode);
        } else {
            EXPECT_EQ(message, "saved");
            EXPECT_EQ(ReadBytes(folder / c.target), "new");
        }
    }
}

// A file committed first is taken back when the one after it fails, but never a file that has
// taken its name since.
TEST(SafeFile, ACommittedFileIsRemovedOnlyWhileItIsStillOurs)
{
    const std::string bytes = "new";
    const std::span<const std::uint8_t> pieces[] = {{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}};
    for (const bool replacedMeanwhile : {false, true}) {
        SCOPED_TRACE(replacedMeanwhile ? "replaced meanwhile" : "still ours");
        const TTempFolder folder;
        TPreparedFile mask(folder / "dům.bmp.mask", pieces);
        mask.RemoveCommitted();  // not committed yet: nothing of ours to remove
        mask.Commit();
        if (replacedMeanwhile) {
            WriteBytes(folder / "jiný", "someone else's");
            fs::rename(folder / "jiný", folder / "dům.bmp.mask");
        }
        mask.RemoveCommitted();
        if (replacedMeanwhile)
            EXPECT_EQ(ReadBytes(folder / "dům.bmp.mask"), "someone else's");
        else
            EXPECT_TRUE(folder.Names().empty());
    }
}

// The names of our temporary files in Folder.
std::set<std::string> TemporaryNames(const TTempFolder& folder)
{
    std::set<std::string> names;
    for (const std::string& name : folder.Names())
        if (name.rfind(".zanteva-", 0) == 0) names.insert(name);
    return names;
}

// A writer killed at each of its steps: the file is the old one or the new one, whole, and what
// the kill left behind goes when the folder is swept, after the process has gone.
TEST(SafeFile, AKilledSaveLeavesTheOldOrTheNewFileAndNothingAfterTheSweep)
{
    const std::string oldBytes(300000, 'o'), newBytes(200000, 'n');
    int calls = 0;
    {
        const TTempFolder folder;
        const TInjectedFileFailure counter;
        Save(folder / "a.mask", newBytes);
        calls = counter.Count();
    }
    ASSERT_GT(calls, 0);
    for (int killAt = 1; killAt <= calls + 1; ++killAt) {
        SCOPED_TRACE("killed at call " + std::to_string(killAt));
        const TTempFolder folder;
        WriteBytes(folder / "a.mask", oldBytes);
        TChildProcess child([&] {
            int call = 0;
            SetFileCallHook([&](TFileCall) {
                if (++call == killAt) raise(SIGKILL);
                return 0;
            });
            Save(folder / "a.mask", newBytes);
        });
        const int status = child.Wait();
        EXPECT_EQ(WIFSIGNALED(status), killAt <= calls);
        const std::string now = ReadBytes(folder / "a.mask");
        EXPECT_TRUE(now == oldBytes || now == newBytes) << now.size() << " bytes";
        if (killAt > calls) {
            EXPECT_EQ(now, newBytes);
        }
        RemoveStaleTemporaryFiles(folder.Path());
        EXPECT_EQ(folder.Names(), std::set<std::string>{"a.mask"});
    }
}

// A temporary file stays while the process writing it runs, also when it is another instance's,
// and goes once that process has gone; a name whose process number now belongs to a later
// process (another start time) goes too. Names that only look like ours stay.
TEST(SafeFile, TheSweepRemovesOnlyTheFilesOfProcessesThatHaveGone)
{
    const TTempFolder folder;
    const std::string bytes = "half written";
    const std::span<const std::uint8_t> pieces[] = {{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}};
    const auto prepareAndStop = [&](TReadySignal* ready) {
        TPreparedFile file(folder / "dům.bmp.mask", pieces);
        if (ready) {
            ready->Say();
            pause();  // killed here, its file prepared
        }
        raise(SIGKILL);
    };
    TChildProcess killed([&] { prepareAndStop(nullptr); });
    killed.Wait();
    const std::set<std::string> ofKilled = TemporaryNames(folder);
    ASSERT_EQ(ofKilled.size(), 1u);
    // Named for the process and its start: pid, start time, a counter.
    EXPECT_TRUE(std::regex_match(*ofKilled.begin(), std::regex("\\.zanteva-" + std::to_string(killed.Pid()) + "-[0-9]+-[0-9]+\\.tmp")))
        << *ofKilled.begin();

    TReadySignal ready;
    TChildProcess running([&] { prepareAndStop(&ready); });
    ASSERT_TRUE(ready.Await());
    std::set<std::string> ofRunning = TemporaryNames(folder);
    for (const std::string& name : ofKilled) ofRunning.erase(name);
    ASSERT_EQ(ofRunning.size(), 1u);

    const std::string self = std::to_string(getpid());
    const std::vector<std::pair<std::string, bool>> others = {
        {".zanteva-" + self + "-1-0.tmp", false},           // this process number, an earlier start
        {".zanteva-" + self + "-3.tmp", true},              // no start time: this process may be writing it
        {".zanteva-" + std::to_string(killed.Pid()) + "-3.tmp", false},  // no start time, its process gone
        {".zanteva-sample-Dům.bmp.tmp", true},             // not a name of ours
        {".zanteva-" + self + "-x-0.tmp", true},
        {".zanteva-" + std::to_string(killed.Pid()) + "-1-2-3.tmp", true},
        {"dům.bmp", true},
    };
    for (const auto& [name, kept] : others) WriteBytes(folder / name, "x");
    fs::create_directory(folder / (".zanteva-" + std::to_string(killed.Pid()) + "-1-0.tmp"));  // not a file

    std::set<std::string> expected = {*ofRunning.begin(), ".zanteva-" + std::to_string(killed.Pid()) + "-1-0.tmp"};
    for (const auto& [name, kept] : others)
        if (kept) expected.insert(name);
    RemoveStaleTemporaryFiles(folder.Path());
    EXPECT_EQ(folder.Names(), expected);

    running.KillAndWait();
    expected.erase(*ofRunning.begin());
    RemoveStaleTemporaryFiles(folder.Path());
    EXPECT_EQ(folder.Names(), expected);
}

}  // namespace
