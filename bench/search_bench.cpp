// Searching the sample catalogue. The name search over the whole catalogue (the empty text lists
// every shade of every fan deck) and over a short text, read into a shade list in a window with
// the pending messages processed after every row as the catalogue window reads it, against
// isql-fb running the same statement with the pattern written in, in the same loop; isql-fb's
// time includes its own start and connection, which a statement with one row measures alone.
// The colour sort of about 2,000 shades (the largest fan deck's 1,999, and 2,000 colours
// from a fixed seed), alone and with the list's items replaced one by one as the window does,
// against one std::sort of the same records by brightness.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/catalogue_queries.h"
#include "catalogue/color_sort.h"
#include "catalogue/name_search.h"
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

double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

std::string Quoted(const std::string& text)
{
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("''") : std::string(1, c);
    return q + "'";
}

struct TSearchScene {
    TSearchScene();
    // One name search read into the list; its time in seconds.
    double Search(const std::string& text);
    // The statement as isql-fb takes it, the pattern written in.
    fs::path IsqlScript(const std::string& name, const std::string& text);

    std::unique_ptr<TIBDatabase> database;
    std::unique_ptr<TIBQuery> query;
    QWidget window;  // the list lies in a window, as the catalogue window's does
    TListBox list{&window};
    std::vector<TOdstin> odstiny;
    fs::path start;
};

TSearchScene::TSearchScene()
{
    database = ConnectToCopy();
    query = std::make_unique<TIBQuery>(*database);
    LayOutShadeList(window, list, 40);
    start = Script("start.sql", "SELECT 1 FROM RDB$DATABASE;");
}

double TSearchScene::Search(const std::string& text)
{
    const auto t0 = Clock::now();
    list.Clear();
    odstiny.clear();
    query->ClearSQL();
    OpenNameSearch(*query, text);
    {
        TListGrowth growth(list);
        ReadOdstinyRows(
            *query,
            [&](TOdstin&& odstin) {
                list.Add(Utf8ToQString(odstin.jmeno));
                odstiny.push_back(std::move(odstin));
                growth.Grew();
            },
            [] { TApplication::ProcessMessages(); }, [] { return true; });
    }
    TApplication::ProcessMessages();  // the list shows its rows
    return Seconds(t0);
}

fs::path TSearchScene::IsqlScript(const std::string& name, const std::string& text)
{
    std::string statement = NameSearchStatement();
    statement.replace(statement.find(":hledany"), 8, Quoted(NameSearchPattern(text)));
    return Script(name, statement + ";");
}

TSearchScene& Scene()
{
    static TSearchScene scene;
    return scene;
}

void NameSearch(benchmark::State& state, const std::string& text)
{
    TSearchScene& scene = Scene();
    const fs::path fetch = scene.IsqlScript("search.sql", text);
    double ours = 0, isql = 0, isqlStart = 0;
    for (auto _ : state) {
        const double s = scene.Search(text);
        ours += s;
        isql += IsqlSeconds(fetch);
        isqlStart += IsqlSeconds(scene.start);
        state.SetIterationTime(s);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(scene.odstiny.size());
    state.counters["search_ms"] = 1000 * ours / n;
    state.counters["isql_ms"] = 1000 * isql / n;
    state.counters["isql_start_ms"] = 1000 * isqlStart / n;
    state.counters["x_isql"] = ours / isql;
    state.counters["x_isql_fetch"] = ours / (isql - isqlStart);
}

void BM_NameSearchWholeCatalogue(benchmark::State& state) { NameSearch(state, ""); }
void BM_NameSearchRed(benchmark::State& state) { NameSearch(state, "Red"); }

// The shades of the largest fan deck, or 2,000 colours from a fixed seed.
std::vector<TOdstin> SortInput(bool catalogue)
{
    std::vector<TOdstin> shades;
    if (catalogue) {
        TSearchScene& scene = Scene();
        OpenOdstiny(*scene.query, LargestFanDeck, LargestFanDeckPaintKind, SortAsStored);
        ReadOdstinyRows(*scene.query, [&](TOdstin&& o) { shades.push_back(std::move(o)); }, [] {}, [] { return true; });
        if (shades.size() != LargestFanDeckShades) throw std::runtime_error("the largest fan deck has " + std::to_string(shades.size()));
        return shades;
    }
    std::mt19937 random(1821);
    std::uniform_int_distribution<int> channel(0, 255);
    for (int i = 0; i < 2000; ++i) {
        TOdstin o;
        o.id = i;
        o.jmeno = "Odstín " + std::to_string(i);
        o.R = channel(random);
        o.G = channel(random);
        o.B = channel(random);
        o.vejir_popis = "[D] Vějíř";
        shades.push_back(std::move(o));
    }
    return shades;
}

void BM_ColorSort2000(benchmark::State& state)
{
    const std::vector<TOdstin> input = SortInput(state.range(0) == 1);
    TSearchScene& scene = Scene();
    scene.list.Clear();
    for (const TOdstin& o : input) scene.list.Add(Utf8ToQString(o.jmeno));
    double sort = 0, withList = 0, peer = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::vector<TOdstin> sorted = ColorSorted(input);
        const double s = Seconds(t0);
        benchmark::DoNotOptimize(sorted.data());
        sort += s;

        // As the window does it: the sort, then every list item replaced in place.
        t0 = Clock::now();
        sorted = ColorSorted(input);
        for (std::size_t p = 0; p < sorted.size(); ++p) scene.list.SetItem(static_cast<int>(p), Utf8ToQString(sorted[p].jmeno));
        TApplication::ProcessMessages();
        withList += Seconds(t0);

        t0 = Clock::now();
        std::vector<TOdstin> byBrightness = input;
        std::sort(byBrightness.begin(), byBrightness.end(), [](const TOdstin& a, const TOdstin& b) {
            return a.R * a.R + a.G * a.G + a.B * a.B < b.R * b.R + b.G * b.G + b.B * b.B;
        });
        benchmark::DoNotOptimize(byBrightness.data());
        peer += Seconds(t0);
        state.SetIterationTime(s);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["sort_ms"] = 1000 * sort / n;
    state.counters["with_list_ms"] = 1000 * withList / n;
    state.counters["std_sort_ms"] = 1000 * peer / n;
    state.counters["x_std_sort"] = sort / peer;
}

}  // namespace

BENCHMARK(BM_NameSearchWholeCatalogue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_NameSearchRed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ColorSort2000)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, [] {
        Scene().query.reset();
        Scene().database.reset();
    });
}
