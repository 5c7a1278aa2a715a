#pragma once
// What the benchmarks that measure against Debian's command-line tools share: a temporary
// folder of their own, removed at exit, and running a tool to its end.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench_process {

// A folder named after Prefix in the system's temporary folder, made on the first call.
inline const std::filesystem::path& BenchFolder(const char* Prefix)
{
    static std::filesystem::path folder;
    if (folder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(Prefix) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        std::atexit([] { std::filesystem::remove_all(folder); });
    }
    return folder;
}

// Runs a tool found on the path and waits for it; a tool that is missing or fails ends the run.
inline void Run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s (libjpeg-turbo-progs)\n", argv[0]);
        std::abort();
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
}

}  // namespace bench_process
