#include "BoardFixture.h"

#include "base/Clock.h"
#include "board/FaceKinds.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

struct FacedTile {
    PlacedTile tile;
    std::int32_t face;
};

struct MovesCase {
    const char* name;
    std::vector<FacedTile> tiles;
    std::int32_t moves;
};

std::unique_ptr<Mahjong> facedBoard(const std::vector<FacedTile>& tiles) {
    std::vector<PlacedTile> placed;
    for (const FacedTile& t : tiles)
        placed.push_back(t.tile);
    auto board = scenarioBoard(placed);
    for (const FacedTile& t : tiles)
        board->tiles[t.tile.layer][t.tile.row][t.tile.column].face = t.face;
    return board;
}

class OpenMoves : public testing::TestWithParam<MovesCase> {};

TEST_P(OpenMoves, CountsPairsAmongFreeTiles) {
    const auto board = facedBoard(GetParam().tiles);
    EXPECT_EQ(board->countOpenMoves(), GetParam().moves);
}

// A row from column 3 to 9 on layer 0 row 2, with the given end and middle faces.
// Its ends are free by the side rule and its middle tiles are not, so the
// cases built on it count what a player can take.
std::vector<FacedTile> row3to9(std::int32_t left, std::int32_t middle, std::int32_t right) {
    std::vector<FacedTile> tiles;
    for (int column = 3; column <= 9; ++column)
        tiles.push_back({{0, 2, column}, column == 3 ? left : column == 9 ? right : middle});
    return tiles;
}

std::vector<FacedTile> plus(std::vector<FacedTile> tiles, const std::vector<FacedTile>& more) {
    tiles.insert(tiles.end(), more.begin(), more.end());
    return tiles;
}

