#pragma once

#include "board/Solver.h"

#include <cstdint>
#include <optional>
#include <vector>

class Mahjong;

// What the solver says about the position of the game in progress, worked out
// in the background whenever the position changes, so that no frame waits for
// it: whether the tiles can still all be cleared, a pair whose removal keeps
// them so, and, when they cannot, how many take-backs reach a position that can.

struct PositionVerdict {
    SolveVerdict verdict = SolveVerdict::Unknown;
    // When winnable: the first pair of a winning line, whose removal keeps the
    // position winnable.
    std::optional<TilePair> keepsWinnable;
    // When lost: the fewest take-backs (B presses) after which the position is
    // winnable; empty when none was found within the budget.
    std::optional<int> takeBacksToWinnable;
    // When lost: every position back to the start of the removal stack was
    // proved lost as well, so no number of take-backs helps.
    bool noTakeBackHelps = false;
};

// Limits of the background work on one position, milliseconds.
constexpr std::uint32_t currentPositionBudgetMs = 2000;
constexpr std::uint32_t takenBackPositionBudgetMs = 1000;
constexpr std::uint32_t takeBackSearchBudgetMs = 6000; // all take-back positions together

// Called every frame of a game with its board, on the main thread: a position
// that differs from the one followed (the tiles, their faces or the removal
// stack) starts its analysis and drops the verdict on the old one.
void followPosition(const Mahjong& board);
// The verdict on the position followed last, once worked out.
const std::optional<PositionVerdict>& positionVerdict();
// Counts the positions followed: it changes whenever the position does.
std::uint64_t positionGeneration();
// Cancels the analysis and forgets the position (the game ended).
void forgetPosition();
// No analysis is running (tests wait for it before they look).
bool positionAdviceSettled();

// A copy of a board's grid and removal stack, all a verdict is made from.
struct PositionHistory {
    TileGrid tiles;
    std::vector<RemovedCell> removed; // bottom of the stack first
    static PositionHistory of(const Mahjong& board);
};

// The step the background runs: the verdict on the position, and when it is
// lost, on the positions that take-backs (two tiles each, as B) lead to.
PositionVerdict judgePosition(const PositionHistory& history, const std::atomic<bool>& cancel);
