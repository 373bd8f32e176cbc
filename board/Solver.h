#pragma once

#include "board/Mahjong.h"

#include <atomic>
#include <cstdint>
#include <vector>

// The exact solver: decides, with every face known, whether the tiles standing
// on a board can all be removed in pairs under the free-tile rule and the
// matching groups, and gives a winning order of pairs. Plain C++, no globals:
// a position is a value that can be handed to another thread.

struct Layout;

// One cell of the grid, as the board addresses it.
struct BoardCell {
    int layer = 0;
    int row = 0;
    int column = 0;
    friend bool operator==(const BoardCell&, const BoardCell&) = default;
};

// Two tiles removed together.
struct TilePair {
    BoardCell first;
    BoardCell second;
};

// A snapshot of a board: the grid of cells with the fields the rules read
// (present, face, shifts). Taken on the thread that owns the board, solved on
// any thread.
struct SolverPosition {
    Tile cells[boardLayers][boardRows][boardColumns];

    static SolverPosition fromBoard(const Mahjong& board);
    static SolverPosition fromTiles(const Tile (&tiles)[boardLayers][boardRows][boardColumns]);
    // The grid a board builds from a checked layout, before any deal: every
    // anchored tile present, its face still the layout value.
    static SolverPosition fromLayout(const Layout& layout);
};

enum class SolveVerdict {
    Winnable, // a winning line was found (and is returned)
    Lost,     // no order of removals clears the position
    Unknown,  // the budget ran out (or the search was cancelled) before either was proved
};

// Limits of one search; whichever is reached first ends it with Unknown.
struct SolveBudget {
    std::uint64_t maxNodes = 50'000'000;
    std::uint32_t maxMilliseconds = 1000;
    // Polled during the search; when it turns true the search ends with Unknown.
    const std::atomic<bool>* cancel = nullptr;
    // maxMilliseconds counts the processor time of the solving thread instead
    // of wall time: a measure of the solver alone on a busy machine.
    bool processorTime = false;
    // A position whose moves have cost this many nodes has the pairings of
    // its groups of four checked again (a check of every group costs about
    // as much as a few dozen nodes). Measured on 300 classic and 200 cube
    // deals at 300 ms: 21 and 17 left unknown with 256, 19 and 20 with 512,
    // 23 and 24 with 128, against 27 and 22 without the check.
    std::uint64_t recheckAfterNodes = 256;
};

struct SolveResult {
    SolveVerdict verdict = SolveVerdict::Unknown;
    std::vector<TilePair> winningLine; // the pairs in removal order, when Winnable
    std::uint64_t nodes = 0;           // positions expanded
    double milliseconds = 0;           // time of the search, on the budget's clock
};

// Exact: Winnable comes with a line that clears the position, Lost is a proof
// that none does. The position is read as the board keeps it (a covered cell
// holds the cover marks of the present tiles reaching into it). One of more
// than 192 tiles (no layout has more than 144) is not searched: Unknown.
// Safe to call from any thread; it touches nothing but its arguments.
SolveResult solvePosition(const SolverPosition& position, const SolveBudget& budget);

// Every pair of free, matching tiles of the position (each pair once).
std::vector<TilePair> freePairs(const SolverPosition& position);
