// The solver against plain means on many small random positions: its verdict
// against an exhaustive search over the real board's clicks, and its free-tile
// rule against Mahjong::isFree after random removals.
#include "BoardFixture.h"

#include "board/Solver.h"
#include "board/SolverGraph.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr std::int32_t shiftValues[] = {1, 1, 1, 1, 1, 257, 513, 769};

// Up to `count` tiles at random in a small box of the grid, so that they
// cover and block each other; shifted ones among them when `shifts`.
std::vector<PlacedTile> randomTiles(std::mt19937& random, int count, int layers, int columns,
                                    bool shifts) {
    std::vector<PlacedTile> placed;
    for (int attempt = 0; attempt < 400 && static_cast<int>(placed.size()) < count; ++attempt) {
        PlacedTile tile{static_cast<int>(random() % layers), 2 + static_cast<int>(random() % 4),
                        3 + static_cast<int>(random() % columns), 1};
        if (shifts)
            tile.value = shiftValues[random() % std::size(shiftValues)];
        placed.push_back(tile);
        if (checkLayout(layoutWith(placed)) != LayoutError::None)
            placed.pop_back();
    }
    return placed;
}

// Faces in pairs of one group: at most two pairs of a kind, the flowers and
// seasons as different faces of one group.
void dealPairs(Mahjong& board, const std::vector<PlacedTile>& placed, std::mt19937& random) {
    const std::int32_t kinds[] = {5, 9, 13, 17, 28, 32};
    std::vector<std::int32_t> faces;
    int used[std::size(kinds)] = {};
    while (faces.size() < placed.size()) {
        const std::size_t kind = random() % std::size(kinds);
        if (used[kind] == 2)
            continue;
        const bool group = kinds[kind] == 28 || kinds[kind] == 32;
        faces.push_back(kinds[kind] + (group ? 2 * used[kind] : 0));
        faces.push_back(kinds[kind] + (group ? 2 * used[kind] + 1 : 0));
        ++used[kind];
    }
    std::shuffle(faces.begin(), faces.end(), random);
    for (std::size_t i = 0; i < placed.size(); ++i)
        board.tiles[placed[i].layer][placed[i].row][placed[i].column].face = faces[i];
}

// Every order of clicks on the board itself: no table, no shortcut.
bool clearable(Mahjong& board) {
    const std::vector<Cell> free = freeCells(board);
    if (presentCells(board).empty())
        return true;
    for (std::size_t i = 0; i < free.size(); ++i)
        for (std::size_t j = i + 1; j < free.size(); ++j) {
            const Cell& a = free[i];
            const Cell& b = free[j];
            if (!board.facesMatch(a.column, a.row, a.layer, b.column, b.row, b.layer))
                continue;
            board.clickTile(a.column, a.row, a.layer);
            board.clickTile(b.column, b.row, b.layer);
            const bool won = clearable(board);
            board.restoreLastTile();
            board.restoreLastTile();
            if (won)
                return true;
        }
    return false;
}

// The sanitizer build plays the first quarter of the rounds: the search over
// every order of clicks takes ten times as long there, and the plain build
// plays them all.
#ifdef VELDRIN_SANITIZED
constexpr int exhaustiveRounds = 100;
#else
constexpr int exhaustiveRounds = 400;
#endif

TEST(SolverAgainstExhaustiveSearch, SameVerdictOnSmallRandomPositions) {
    std::mt19937 random(2026);
    int won = 0, lost = 0;
    for (int round = 0; round < exhaustiveRounds; ++round) {
        std::vector<PlacedTile> placed =
            randomTiles(random, 10 + 2 * static_cast<int>(random() % 5), 3, 4, round % 2 == 1);
        if (placed.size() % 2 == 1)
            placed.pop_back();
        auto board = scenarioBoard(placed);
        dealPairs(*board, placed, random);
        const bool expected = clearable(*board);
        // The pairings checked again at every position, as the search
        // otherwise does only where a position's moves cost many nodes.
        SolveBudget recheckEverywhere;
        recheckEverywhere.recheckAfterNodes = 1;
        const SolverPosition position = SolverPosition::fromBoard(*board);
        ASSERT_EQ(solvePosition(position, recheckEverywhere).verdict,
                  expected ? SolveVerdict::Winnable : SolveVerdict::Lost)
            << "round " << round;
        const SolveResult result = solvePosition(position, SolveBudget{});
        ASSERT_EQ(result.verdict, expected ? SolveVerdict::Winnable : SolveVerdict::Lost)
            << "round " << round;
        if (expected) {
            ++won;
            for (const TilePair& pair : result.winningLine) {
                ASSERT_EQ(board->clickTile(pair.first.column, pair.first.row, pair.first.layer),
                          clickSelected);
                ASSERT_EQ(board->clickTile(pair.second.column, pair.second.row, pair.second.layer),
                          clickRemoved);
            }
            EXPECT_TRUE(presentCells(*board).empty()) << "round " << round;
        } else {
            ++lost;
        }
    }
    // Both answers must have been met often enough to mean something.
    EXPECT_GT(won, exhaustiveRounds / 4);
    EXPECT_GT(lost, exhaustiveRounds * 3 / 40);
}

// The present tiles of the board, numbered like the graph of `layout`.
TileSet presentOf(const Mahjong& board, const SolverGraph& graph) {
    TileSet present;
    for (int i = 0; i < graph.tileCount; ++i) {
        const BoardCell& at = graph.tiles[i].cell;
        if (board.tiles[at.layer][at.row][at.column].present)
            present.insert(i);
    }
    return present;
}

void expectSameFreeTiles(Mahjong& board, std::mt19937& random) {
    const SolverGraph graph(SolverPosition::fromBoard(board));
    while (!presentCells(board).empty()) {
        const TileSet present = presentOf(board, graph);
        const SolverGraph now(SolverPosition::fromBoard(board));
        const TileSet freeNow = now.freeTiles(now.all);
        for (int i = 0; i < graph.tileCount; ++i) {
            const BoardCell& at = graph.tiles[i].cell;
            if (!present.contains(i))
                continue;
            const bool expected = board.isFree(at.column, at.row, at.layer);
            ASSERT_EQ(graph.isFree(i, present), expected)
                << at.layer << "," << at.row << "," << at.column;
        }
        ASSERT_EQ(freeNow.size(), static_cast<int>(freeCells(board).size()));
        // Any tile, free or not: the rule must hold for every set of removals.
        const std::vector<Cell> cells = presentCells(board);
        const Cell& gone = cells[random() % cells.size()];
        board.removeCell(gone.column, gone.row, gone.layer);
    }
}

TEST(SolverFreeTileRule, EqualsTheBoardsAfterRandomRemovals) {
    std::mt19937 random(7);
    for (const char* name : {"classic.tab", "cube.tab"})
        for (int round = 0; round < 5; ++round) {
            auto board = loadBoard(shippedLayout(name).c_str());
            expectSameFreeTiles(*board, random);
        }
    for (int round = 0; round < 100; ++round) {
        const std::vector<PlacedTile> placed = randomTiles(random, 40, 4, 8, true);
        auto board = scenarioBoard(placed);
        expectSameFreeTiles(*board, random);
    }
}

} // namespace