INSTANTIATE_TEST_SUITE_P(
    Board, OpenMoves,
    testing::Values(
        MovesCase{"EmptyBoard", {}, 0},
        MovesCase{"LoneTilesOfOneFace", {{{0, 1, 4}, 7}, {{1, 5, 9}, 7}}, 1},
        MovesCase{"Column14CountsOnce", {{{0, 1, 14}, 7}, {{0, 5, 3}, 7}}, 1},
        MovesCase{"Column0CountsOnce", {{{0, 1, 0}, 7}, {{0, 5, 3}, 7}}, 1},
        MovesCase{"RowEndsMatch", row3to9(7, 9, 7), 1},
        // The middle tiles have neighbours on both sides: blocked, not counted.
        MovesCase{"BlockedMiddleTilesAreNotCounted", row3to9(7, 7, 8), 0},
        // A gap inside a row frees the tiles beside it, ends or not.
        MovesCase{"TilesBesideAGapInTheRow",
                  {{{0, 2, 3}, 8},
                   {{0, 2, 4}, 9},
                   {{0, 2, 5}, 7},
                   {{0, 2, 8}, 7},
                   {{0, 2, 9}, 9},
                   {{0, 2, 10}, 10}},
                  1},
        MovesCase{"GapFreesBothSidesOfOneGroup",
                  {{{0, 2, 3}, 7}, {{0, 2, 4}, 7}, {{0, 2, 6}, 7}, {{0, 2, 7}, 7}},
                  3},
        MovesCase{"CoveredTileBesideAGapIsNotCounted",
                  {{{0, 2, 3}, 8}, {{0, 2, 4}, 7}, {{0, 2, 6}, 7}, {{0, 2, 7}, 9}, {{1, 2, 6}, 5}},
                  0},
        MovesCase{"TwoEndsNextToEachOther", {{{0, 4, 13}, 7}, {{0, 4, 14}, 7}}, 1},
        MovesCase{"FlowerGroup", {{{0, 1, 1}, 28}, {{0, 3, 1}, 31}}, 1},
        MovesCase{"FlowerAndSeasonDiffer", {{{0, 1, 1}, 28}, {{0, 3, 1}, 32}}, 0},
        MovesCase{"ThreeOfAFace", {{{0, 1, 1}, 7}, {{0, 3, 1}, 7}, {{0, 5, 1}, 7}}, 2},
        MovesCase{"FourAndTwo",
                  {{{0, 0, 1}, 7},
                   {{0, 1, 1}, 7},
                   {{0, 2, 1}, 7},
                   {{0, 3, 1}, 7},
                   {{0, 4, 1}, 40},
                   {{0, 5, 1}, 40}},
                  4},
        MovesCase{"TileAboveHidesTheEnd", {{{0, 1, 1}, 7}, {{0, 3, 1}, 7}, {{1, 3, 1}, 9}}, 0},
        MovesCase{
            "CoverMarkAboveHidesTheEnd", {{{0, 1, 4}, 7}, {{0, 3, 4}, 7}, {{1, 3, 3, 257}, 9}}, 0},
        // Cover marks count as occupied for the side rule: the shifted tile in
        // column 10 is blocked, column 9 beside it too.
        MovesCase{"RightEndOnlyCoverMarks",
                  plus(row3to9(7, 9, 9), {{{0, 2, 10, 257}, 7}, {{0, 6, 1}, 7}}), 1},
        // Unshifted, the tile in column 10 has an open right side.
        MovesCase{"RightEndShiftedTileWithoutShift",
                  plus(row3to9(7, 9, 9), {{{0, 2, 10}, 7}, {{0, 6, 1}, 7}}), 2}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

std::uint32_t fixedTick = 0;
std::uint32_t fixedTickSource() {
    return fixedTick;
}

// The figure a player would reach by looking at every free tile.
std::int32_t pairsAmongFreeTiles(const Mahjong& board) {
    std::map<std::int32_t, int> byGroup;
    for (const Cell& cell : freeCells(board))
        ++byGroup[matchGroup(board.tiles[cell.layer][cell.row][cell.column].face)];
    std::int32_t pairs = 0;
    for (const auto& [group, tiles] : byGroup)
        pairs += tiles - 1;
    return pairs;
}

// Games on both shipped layouts played by random free pairs until none is
// left: at every step the count is the free tiles' figure, and it is 0
// exactly when no free pair exists (the cube's rows have gaps in the middle,
// where a count of row ends alone missed free pairs).
TEST(OpenMovesOnShippedBoard, ZeroExactlyWhenNoFreeTilesMatchThroughWholeGames) {
    setTickSource(fixedTickSource);
    std::mt19937 pick(7);
    for (const char* layout : {"classic.tab", "cube.tab"}) {
        int positions = 0, withoutPair = 0;
        for (std::uint32_t game = 0; game < 40; ++game) {
            SCOPED_TRACE(std::string(layout) + " game " + std::to_string(game));
            const auto board = loadBoard(shippedLayout(layout).c_str());
            fixedTick = 1000 + game;
            board->deal();
            for (;;) {
                const std::vector<Cell> free = freeCells(*board);
                std::vector<std::pair<Cell, Cell>> pairs;
                for (std::size_t i = 0; i < free.size(); ++i)
                    for (std::size_t j = i + 1; j < free.size(); ++j)
                        if (board->facesMatch(free[i].column, free[i].row, free[i].layer,
                                              free[j].column, free[j].row, free[j].layer))
                            pairs.emplace_back(free[i], free[j]);
                const std::int32_t moves = board->countOpenMoves();
                ++positions;
                ASSERT_EQ(moves, pairsAmongFreeTiles(*board));
                ASSERT_EQ(moves == 0, pairs.empty());
                if (pairs.empty()) {
                    withoutPair += !board->isCleared();
                    break;
                }
                const auto& [a, b] = pairs[pick() % pairs.size()];
                ASSERT_EQ(board->clickTile(a.column, a.row, a.layer), clickSelected);
                ASSERT_EQ(board->clickTile(b.column, b.row, b.layer), clickRemoved);
            }
        }
        EXPECT_GT(positions, 40 * 20) << layout;
        EXPECT_GT(withoutPair, 0) << layout << ": some games end without a pair";
    }
    setTickSource(nullptr);
}

TEST(OpenMovesOnShippedBoard, ClearedBoardGivesZeroAndCountChangesNothing) {
    const auto board = loadBoard(shippedLayout("classic.tab").c_str());
    board->deal();
    const std::vector<std::int32_t> faces = presentFaces(*board);
    const std::int32_t moves = board->countOpenMoves();
    EXPECT_GE(moves, 0);
    EXPECT_EQ(board->countOpenMoves(), moves);
    EXPECT_EQ(presentFaces(*board), faces);
    for (const Cell& cell : presentCells(*board))
        board->removeCell(cell.column, cell.row, cell.layer);
    EXPECT_EQ(board->countOpenMoves(), 0);
}

} // namespace
