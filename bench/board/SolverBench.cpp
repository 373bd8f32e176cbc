// The solver and the winnable deal, per shipped layout, as one run of the same
// deals each: the share decided, and the median, 99th percentile and largest
// processor time per deal (counters in milliseconds). The budget is the one the
// goals are stated for: one second a position.

#include "board/Layout.h"
#include "board/WinnableDeal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

const char* const layouts[] = {VELDRIN_LAYOUT_DIR "/classic.tab", VELDRIN_LAYOUT_DIR "/cube.tab"};
constexpr int dealsPerRun = 200;
const SolveBudget oneSecond{50'000'000, 1000, nullptr};

double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

SolverPosition layoutGrid(int index) {
    Layout layout;
    readLayout(layouts[index], layout);
    return SolverPosition::fromLayout(layout);
}

void reportTimes(benchmark::State& state, std::vector<double> milliseconds) {
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto at = [&](double fraction) {
        const auto rank = static_cast<std::size_t>(std::ceil(fraction * milliseconds.size()));
        return milliseconds[std::min(milliseconds.size() - 1, rank == 0 ? 0 : rank - 1)];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = milliseconds.back();
}

// Random deals the way the game deals them, each decided by the solver.
void solveRandomDeals(benchmark::State& state) {
    const SolverPosition grid = layoutGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DealRandom random(1);
        std::vector<double> milliseconds;
        int winnable = 0, unknown = 0;
        for (int deal = 0; deal < dealsPerRun; ++deal) {
            SolverPosition position = grid;
            drawFaces(position, fullFacePool(), random);
            const double start = threadMilliseconds();
            const SolveResult result = solvePosition(position, oneSecond);
            milliseconds.push_back(threadMilliseconds() - start);
            winnable += result.verdict == SolveVerdict::Winnable ? 1 : 0;
            unknown += result.verdict == SolveVerdict::Unknown ? 1 : 0;
        }
        state.counters["winnable"] = winnable;
        state.counters["unknown"] = unknown;
        reportTimes(state, milliseconds);
    }
}
BENCHMARK(solveRandomDeals)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("layout")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Winnable deals: the time until one is ready.
void dealWinnableDeals(benchmark::State& state) {
    const SolverPosition grid = layoutGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DealRandom random(1);
        std::vector<double> milliseconds;
        int dealt = 0, backwards = 0;
        for (int deal = 0; deal < dealsPerRun; ++deal) {
            SolverPosition position = grid;
            const double start = threadMilliseconds();
            const WinnableDealResult result =
                dealWinnable(position, fullFacePool(), random, oneSecond);
            milliseconds.push_back(threadMilliseconds() - start);
            dealt += result.outcome == WinnableDealOutcome::Dealt ? 1 : 0;
            backwards += result.builtBackwards ? 1 : 0;
        }
        state.counters["dealt"] = dealt;
        state.counters["built_backwards"] = backwards;
        reportTimes(state, milliseconds);
    }
}
BENCHMARK(dealWinnableDeals)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("layout")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
