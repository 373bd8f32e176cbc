#pragma once

#include "board/FaceKinds.h"
#include "board/Solver.h"

#include <array>
#include <cstdint>

// Winnable dealing: faces for the present tiles of a position such that the
// solver proves the position can be cleared.
//
// How the game applies a result: take a SolverPosition::fromBoard snapshot on
// the main thread, deal on any thread, and when the outcome is Dealt copy the
// `face` of every present cell of the position into the same cell of the
// board, on the main thread, before the next frame reads the board. Nothing
// else of the board changes: a re-deal keeps the removal stack, the selection
// and tilesLeft as they are. With NoneExists or GaveUp the position's faces
// are unchanged and the board keeps its own.

// How many tiles of each face a deal hands out, index face - 1.
using FacePool = std::array<std::int32_t, faceKinds>;

// The full set of 144 faces: a fresh deal.
FacePool fullFacePool();
// The faces now on the present tiles: the pool of a re-deal (the board's
// faces of the present tiles are exactly the full set less the removed ones).
// Faces outside 1..42 are not counted.
FacePool facePoolOf(const SolverPosition& position);

// The deals' own pseudo-random generator (SplitMix64), so that a deal on a
// worker thread neither touches nor depends on the game's generator.
class DealRandom {
  public:
    explicit DealRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // A number from 0 to limit - 1, every value equally likely (limit >= 1).
    int below(int limit);

  private:
    std::uint64_t state_;
};

// The game's draw: for every present tile in layout file order (layer 0 to 4,
// row 7 down to 0, column 0 to 14) a face drawn uniformly from the 42 and
// drawn again while the pool holds no more of it. False, with the position
// unchanged, when the pool's size differs from the number of present tiles.
bool drawFaces(SolverPosition& position, const FacePool& pool, DealRandom& random);

enum class WinnableDealOutcome {
    Dealt,      // the position holds a winnable deal of the pool
    NoneExists, // no way of placing the pool's faces on these tiles can be cleared
    GaveUp,     // the budget ran out (or it was cancelled) before either was found
};

struct WinnableDealResult {
    WinnableDealOutcome outcome = WinnableDealOutcome::GaveUp;
    std::vector<TilePair> winningLine; // a line that clears the dealt position
    int draws = 0;                     // random deals tried
    bool builtBackwards = false;       // the deal came from a removal order, not a random draw
    std::uint64_t nodes = 0;           // solver positions over all tries
    double milliseconds = 0;           // wall time of the whole deal
};

// Deals the pool onto the present tiles of `position` until the solver proves
// the deal winnable. First the game's own draw, again and again, keeping the
// first deal proved winnable: among the deals the solver decides, each
// winnable one is as likely as under the game's draw (a draw the solver cannot
// decide within its share of the budget, at most `maxDrawNodes` nodes, is
// skipped: the only lean, towards deals that are quicker to prove). The
// default keeps the wait for a deal short: on 1,000 deals each, seed 1, it
// brought the 99th percentile of the processor time per winnable deal from
// 73 to 20 ms (classic) and from 130 to 29 ms (cube) against 20,000 nodes,
// at 1.53 and 1.75 draws per deal instead of 1.31 and 1.41. When `maxRandomDraws`
// draws give none, the tiles themselves are asked whether any deal can be
// cleared, and a deal is built backwards from a removal order: two free tiles
// at a time get a pair of matching faces from the pool.
WinnableDealResult dealWinnable(SolverPosition& position, const FacePool& pool, DealRandom& random,
                                const SolveBudget& budget, int maxRandomDraws = 20,
                                std::uint64_t maxDrawNodes = 3'000);

// Copies the face of every present cell of the position into the same cell of
// the board (main thread). The position must be a snapshot of this board.
void applyFaces(Mahjong& board, const SolverPosition& position);

// Plays the line on the board by clicking each pair's tiles (clickTile); true
// when every pair is taken as a pair and the board ends cleared.
bool lineClearsBoard(Mahjong& board, const std::vector<TilePair>& line);
