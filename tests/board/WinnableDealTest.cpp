/*
 * Checks that dealWinnable gives each board a face assignment together with a line of tile pairs
 * that clears it, on fresh shipped layouts, on a layout part-way through play, and in cases where
 * no deal can work or the search is cancelled. Each deal is checked by applying its faces to a
 * freshly loaded board and playing the returned line with lineClearsBoard. drawFaces, the plain
 * random draw, is checked for dealing the whole pool, for refusing a pool that does not fit, and
 * for repeating its faces from one seed.
 */
#include "BoardFixture.h"

#include "board/FaceKinds.h"
#include "board/WinnableDeal.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Budget shared by the deals; its third field is the cancel flag, null here so no deal is
// cancelled.
const SolveBudget dealBudget{50'000'000, 60'000, nullptr};

// The faces dealt onto the board and the line given with them clear it.
void expectLineClears(const char* layoutName, const SolverPosition& dealt,
                      const std::vector<TilePair>& line) {
    // A fresh board is loaded so the check runs on the dealt faces alone, not on whatever state
    // the caller's board holds.
    auto board = loadBoard(shippedLayout(layoutName).c_str());
    applyFaces(*board, dealt);
    EXPECT_TRUE(lineClearsBoard(*board, line));
}

class WinnableDealOnLayout : public testing::TestWithParam<const char*> {};

TEST_P(WinnableDealOnLayout, FreshDealsHoldTheFullSetAndAreClearedByTheirLine) {
    auto board = loadBoard(shippedLayout(GetParam()).c_str());
    DealRandom random(11);
    for (int deal = 0; deal < 25; ++deal) {
        // Each deal starts again from the unfaced layout, so the 25 deals share only the advancing
        // random generator.
        SolverPosition position = SolverPosition::fromBoard(*board);
        const WinnableDealResult result =
            dealWinnable(position, fullFacePool(), random, dealBudget);
        ASSERT_EQ(result.outcome, WinnableDealOutcome::Dealt) << "deal " << deal;
        EXPECT_EQ(facePoolOf(position), fullFacePool());
        EXPECT_GE(result.draws, 1);
        expectLineClears(GetParam(), position, result.winningLine);
    }
}

TEST_P(WinnableDealOnLayout, ADealBuiltBackwardsIsClearedByItsLine) {
    auto board = loadBoard(shippedLayout(GetParam()).c_str());
    DealRandom random(12);
    for (int deal = 0; deal < 10; ++deal) {
        SolverPosition position = SolverPosition::fromBoard(*board);
        const WinnableDealResult result =
            dealWinnable(position, fullFacePool(), random, dealBudget, 0);
        ASSERT_EQ(result.outcome, WinnableDealOutcome::Dealt);
        EXPECT_TRUE(result.builtBackwards);
        EXPECT_EQ(result.draws, 0);
        EXPECT_EQ(facePoolOf(position), fullFacePool());
        expectLineClears(GetParam(), position, result.winningLine);
    }
}

// A re-deal part-way: the same tiles stand, the faces left are shuffled
// among them, and the board (with its removal stack) is cleared by the line.
TEST_P(WinnableDealOnLayout, AReDealKeepsTheTilesAndThePoolAndCanBeCleared) {
    auto board = loadBoard(shippedLayout(GetParam()).c_str());
    DealRandom random(13);
    SolverPosition fresh = SolverPosition::fromBoard(*board);
    ASSERT_EQ(dealWinnable(fresh, fullFacePool(), random, dealBudget).outcome,
              WinnableDealOutcome::Dealt);
    // The faces go onto the real board first, so the clicks below remove tiles that match.
    applyFaces(*board, fresh);
    const SolveResult solved = solvePosition(fresh, dealBudget);
    ASSERT_EQ(solved.verdict, SolveVerdict::Winnable);
    // Plays the first 20 pairs of the solver's line; the second click of each pair must report a
    // removal, leaving a board that is part-way cleared.
    for (int pair = 0; pair < 20; ++pair) {
        const TilePair& next = solved.winningLine[static_cast<std::size_t>(pair)];
        board->clickTile(next.first.column, next.first.row, next.first.layer);
        ASSERT_EQ(board->clickTile(next.second.column, next.second.row, next.second.layer),
                  clickRemoved);
    }
    SolverPosition position = SolverPosition::fromBoard(*board);
    // The faces still standing become the pool for the re-deal, so a re-deal may only move them
    // among the remaining tiles.
    const FacePool pool = facePoolOf(position);
    const WinnableDealResult result = dealWinnable(position, pool, random, dealBudget);
    ASSERT_EQ(result.outcome, WinnableDealOutcome::Dealt);
    EXPECT_EQ(facePoolOf(position), pool);
    // Every cell must be present in the re-dealt position exactly where a tile still stands on the
    // board.
    for (int layer = 0; layer < boardLayers; ++layer)
        for (int row = 0; row < boardRows; ++row)
            for (int column = 0; column < boardColumns; ++column)
                EXPECT_EQ(position.cells[layer][row][column].present,
                          board->tiles[layer][row][column].present);
    applyFaces(*board, position);
    EXPECT_TRUE(lineClearsBoard(*board, result.winningLine));
}

INSTANTIATE_TEST_SUITE_P(Shipped, WinnableDealOnLayout, testing::Values("classic.tab", "cube.tab"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             // Test names use the first four letters of the file name, giving
                             // "clas" and "cube".
                             return std::string(param.param).substr(0, 4);
                         });

// Tiles that no deal can clear: every pair of them lies on each other.
TEST(WinnableDeal, SaysNoneExistsWhenTheTilesCannotBeClearedWhateverTheirFaces) {
    // Four tiles stacked in layers 0 to 3 at row 3, column 4; the two lower ones get face 5 and
    // the two upper ones face 9.
    auto board = scenarioBoard({{0, 3, 4}, {1, 3, 4}, {2, 3, 4}, {3, 3, 4}});
    for (auto layer : {0, 1, 2, 3})
        board->tiles[layer][3][4].face = layer < 2 ? 5 : 9;
    SolverPosition position = SolverPosition::fromBoard(*board);
    // Kept to show a failed deal leaves the position's faces as they were.
    const SolverPosition before = position;
    DealRandom random(1);
    const WinnableDealResult result =
        dealWinnable(position, facePoolOf(position), random, dealBudget);
    EXPECT_EQ(result.outcome, WinnableDealOutcome::NoneExists);
    EXPECT_TRUE(result.winningLine.empty());
    EXPECT_EQ(facePoolOf(position), facePoolOf(before));
    EXPECT_EQ(position.cells[3][3][4].face, before.cells[3][3][4].face);
}

TEST(WinnableDeal, SaysNoneExistsForAPoolThatDoesNotFitTheTiles) {
    auto board = scenarioBoard({{0, 3, 2}, {0, 3, 9}});
    SolverPosition position = SolverPosition::fromBoard(*board);
    DealRandom random(1);
    // Value-initialised, so every face count starts at zero.
    FacePool oddGroup{};
    oddGroup[4] = 1; // one 5 and one 9: no pair
    oddGroup[8] = 1;
    FacePool tooMany{};
    // Four faces for only two tiles.
    tooMany[4] = 4;
    for (const FacePool& pool : {oddGroup, tooMany})
        EXPECT_EQ(dealWinnable(position, pool, random, dealBudget).outcome,
                  WinnableDealOutcome::NoneExists);
}

TEST(WinnableDeal, GivesUpWithThePositionUnchangedWhenCancelled) {
    auto board = loadBoard(shippedLayout("classic.tab").c_str());
    SolverPosition position = SolverPosition::fromBoard(*board);
    const FacePool layoutValues = facePoolOf(position);
    // Set before the call, so the deal is cancelled at once and must leave the faces the layout
    // loaded with.
    const std::atomic<bool> cancelled{true};
    DealRandom random(1);
    const WinnableDealResult result =
        dealWinnable(position, fullFacePool(), random, SolveBudget{50'000'000, 60'000, &cancelled});
    EXPECT_EQ(result.outcome, WinnableDealOutcome::GaveUp);
    EXPECT_EQ(facePoolOf(position), layoutValues);
}

// The game's draw: the full set on a fresh layout, nothing when the pool does
// not fit, and the same faces from the same seed.
TEST(DrawFaces, DealsThePoolInFullAndRepeatsFromTheSameSeed) {
    auto board = loadBoard(shippedLayout("classic.tab").c_str());
    SolverPosition first = SolverPosition::fromBoard(*board);
    SolverPosition second = first;
    // Two generators with the same seed must give the same faces to every cell of two copies of
    // one position.
    DealRandom a(99), b(99);
    ASSERT_TRUE(drawFaces(first, fullFacePool(), a));
    ASSERT_TRUE(drawFaces(second, fullFacePool(), b));
    EXPECT_EQ(facePoolOf(first), fullFacePool());
    for (int layer = 0; layer < boardLayers; ++layer)
        for (int row = 0; row < boardRows; ++row)
            for (int column = 0; column < boardColumns; ++column)
                EXPECT_EQ(first.cells[layer][row][column].face,
                          second.cells[layer][row][column].face);
    FacePool short_ = fullFacePool();
    // One face short of the full set, so the pool no longer fits the tiles and drawFaces must fail
    // without touching the position.
    short_[0] -= 1;
    SolverPosition untouched = SolverPosition::fromBoard(*board);
    const FacePool layoutValues = facePoolOf(untouched);
    EXPECT_FALSE(drawFaces(untouched, short_, a));
    EXPECT_EQ(facePoolOf(untouched), layoutValues);
}

} // namespace
