#pragma once
// isql-fb as the peer of the catalogue benchmarks: a private copy of the sample catalogue, and
// isql-fb running a script on it with its output thrown away, timed from its start to its end.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/firebird/firebird_client.h"
#include "platform/firebird/firebird_database.h"
#include "platform/firebird/firebird_environment.h"
#include "platform/qt/application.h"
#include "platform/qt/connection_settings.h"
#include "platform/qt/list_box.h"

extern char** environ;

namespace isql_peer {

namespace fs = std::filesystem;

// The sample catalogue's largest fan deck, "Velký vzorník odstínů", all of it under its first
// paint kind: 2,000 names in its colour list, one of which has no colour and is left out.
constexpr int LargestFanDeck = 3;
constexpr int LargestFanDeckPaintKind = 1;
constexpr std::size_t LargestFanDeckShades = 1999;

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

// The program's connection to the copy, with the settings' default login; isql-fb inherits the
// environment, so both share the catalogue in Classic mode.
inline std::unique_ptr<TIBDatabase> ConnectToCopy()
{
    PrepareFirebirdEnvironment();
    const TConnectionSettings settings;
    auto database = std::make_unique<TIBDatabase>(LoadFbClient(settings.ClientLibrary));
    database->DatabaseName = CatalogueCopy().string();
    database->Params.UserName = settings.UserName;
    database->Params.Password = settings.Password;
    return database;
}

// A shade list laid out in a window of the catalogue window's size, where that window has it.
inline void LayOutShadeList(QWidget& Window, TListBox& List, int ItemHeight)
{
    List.SetItemHeight(ItemHeight);
    Window.resize(216, 506);
    List.setGeometry(0, 148, 216, 188);
    Window.show();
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

// The main function of a catalogue benchmark: offscreen unless QT_QPA_PLATFORM names a platform;
// after the benchmarks Close closes the scene's connection, then the copy is removed.
inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& Close)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Close();
    RemoveCopy();
    return 0;
}

}  // namespace isql_peer
