#include "BoardFixture.h"

#include "board/FaceKinds.h"
#include "board/Solver.h"
#include "board/SolverGraph.h"
#include "board/WinnableDeal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>

namespace {

// A tile of a hand-made position: its cell, its face and its layout value.
struct FacedTile {
    int layer;
    int row;
    int column;
    std::int32_t face;
    std::int32_t value = 1;
};

std::unique_ptr<Mahjong> boardOf(const std::vector<FacedTile>& tiles) {
    std::vector<PlacedTile> placed;
    for (const FacedTile& tile : tiles)
        placed.push_back({tile.layer, tile.row, tile.column, tile.value});
    auto board = scenarioBoard(placed);
    for (const FacedTile& tile : tiles)
        board->tiles[tile.layer][tile.row][tile.column].face = tile.face;
    return board;
}

int presentCount(const Mahjong& board) {
    return static_cast<int>(presentCells(board).size());
}

// The line, clicked on the board, removes every tile it names as pairs and
// leaves no tile standing.
bool clearsBoard(Mahjong& board, const std::vector<TilePair>& line) {
    for (const TilePair& pair : line) {
        if (board.clickTile(pair.first.column, pair.first.row, pair.first.layer) != clickSelected)
            return false;
        if (board.clickTile(pair.second.column, pair.second.row, pair.second.layer) != clickRemoved)
            return false;
    }
    return presentCount(board) == 0;
}

const SolveBudget generous{50'000'000, 60'000, nullptr};

struct KnownCase {
    const char* name;
    std::vector<FacedTile> tiles;
    SolveVerdict verdict;
};

class KnownPositions : public testing::TestWithParam<KnownCase> {};

TEST_P(KnownPositions, SolverGivesTheKnownAnswerAndAWinningLineThatClears) {
    const KnownCase& known = GetParam();
    auto board = boardOf(known.tiles);
    const SolveResult result = solvePosition(SolverPosition::fromBoard(*board), generous);
    EXPECT_EQ(result.verdict, known.verdict);
    if (result.verdict == SolveVerdict::Winnable) {
        EXPECT_EQ(result.winningLine.size(), known.tiles.size() / 2);
        EXPECT_TRUE(clearsBoard(*board, result.winningLine));
    } else {
        EXPECT_TRUE(result.winningLine.empty());
    }
}

// Faces: 5 and 9 are plain kinds; 28..31 the flowers, 32..35 the seasons.
INSTANTIATE_TEST_SUITE_P(
    Solver, KnownPositions,
    testing::Values(
        KnownCase{"empty", {}, SolveVerdict::Winnable},
        KnownCase{"two free tiles of a kind", {{0, 3, 2, 5}, {0, 3, 9, 5}}, SolveVerdict::Winnable},
        KnownCase{"two flowers match", {{0, 3, 2, 28}, {0, 3, 9, 31}}, SolveVerdict::Winnable},
        KnownCase{
            "a flower and a season do not", {{0, 3, 2, 28}, {0, 3, 9, 32}}, SolveVerdict::Lost},
        KnownCase{"a tile on its only partner", {{0, 3, 4, 5}, {1, 3, 4, 5}}, SolveVerdict::Lost},
        // 5 on 9 in one place, 9 on 5 in another: each bottom tile waits for
        // the top tile of the other place, which needs the bottom one as partner.
        KnownCase{"two of a kind stacked crosswise with the other two beneath",
                  {{1, 3, 2, 5}, {0, 3, 2, 9}, {1, 3, 9, 9}, {0, 3, 9, 5}},
                  SolveVerdict::Lost},
        // The same kinds stacked the same way round can be taken in turn.
        KnownCase{"two stacks of the same order",
                  {{1, 3, 2, 5}, {0, 3, 2, 9}, {1, 3, 9, 5}, {0, 3, 9, 9}},
                  SolveVerdict::Winnable},
        // The bottom 5 lies under the three tiles it could pair with.
        KnownCase{"a tile under all its partners",
                  {{3, 3, 4, 5}, {2, 3, 4, 5}, {1, 3, 4, 5}, {0, 3, 4, 5}},
                  SolveVerdict::Lost},
        // Row 5 9 5 9: only the ends are free, and they never match.
        KnownCase{"a row of alternating kinds",
                  {{0, 3, 3, 5}, {0, 3, 4, 9}, {0, 3, 5, 5}, {0, 3, 6, 9}},
                  SolveVerdict::Lost},
        KnownCase{"a row with matching ends",
                  {{0, 3, 3, 5}, {0, 3, 4, 9}, {0, 3, 5, 9}, {0, 3, 6, 5}},
                  SolveVerdict::Winnable},
        // Three 5s stacked and one free: the top one must go with the free one,
        // and then the two left lie on each other.
        KnownCase{"three of a kind in one stack",
                  {{2, 3, 4, 5}, {1, 3, 4, 5}, {0, 3, 4, 5}, {0, 3, 10, 5}},
                  SolveVerdict::Lost},
        // Three 5s are free; pairing the one on the 9 with the lone one leaves
        // two 5s on each other. The other two first moves win.
        KnownCase{
            "the first free pair is the wrong one",
            {{1, 3, 2, 5}, {0, 3, 2, 9}, {2, 3, 9, 5}, {1, 3, 9, 5}, {0, 3, 9, 9}, {0, 5, 12, 5}},
            SolveVerdict::Winnable},
        // A tile shifted right reaches into its right neighbour cell, so it is
        // free only once its left neighbour is gone.
        KnownCase{"a right-shifted tile waits for its left neighbour",
                  {{0, 3, 3, 9}, {0, 3, 4, 5, 257}, {0, 3, 8, 5}, {0, 3, 10, 9}},
                  SolveVerdict::Winnable},
        KnownCase{"a right-shifted tile beside its only partner",
                  {{0, 3, 3, 5}, {0, 3, 4, 5, 257}},
                  SolveVerdict::Lost},
        KnownCase{"a right-shifted tile whose left neighbour is its partner's partner",
                  {{0, 3, 3, 9}, {0, 3, 4, 5, 257}, {1, 3, 3, 5}, {0, 3, 8, 9}},
                  SolveVerdict::Lost}),
    [](const testing::TestParamInfo<KnownCase>& param) {
        std::string name = param.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

// Each shortcut of the search shows in how few positions it needs: a
// reduction or a dead-end check that did not fire would cost more nodes.
struct ShortcutCase {
    const char* name;
    std::vector<FacedTile> tiles;
    SolveVerdict verdict;
    std::uint64_t nodes;
};

class Shortcuts : public testing::TestWithParam<ShortcutCase> {};

TEST_P(Shortcuts, DecideThePositionInTheExpectedNumberOfNodes) {
    const ShortcutCase& shortcut = GetParam();
    auto board = boardOf(shortcut.tiles);
    const SolveResult result = solvePosition(SolverPosition::fromBoard(*board), generous);
    EXPECT_EQ(result.verdict, shortcut.verdict);
    EXPECT_EQ(result.nodes, shortcut.nodes);
}

INSTANTIATE_TEST_SUITE_P(
    Solver, Shortcuts,
    testing::Values(
        // Every tile of both groups free: all taken in the first node.
        ShortcutCase{
            "whole groups free",
            {{0, 3, 2, 5}, {0, 3, 9, 5}, {0, 5, 2, 5}, {0, 5, 9, 5}, {1, 3, 2, 9}, {1, 3, 9, 9}},
            SolveVerdict::Winnable,
            1},
        // Taking the 9s frees the two 5s under them, which then go at once too.
        ShortcutCase{"a group freed by another",
                     {{1, 3, 2, 9}, {1, 3, 9, 9}, {0, 3, 2, 5}, {0, 3, 9, 5}},
                     SolveVerdict::Winnable,
                     1},
        // Lost before any position is expanded.
        ShortcutCase{"a tile under all its partners",
                     {{3, 3, 4, 5}, {2, 3, 4, 5}, {1, 3, 4, 5}, {0, 3, 4, 5}},
                     SolveVerdict::Lost,
                     0},
        ShortcutCase{"a pair stacked crosswise",
                     {{1, 3, 2, 5}, {0, 3, 2, 9}, {1, 3, 9, 9}, {0, 3, 9, 5}},
                     SolveVerdict::Lost,
                     0},
        ShortcutCase{"a row of alternating kinds",
                     {{0, 3, 3, 5}, {0, 3, 4, 9}, {0, 3, 5, 5}, {0, 3, 6, 9}},
                     SolveVerdict::Lost,
                     0},
        // However the four 5s are paired, two of them lie on each other.
        ShortcutCase{"every pairing of a group a dead end",
                     {{2, 3, 4, 5}, {1, 3, 4, 5}, {0, 3, 4, 5}, {0, 3, 10, 5}},
                     SolveVerdict::Lost,
                     0},
        // Three 5s are free; the move that frees most (the two on stacks)
        // leaves the last two 5s on each other. It is never expanded: the
        // next move wins in one more node.
        ShortcutCase{"a move into a dead end",
                     {{2, 3, 2, 5},
                      {1, 3, 2, 9},
                      {0, 3, 2, 13},
                      {2, 3, 9, 5},
                      {1, 3, 9, 9},
                      {0, 3, 9, 13},
                      {1, 3, 12, 5},
                      {0, 3, 12, 5}},
                     SolveVerdict::Winnable,
                     2}),
    [](const testing::TestParamInfo<ShortcutCase>& param) {
        std::string name = param.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

// A position that needs more than one node: three 5s are free and one of the
// three first moves loses.
std::vector<FacedTile> branchingPosition() {
    return {{1, 3, 2, 5}, {0, 3, 2, 9}, {2, 3, 9, 5}, {1, 3, 9, 5}, {0, 3, 9, 9}, {0, 5, 12, 5}};
}

TEST(SolverBudget, EndsWithUnknownAndNoLineWhenALimitIsReached) {
    auto board = boardOf(branchingPosition());
    const SolverPosition position = SolverPosition::fromBoard(*board);
    ASSERT_EQ(solvePosition(position, generous).verdict, SolveVerdict::Winnable);

    const std::atomic<bool> cancelled{true};
    const SolveBudget limits[] = {{1, 60'000, nullptr, false},
                                  {50'000'000, 0, nullptr, false},
                                  {50'000'000, 0, nullptr, true},
                                  {50'000'000, 60'000, &cancelled, false}};
    for (const SolveBudget& budget : limits) {
        const SolveResult result = solvePosition(position, budget);
        EXPECT_EQ(result.verdict, SolveVerdict::Unknown);
        EXPECT_TRUE(result.winningLine.empty());
        EXPECT_LE(result.nodes, 1u);
    }
}

} // namespace
