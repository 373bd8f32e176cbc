#include "app/PositionAdvice.h"

#include "app/BackgroundJob.h"
#include "app/FrameNeed.h"
#include "base/Clock.h"
#include "board/Mahjong.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

BackgroundJob<PositionVerdict> analysis;
std::vector<std::int32_t> followedKey;
std::optional<PositionVerdict> verdict;
std::uint64_t generation = 0;

// Everything a verdict depends on: what stands where with which face, and
// the removal stack that take-backs unwind.
std::vector<std::int32_t> positionKey(const Mahjong& board) {
    std::vector<std::int32_t> key;
    key.reserve(boardLayers * boardRows * boardColumns + 1 + 5 * board.removedCount);
    for (const auto& layer : board.tiles)
        for (const auto& row : layer)
            for (const Tile& cell : row)
                key.push_back(cell.present ? cell.face : -1);
    key.push_back(board.removedCount);
    for (int i = 0; i < board.removedCount; ++i) {
        const RemovedCell& entry = board.removed[i];
        key.insert(key.end(),
                   {entry.present ? 1 : 0, entry.face, entry.column, entry.row, entry.layer});
    }
    return key;
}

SolveResult solveWithin(const SolverPosition& position, std::uint32_t milliseconds,
                        const std::atomic<bool>& cancel) {
    SolveBudget budget;
    budget.maxMilliseconds = milliseconds;
    budget.cancel = &cancel;
    return solvePosition(position, budget);
}

} // namespace

PositionHistory PositionHistory::of(const Mahjong& board) {
    PositionHistory history;
    std::memcpy(history.tiles, board.tiles, sizeof(TileGrid));
    history.removed.assign(board.removed, board.removed + board.removedCount);
    return history;
}

PositionVerdict judgePosition(const PositionHistory& history, const std::atomic<bool>& cancel) {
    PositionVerdict judged;
    const SolveResult now =
        solveWithin(SolverPosition::fromTiles(history.tiles), currentPositionBudgetMs, cancel);
    judged.verdict = now.verdict;
    if (now.verdict == SolveVerdict::Winnable && !now.winningLine.empty())
        judged.keepsWinnable = now.winningLine.front();
    if (now.verdict != SolveVerdict::Lost)
        return judged;
    // A position with one more pair taken back leads to the later one by a
    // legal removal (the pair was free and matching when it went, and a
    // re-deal leaves removed tiles their faces), so once a position is
    // winnable every earlier one is too: the first winnable position going
    // back gives the fewest take-backs.
    auto earlierGrid = std::make_unique<PositionHistory>(history);
    TileGrid& grid = earlierGrid->tiles;
    std::int32_t stackSize = static_cast<std::int32_t>(history.removed.size());
    const auto start = std::chrono::steady_clock::now();
    for (int back = 1; restoreLastTileOf(grid, history.removed.data(), stackSize) &&
                       restoreLastTileOf(grid, history.removed.data(), stackSize);
         ++back) {
        const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count();
        if (spent >= takeBackSearchBudgetMs || cancel.load())
            return judged;
        const SolveResult earlier =
            solveWithin(SolverPosition::fromTiles(grid), takenBackPositionBudgetMs, cancel);
        if (earlier.verdict == SolveVerdict::Unknown)
            return judged;
        if (earlier.verdict == SolveVerdict::Winnable) {
            judged.takeBacksToWinnable = back;
            return judged;
        }
    }
    judged.noTakeBackHelps = true;
    return judged;
}

namespace {
// While the analysis runs, frames look for its verdict.
void pollPositionAdvice() {
    if (analysis.running())
        needFrameToPollWork(tickCount());
}
} // namespace

void followPosition(const Mahjong& board) {
    if (auto finished = analysis.take())
        verdict = std::move(finished);
    std::vector<std::int32_t> key = positionKey(board);
    if (key == followedKey) {
        pollPositionAdvice();
        return;
    }
    followedKey = std::move(key);
    verdict.reset();
    ++generation;
    analysis.start([history = PositionHistory::of(board)](const std::atomic<bool>& cancel) {
        return judgePosition(history, cancel);
    });
    pollPositionAdvice();
}

const std::optional<PositionVerdict>& positionVerdict() {
    return verdict;
}

std::uint64_t positionGeneration() {
    return generation;
}

void forgetPosition() {
    analysis.cancel();
    followedKey.clear();
    verdict.reset();
    ++generation;
}

bool positionAdviceSettled() {
    return !analysis.running() || analysis.finished();
}
