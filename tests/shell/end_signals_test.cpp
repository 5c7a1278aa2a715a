// The program as its user starts it: the real executable, a process of its own on the offscreen
// platform, in a program folder of the test's own with a catalogue of a few rows, ended by a
// signal as a terminal's Ctrl+C, a closed terminal or the end of a session ends it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/firebird/firebird_client.h"
#include "platform/firebird/firebird_database.h"
#include "platform/firebird/firebird_query.h"
#include "support/catalogue_file.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_files::TTempFolder;

// The catalogue's file name has no Czech letters, but the program's folder may.
const bool localeSet = std::setlocale(LC_ALL, "") != nullptr;

// The program folder: the executable (a hard link, or a copy on another file system) beside a
// catalogue of its own.
class TProgramFolder {
public:
    TProgramFolder()
    {
        program_ = folder_ / "zantevaedit";
        std::error_code error;
        fs::create_hard_link(ZANTEVAEDIT, program_, error);
        if (error) fs::copy_file(ZANTEVAEDIT, program_);
        test_files::BuildCatalogue(Catalogue(), test_files::UsableVersion +
                                                    "INSERT INTO Firma VALUES (1, 'Fasádní', 'l', 'd');\n"
                                                    "INSERT INTO Vejir VALUES (1, 'Jaro', 'a', 0);\n");
    }
    fs::path Catalogue() const { return folder_ / "kvelo.dat"; }
    fs::path Program() const { return program_; }
    fs::path Output() const { return folder_ / "output.txt"; }

private:
    TTempFolder folder_;
    fs::path program_;
};

// The attachments of the catalogue other than the one counting them.
int OtherAttachments(const fs::path& catalogue)
{
    TIBDatabase database(LoadFbClient("libfbclient.so.2"));
    database.DatabaseName = catalogue.string();
    database.Params.UserName = "SYSDBA";
    database.Params.Password = "masterkey";
    TIBQuery count(database);
    count.SetSQL("SELECT COUNT(*) AS N FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
    count.Open();
    return count.FieldByName("N").AsInteger();
}

// Starts the program with the signals at their defaults, whatever the test run inherited (a
// shell's background job ignores SIGINT), offscreen, its output to a file. It dies with the
// test, should the test be ended first.
pid_t Start(const TProgramFolder& folder)
{
    std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen"};
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0) environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = folder.Program().string();
    char* argv[] = {path.data(), nullptr};
    const std::string output = folder.Output().string();

    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child: only calls that are safe after a fork until the program replaces it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0) _exit(127);
    execve(path.c_str(), argv, envp.data());
    _exit(127);
}

// Runs Step, which talks to the engine, at most a minute: a step that hangs ends the test run
// with its name instead of leaving it to the run's time limit, which would say nothing.
template <class F>
auto Within(const char* what, pid_t program, F step)
{
    auto running = std::async(std::launch::async, step);
    if (running.wait_for(60s) != std::future_status::ready) {
        ADD_FAILURE() << what << " did not return";
        kill(program, SIGKILL);
        std::fflush(nullptr);
        std::_Exit(1);
    }
    return running.get();
}

// Waits for the process to end, at most Limit; the status, or nothing when it still runs.
std::optional<int> WaitForEnd(pid_t pid, std::chrono::milliseconds Limit)
{
    const auto end = std::chrono::steady_clock::now() + Limit;
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
}

struct TSignalCase {
    int signal;
    const char* name;
    // How long after its catalogue connection opened the signal is sent: at once, while the
    // splash is still up (at least five seconds from the start), or later, in the message loop.
    std::chrono::milliseconds after;
};

void PrintTo(const TSignalCase& c, std::ostream* out) { *out << c.name; }

class EndSignalTest : public ::testing::TestWithParam<TSignalCase> {};

}  // namespace

TEST_P(EndSignalTest, TheProgramEndsAtOnceWithTheSignalsExitCode)
{
    ASSERT_TRUE(localeSet);
    const TSignalCase& c = GetParam();
    TProgramFolder folder;
    const pid_t pid = Start(folder);
    ASSERT_GT(pid, 0) << "the program could not be started";

    // Started: its catalogue connection is open (the catalogue window connects at start-up).
    bool connected = false;
    std::optional<int> ended;
    for (auto end = std::chrono::steady_clock::now() + 60s; !connected && !ended && std::chrono::steady_clock::now() < end;) {
        connected = Within("counting the attachments", pid, [&] { return OtherAttachments(folder.Catalogue()); }) > 0;
        if (!connected) ended = WaitForEnd(pid, 50ms);
    }
    if (!connected && !ended) kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
    ASSERT_TRUE(connected) << (ended ? "the program ended before it connected to its catalogue:\n"
                                     : "the program never connected to its catalogue:\n")
                           << test_files::ReadBytes(folder.Output());
    std::this_thread::sleep_for(c.after);

    ASSERT_EQ(kill(pid, c.signal), 0);
    // Promptly: the limit only tells an end from a program that ignores the signal.
    const std::optional<int> status = WaitForEnd(pid, 15s);
    if (!status) kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
    const std::string output = test_files::ReadBytes(folder.Output());
    ASSERT_TRUE(status) << "the program still runs after the signal:\n" << output;
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << ":\n" << output;
    EXPECT_EQ(WEXITSTATUS(*status), 128 + c.signal) << output;
    // The catalogue connection was closed without a complaint (the client library's own
    // handlers had shut its engine down under it).
    EXPECT_EQ(output.find("zanteva:"), std::string::npos) << output;
    EXPECT_EQ(Within("counting the attachments", pid, [&] { return OtherAttachments(folder.Catalogue()); }), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalTest,
                         ::testing::Values(TSignalCase{SIGTERM, "TERM_in_the_splash", 0ms},
                                           TSignalCase{SIGINT, "INT_in_the_splash", 1500ms},
                                           TSignalCase{SIGTERM, "TERM_in_the_message_loop", 7s},
                                           TSignalCase{SIGINT, "INT_in_the_message_loop", 7s},
                                           TSignalCase{SIGHUP, "HUP_in_the_message_loop", 7s}),
                         [](const ::testing::TestParamInfo<TSignalCase>& info) { return std::string(info.param.name); });
