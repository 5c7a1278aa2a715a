// Loading the largest fan deck of the sample catalogue (1,999 shades) into the shade list, with
// the pending messages processed after every row as the program does, and without; against
// isql-fb fetching the same statement's rows in the same run. isql-fb's time includes its own
// start and connection, which a statement with one row measures alone ("isql_start_ms"). The
// list repaints once a frame while it grows, as in the catalogue window; a second benchmark
// repaints it after every row instead, to show what that would cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/catalogue_queries.h"
#include "catalogue/windows/list_growth.h"
#include "platform/qt/application.h"
#include "platform/firebird/firebird_client.h"
#include "platform/firebird/firebird_database.h"
#include "platform/firebird/firebird_environment.h"
#include "platform/qt/list_box.h"
#include "platform/qt/qt_text.h"
#include "isql_peer.h"

namespace {

using namespace isql_peer;
using Clock = std::chrono::steady_clock;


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
    database = ConnectToCopy();
    query = std::make_unique<TIBQuery>(*database);
    LayOutShadeList(window, list, 31);

    // The statement with its values written in, as isql-fb takes it.
    std::string statement = OdstinyStatement(SortAsStored);
    statement.replace(statement.find(":vejir"), 6, std::to_string(LargestFanDeck));
    statement.replace(statement.find(":vejir"), 6, std::to_string(LargestFanDeck));
    statement.replace(statement.find(":firma"), 6, std::to_string(LargestFanDeckPaintKind));
    fetch = Script("fetch.sql", statement + ";");
    start = Script("start.sql", "SELECT 1 FROM RDB$DATABASE;");
    Load(true, true);
    if (odstiny.size() != LargestFanDeckShades) throw std::runtime_error("the largest fan deck has " + std::to_string(odstiny.size()));
}

double TLoadScene::Load(bool pump, bool frames)
{
    const auto t0 = Clock::now();
    list.Clear();
    odstiny.clear();
    OpenOdstiny(*query, LargestFanDeck, LargestFanDeckPaintKind, SortAsStored);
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
    return RunBenchmarks(argc, argv, [] {
        Scene().query.reset();
        Scene().database.reset();
    });
}
