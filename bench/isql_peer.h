#pragma once
// isql-fb as the peer of the catalogue benchmarks: a private copy of the sample catalogue, and
// isql-fb running a script on it with its output thrown away, timed from its start to its end.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace isql_peer {

namespace fs = std::filesystem;

// The copy, made once per process in a temporary folder of its own (RemoveCopy takes it away).
inline fs::path CatalogueCopy()
{
    static const fs::path copy = [] {
        const fs::path folder = fs::temp_directory_path() / ("zanteva-bench-" + std::to_string(getpid()));
        fs::create_directories(folder);
        fs::copy_file(SAMPLE_CATALOGUE, folder / "kvelo.dat", fs::copy_options::overwrite_existing);
        return folder / "kvelo.dat";
    }();
    return copy;
}

inline void RemoveCopy() { fs::remove_all(CatalogueCopy().parent_path()); }

// A script beside the copy.
inline fs::path Script(const std::string& name, const std::string& sql)
{
    const fs::path path = CatalogueCopy().parent_path() / name;
    std::ofstream(path) << sql << "\n";
    return path;
}

// Seconds that isql-fb takes to run the script on the copy.
inline double IsqlSeconds(const fs::path& script)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const std::string db = CatalogueCopy().string(), input = script.string();
    std::vector<std::string> args = {ISQL_FB, "-q", "-ch", "WIN1250", "-i", input, db};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, ISQL_FB, &actions, nullptr, argv.data(), environ) != 0) throw std::runtime_error("isql-fb");
    int status = 0;
    waitpid(pid, &status, 0);
    const auto t1 = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("isql-fb failed");
    return std::chrono::duration<double>(t1 - t0).count();
}

}  // namespace isql_peer
