#pragma once
// What the benchmarks that compare an operation with peers (Debian's tools, a plain copy, the
// bytes a result must produce) share: both timed in the same loop, so that both see the same
// machine state.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench_peers {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct TPeer {
    const char* counter;  // "x_tool": the ratio; its "ms_tool" twin: the peer's time per call
    std::function<void()> work;
    double seconds = 0;
};

// The operation and each peer in every iteration, one after the other; Tidy runs untimed between
// them (removing what the operation wrote). The benchmark's time is the operation's, the ratios
// are of the sums, and the peers' own times per call are counters in milliseconds.
template <class F, class G>
void MeasureAgainst(benchmark::State& state, F operation, G tidy, std::vector<TPeer> peers)
{
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        operation();
        seconds += Seconds(t0);
        state.PauseTiming();
        tidy();
        for (TPeer& peer : peers) {
            const auto t1 = Clock::now();
            peer.work();
            peer.seconds += Seconds(t1);
        }
        state.ResumeTiming();
    }
    const double calls = static_cast<double>(state.iterations());
    for (const TPeer& peer : peers) {
        state.counters[peer.counter] = seconds / peer.seconds;
        state.counters[std::string(peer.counter).replace(0, 1, "ms")] = 1e3 * peer.seconds / calls;
    }
}

template <class F>
void MeasureAgainst(benchmark::State& state, F operation, std::vector<TPeer> peers)
{
    MeasureAgainst(state, operation, [] {}, std::move(peers));
}

}  // namespace bench_peers
