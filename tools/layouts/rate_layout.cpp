// veldrin-rate-layout: how hard a layout is, from random deals decided by the
// exact solver. Deals exactly as `veldrin-solve --deals N --seed S` does (the
// game's draw, the same generator and budget), so the share winnable is the
// same figure, and adds how much choice a player has on the way: the free
// pairs at each step of the solver's winning line, their median over the
// line, and the median of that over the winnable deals.
//
// usage: veldrin-rate-layout --layout FILE --deals N --seed S [--budget-ms MS] [--budget-nodes N]
// prints one line: FILE DEALS WINNABLE LOST UNKNOWN SHARE LOW HIGH PAIRS MEDIAN_MS P99_MS
#include "board/Layout.h"
#include "board/WinnableDeal.h"
#include "solve/SolveFigures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

[[noreturn]] void usage() {
    std::fputs("usage: veldrin-rate-layout --layout FILE --deals N --seed S [--budget-ms MS] "
               "[--budget-nodes N]\n",
               stderr);
    std::exit(2);
}

// The free pairs before each pair of the line is taken, played on a real
// board dealt with the position's faces; their median over the line.
double medianFreePairsAlong(const char* layoutPath, const SolverPosition& position,
                            const std::vector<TilePair>& line) {
    Mahjong board(layoutPath, 14.0f, 12.0f, 35.0f);
    applyFaces(board, position);
    std::vector<double> counts;
    for (const TilePair& pair : line) {
        counts.push_back(static_cast<double>(freePairs(SolverPosition::fromBoard(board)).size()));
        board.clickTile(pair.first.column, pair.first.row, pair.first.layer);
        board.clickTile(pair.second.column, pair.second.row, pair.second.layer);
    }
    return percentile(counts, 0.5);
}

} // namespace

int main(int argc, char** argv) {
    const char* layoutPath = nullptr;
    long deals = 0;
    unsigned long long seed = 0;
    SolveBudget budget;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--layout") == 0)
            layoutPath = argv[i + 1];
        else if (std::strcmp(argv[i], "--deals") == 0)
            deals = std::strtol(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--seed") == 0)
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--budget-nodes") == 0)
            budget.maxNodes = std::strtoull(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--budget-ms") == 0)
            budget.maxMilliseconds =
                static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        else
            usage();
    }
    if (layoutPath == nullptr || deals < 1 || deals > 1000000 || argc % 2 == 0)
        usage();
    Layout layout;
    if (readLayout(layoutPath, layout) != LayoutError::None) {
        std::fprintf(stderr, "veldrin-rate-layout: %s is not a layout the game accepts\n",
                     layoutPath);
        return 2;
    }
    const SolverPosition empty = SolverPosition::fromLayout(layout);
    DealRandom random(seed);
    int winnable = 0, lost = 0, unknown = 0;
    std::vector<double> pairMedians, milliseconds;
    for (long i = 0; i < deals; ++i) {
        SolverPosition position = empty;
        drawFaces(position, fullFacePool(), random);
        const SolveResult result = solvePosition(position, budget);
        milliseconds.push_back(result.milliseconds);
        if (result.verdict == SolveVerdict::Winnable) {
            ++winnable;
            pairMedians.push_back(medianFreePairsAlong(layoutPath, position, result.winningLine));
        } else if (result.verdict == SolveVerdict::Lost) {
            ++lost;
        } else {
            ++unknown;
        }
    }
    const ShareWithInterval share = wilsonInterval(winnable, static_cast<int>(deals));
    std::printf("%s %ld %d %d %d %.1f %.1f %.1f %.1f %.2f %.2f\n", layoutPath, deals, winnable,
                lost, unknown, 100 * share.share, 100 * share.low, 100 * share.high,
                percentile(pairMedians, 0.5), percentile(milliseconds, 0.5),
                percentile(milliseconds, 0.99));
    return 0;
}
