// Loading the largest fan deck of the sample catalogue (2,000 shades) into the shade list, with
// the pending messages processed after every row as the program does, and without; against
// isql-fb fetching the same statement's rows in the same run. isql-fb's time includes its own
// start and connection, which a statement with one row measures alone ("isql_start_ms"). The
// list repaints once a frame while it grows, as in the catalogue window; a second benchmark
// repaints it after every row instead, to show what that would cost.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/catalogue_queries.h"
#include "catalogue/list_growth.h"
#include "platform/application.h"
#include "platform/firebird_client.h"
#include "platform/firebird_database.h"
#include "platform/firebird_environment.h"
#include "platform/list_box.h"
#include "platform/qt_text.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int LargestFanDeck = 3;  // "Velký vzorník odstínů"
constexpr int FirstPaintKind = 1;  // holds all of its 2,000 shades

fs::path CatalogueCopy()
{
    static const fs::path copy = [] {
        const fs::path folder = fs::temp_directory_path() / ("zanteva-bench-" + std::to_string(getpid()));
        fs::create_directories(folder);
        fs::copy_file(SAMPLE_CATALOGUE, folder / "kvelo.dat", fs::copy_options::overwrite_existing);
        return folder / "kvelo.dat";
    }();
    return copy;
}

// isql-fb running a script on the catalogue, its output thrown away.
double IsqlSeconds(const fs::path& script)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const std::string db = CatalogueCopy().string(), input = script.string();
    std::vector<std::string> args = {ISQL_FB, "-q", "-ch", "WIN1250", "-i", input, db};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, ISQL_FB, &actions, nullptr, argv.data(), environ) != 0) throw std::runtime_error("isql-fb");
    int status = 0;
    waitpid(pid, &status, 0);
    const auto t1 = Clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("isql-fb failed");
    return std::chrono::duration<double>(t1 - t0).count();
}

fs::path Script(const std::string& name, const std::string& sql)
{
    const fs::path path = CatalogueCopy().parent_path() / name;
    std::ofstream(path) << sql << "\n";
    return path;
}

struct TLoadScene {
    TLoadScene();
    // One load of the largest fan deck into the list; its time in seconds.
    double Load(bool pump, bool frames);

    std::unique_ptr<TIBDatabase> database;
    std::unique_ptr<TIBQuery> query;
    QWidget window;  // the list lies in a window, as the catalogue window's does
    TListBox list{&window};
    std::vector<TOdstin> odstiny;
    fs::path fetch, start;
};

TLoadScene::TLoadScene()
{
    PrepareFirebirdEnvironment();  // isql-fb inherits it: both share the catalogue in Classic mode
    database = std::make_unique<TIBDatabase>(LoadFbClient("libfbclient.so.2"));
    database->DatabaseName = CatalogueCopy().string();
    database->Params.UserName = "SYSDBA";
    database->Params.Password = "masterkey";
    query = std::make_unique<TIBQuery>(*database);
    list.SetItemHeight(31);
    window.resize(216, 506);
    list.setGeometry(0, 148, 216, 188);
    window.show();

    // The statement with its values written in, as isql-fb takes it.
    std::string statement = OdstinyStatement(SortAsStored);
    statement.replace(statement.find(":vejir"), 6, std::to_string(LargestFanDeck));
    statement.replace(statement.find(":vejir"), 6, std::to_string(LargestFanDeck));
    statement.replace(statement.find(":firma"), 6, std::to_string(FirstPaintKind));
    fetch = Script("fetch.sql", statement + ";");
    start = Script("start.sql", "SELECT 1 FROM RDB$DATABASE;");
    Load(true, true);
    if (odstiny.size() != 2000) throw std::runtime_error("the largest fan deck has " + std::to_string(odstiny.size()));
}

double TLoadScene::Load(bool pump, bool frames)
{
    const auto t0 = Clock::now();
    list.Clear();
    odstiny.clear();
    OpenOdstiny(*query, LargestFanDeck, FirstPaintKind, SortAsStored);
    std::optional<TListGrowth> growth;
    if (frames) growth.emplace(list);
    ReadOdstinyRows(
        *query,
        [&](TOdstin&& odstin) {
            list.Add(Utf8ToQString(odstin.jmeno));
            odstiny.push_back(std::move(odstin));
            if (growth) growth->Grew();
        },
        [pump] {
            if (pump) TApplication::ProcessMessages();
        },
        [] { return true; });
    growth.reset();
    TApplication::ProcessMessages();  // the list shows its rows
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

TLoadScene& Scene()
{
    static TLoadScene scene;
    return scene;
}

void BM_LoadLargestFanDeck(benchmark::State& state)
{
    TLoadScene& scene = Scene();
    double pumped = 0, plain = 0, isql = 0, isqlStart = 0;
    for (auto _ : state) {
        const double p = scene.Load(true, true);
        pumped += p;
        plain += scene.Load(false, true);
        isql += IsqlSeconds(scene.fetch);
        isqlStart += IsqlSeconds(scene.start);
        state.SetIterationTime(p);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pump_ms"] = 1000 * pumped / n;
    state.counters["no_pump_ms"] = 1000 * plain / n;
    state.counters["isql_ms"] = 1000 * isql / n;
    state.counters["isql_start_ms"] = 1000 * isqlStart / n;
    state.counters["x_no_pump"] = pumped / plain;
    state.counters["x_isql"] = pumped / isql;
    state.counters["x_isql_fetch"] = pumped / (isql - isqlStart);
    state.counters["no_pump_x_isql_fetch"] = plain / (isql - isqlStart);
}

// The pump after every row with a repaint of the list after every row.
void BM_LoadRepaintingEveryRow(benchmark::State& state)
{
    TLoadScene& scene = Scene();
    double repainted = 0, framed = 0;
    for (auto _ : state) {
        const double r = scene.Load(true, false);
        repainted += r;
        framed += scene.Load(true, true);
        state.SetIterationTime(r);
    }
    state.counters["x_once_a_frame"] = repainted / framed;
}

}  // namespace

BENCHMARK(BM_LoadLargestFanDeck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LoadRepaintingEveryRow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Scene().query.reset();
    Scene().database.reset();
    fs::remove_all(CatalogueCopy().parent_path());
    return 0;
}
