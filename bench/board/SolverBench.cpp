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
// One second of the solving thread's processor time, as the goals count it.
const SolveBudget oneSecond{50'000'000, 1000, nullptr, true};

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

// Runs `oneDeal(position, random)` on dealsPerRun copies of the layout's grid
// and reports its processor time per deal; it adds to the named counters.
template <typename OneDeal> void timeDeals(benchmark::State& state, OneDeal oneDeal) {
    const SolverPosition grid = layoutGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DealRandom random(1);
        std::vector<double> milliseconds;
        for (int deal = 0; deal < dealsPerRun; ++deal) {
            SolverPosition position = grid;
            const double start = threadMilliseconds();
            oneDeal(position, random);
            milliseconds.push_back(threadMilliseconds() - start);
        }
        reportTimes(state, milliseconds);
    }
}

// Random deals the way the game deals them, each decided by the solver.
void solveRandomDeals(benchmark::State& state) {
    state.counters["winnable"] = 0;
    state.counters["unknown"] = 0;
    timeDeals(state, [&](SolverPosition& position, DealRandom& random) {
        drawFaces(position, fullFacePool(), random);
        const SolveVerdict verdict = solvePosition(position, oneSecond).verdict;
        state.counters["winnable"] += verdict == SolveVerdict::Winnable ? 1 : 0;
        state.counters["unknown"] += verdict == SolveVerdict::Unknown ? 1 : 0;
    });
}
BENCHMARK(solveRandomDeals)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("layout")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Winnable deals: the time until one is ready.
void dealWinnableDeals(benchmark::State& state) {
    state.counters["dealt"] = 0;
    state.counters["built_backwards"] = 0;
    timeDeals(state, [&](SolverPosition& position, DealRandom& random) {
        const WinnableDealResult result = dealWinnable(position, fullFacePool(), random, oneSecond);
        state.counters["dealt"] += result.outcome == WinnableDealOutcome::Dealt ? 1 : 0;
        state.counters["built_backwards"] += result.builtBackwards ? 1 : 0;
    });
}
BENCHMARK(dealWinnableDeals)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("layout")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
