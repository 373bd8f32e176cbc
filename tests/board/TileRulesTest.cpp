/*
 * Pins Mahjong's tile rules on small scenario boards. The tests cover the free-tile rule with its
 * side neighbours, shifted tiles' cover marks and tiles above, and face matching through
 * facesMatch and matchGroup. They also follow click result codes and the selection, and how
 * removal and restoreLastTile keep the removed stack and shared cover cells consistent.
 * scenarioBoard takes PlacedTile entries as layer, row, column and an optional layout value. Cell
 * entries run the other way, column, row, layer, so {{0, 3, 5}} is asked about as {5, 3, 0}.
 */
#include "BoardFixture.h"

#include "board/FaceKinds.h"

#include <gtest/gtest.h>

namespace {

// Free-tile rule: the tiles of a scenario, the cell asked about, the answer.
struct FreeCase {
    const char* name;
    std::vector<PlacedTile> tiles;
    // Given as column, row, layer, the reverse of the PlacedTile order.
    Cell cell;
    bool free;
};

class FreeRule : public testing::TestWithParam<FreeCase> {};

TEST_P(FreeRule, AnswersForTheCell) {
    const FreeCase& c = GetParam();
    const auto board = scenarioBoard(c.tiles);
    // isFree must be false for empty cells, cover cells and cells outside the grid, not only for
    // blocked tiles.
    EXPECT_EQ(board->isFree(c.cell.column, c.cell.row, c.cell.layer), c.free);
    // A click on the tile itself agrees: it selects only a free tile.
    const std::int32_t code = board->clickTile(c.cell.column, c.cell.row, c.cell.layer);
    // A click on a tile that is not free returns clickNothing, the same as a click on an empty
    // cell.
    EXPECT_EQ(code, c.free ? clickSelected : clickNothing);
}

// The cases show that columns 0 and 14 are never blocked sideways and a tile two layers up does
// not cover. They also show that a tile on layer 4 is free alone, and that column 15 is outside
// the grid.
INSTANTIATE_TEST_SUITE_P(
    TileRules, FreeRule,
    testing::Values(
        FreeCase{"Lone", {{0, 3, 5}}, {5, 3, 0}, true},
        FreeCase{"BothSidesTaken", {{0, 3, 4}, {0, 3, 5}, {0, 3, 6}}, {5, 3, 0}, false},
        FreeCase{"LeftEmpty", {{0, 3, 5}, {0, 3, 6}}, {5, 3, 0}, true},
        FreeCase{"RightEmpty", {{0, 3, 4}, {0, 3, 5}}, {5, 3, 0}, true},
        FreeCase{
            "NeighbourInOtherRowDoesNotBlock", {{0, 2, 4}, {0, 3, 5}, {0, 4, 6}}, {5, 3, 0}, true},
        FreeCase{"CoverMarksCountAsTaken",
                 {{0, 3, 3, 257}, {0, 3, 5}, {0, 4, 6, 513}},
                 {5, 3, 0},
                 false},
        FreeCase{"Column0NeverBlockedSideways", {{0, 3, 0}, {0, 3, 1}}, {0, 3, 0}, true},
        FreeCase{"Column14NeverBlockedSideways", {{0, 3, 13}, {0, 3, 14}}, {14, 3, 0}, true},
        FreeCase{"RightShiftedWithLeftNeighbour", {{0, 3, 4}, {0, 3, 5, 257}}, {5, 3, 0}, false},
        FreeCase{"RightShiftedWithLeftEmpty", {{0, 3, 5, 257}, {0, 3, 7}}, {5, 3, 0}, true},
        FreeCase{"RightShiftedInColumn0", {{0, 3, 0, 257}, {0, 3, 2}}, {0, 3, 0}, true},
        FreeCase{"TileDirectlyAbove", {{0, 3, 5}, {1, 3, 5}}, {5, 3, 0}, false},
        FreeCase{"CoverMarkAbove", {{0, 3, 5}, {1, 3, 4, 257}}, {5, 3, 0}, false},
        FreeCase{"CoverMarkFromAboveAndLeft", {{0, 3, 5}, {1, 4, 4, 769}}, {5, 3, 0}, false},
        FreeCase{"OverlapWithoutCoverMarkAbove", {{0, 3, 5, 257}, {1, 3, 6}}, {5, 3, 0}, true},
        FreeCase{"TwoLayersUpDoesNotCover", {{0, 3, 5}, {2, 3, 5}}, {5, 3, 0}, true},
        FreeCase{"Layer4NeverCovered", {{4, 3, 5}}, {5, 3, 4}, true},
        FreeCase{"EmptyCell", {{0, 3, 5}}, {6, 3, 0}, false},
        FreeCase{"CoverCellIsNoTile", {{0, 3, 5, 257}}, {6, 3, 0}, false},
        FreeCase{"OutsideTheGrid", {{0, 3, 5}}, {15, 3, 0}, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(TileRules, EmptyingEitherNeighbourFreesABlockedTile) {
    for (int emptied : {4, 6}) {
        // A fresh board for each emptied column, since removeCell changes the board.
        const auto board = scenarioBoard({{0, 3, 4}, {0, 3, 5}, {0, 3, 6}});
        ASSERT_FALSE(board->isFree(5, 3, 0));
        board->removeCell(emptied, 3, 0);
        EXPECT_TRUE(board->isFree(5, 3, 0)) << "emptied column " << emptied;
    }
}

// Faces 28 to 31 form one group and 32 to 35 another; every other face matches only itself, as
// 27/28 and 35/36 show.
TEST(TileRules, FaceGroups) {
    struct Case {
        std::int32_t face1;
        std::int32_t face2;
        bool match;
    };
    const std::vector<Case> cases = {{29, 31, true},  {33, 35, true},  {28, 32, false},
                                     {27, 28, false}, {5, 5, true},    {28, 31, true},
                                     {31, 32, false}, {35, 36, false}, {42, 42, true},
                                     {1, 2, false},   {32, 32, true}};
    const auto board = scenarioBoard({{0, 3, 1}, {0, 5, 1}});
    for (const Case& c : cases) {
        board->tiles[0][3][1].face = c.face1;
        board->tiles[0][5][1].face = c.face2;
        // Both argument orders are checked, so facesMatch must be symmetric and agree with equal
        // matchGroup results.
        EXPECT_EQ(board->facesMatch(1, 3, 0, 1, 5, 0), c.match) << c.face1 << " " << c.face2;
        EXPECT_EQ(board->facesMatch(1, 5, 0, 1, 3, 0), c.match) << c.face2 << " " << c.face1;
        EXPECT_EQ(matchGroup(c.face1) == matchGroup(c.face2), c.match);
    }
}

TEST(TileRules, MatchGroupNamesTheGroup) {
    struct Case {
        std::int32_t face;
        std::int32_t group;
    };
    // matchGroup maps a grouped face to the first face of its group (31 to 28, 35 to 32) and any
    // other face to itself.
    for (const Case& c : std::vector<Case>{
             {1, 1}, {27, 27}, {28, 28}, {31, 28}, {32, 32}, {35, 32}, {36, 36}, {42, 42}})
        EXPECT_EQ(matchGroup(c.face), c.group) << c.face;
}

// Three free tiles far apart: A and B of face 5, C of face 6.
class Selection : public testing::Test {
  protected:
    void SetUp() override {
        board = scenarioBoard({{0, 1, 1}, {0, 5, 7}, {2, 3, 12}});
        board->tiles[0][1][1].face = 5;
        board->tiles[0][5][7].face = 5;
        board->tiles[2][3][12].face = 6;
    }
    std::int32_t click(const Cell& cell) {
        return board->clickTile(cell.column, cell.row, cell.layer);
    }
    // Besides the board's pointer and coordinates, exactly one tile in the whole grid may carry
    // the selected flag.
    void expectSelected(const Cell& cell) {
        ASSERT_NE(board->selectedTile, nullptr);
        EXPECT_EQ(board->selectedTile, &board->tiles[cell.layer][cell.row][cell.column]);
        EXPECT_EQ(board->selectedColumn, cell.column);
        EXPECT_EQ(board->selectedRow, cell.row);
        EXPECT_EQ(board->selectedLayer, cell.layer);
        int flagged = 0;
        for (const auto& layer : board->tiles)
            for (const auto& row : layer)
                for (const Tile& tile : row)
                    flagged += tile.selected ? 1 : 0;
        EXPECT_EQ(flagged, 1);
        EXPECT_TRUE(board->selectedTile->selected);
    }
    void expectNoneSelected() {
        EXPECT_EQ(board->selectedTile, nullptr);
        for (const auto& layer : board->tiles)
            for (const auto& row : layer)
                for (const Tile& tile : row)
                    EXPECT_FALSE(tile.selected);
    }

    std::unique_ptr<Mahjong> board;
    const Cell a{1, 1, 0};
    const Cell b{7, 5, 0};
    const Cell c{12, 3, 2};
};

// Trace: A selects, then A again cancels. A is selected once more, then C (face 6) moves the
// selection, and B (face 5) moves it again. A then matches B, so both go and tilesLeft drops from
// 144 to 142.
TEST_F(Selection, ResultCodesFollowTheSelection) {
    EXPECT_EQ(click(a), clickSelected);
    expectSelected(a);
    EXPECT_EQ(click(a), clickCancelled);
    expectNoneSelected();
    EXPECT_EQ(click(a), clickSelected);
    expectSelected(a);
    EXPECT_EQ(click(c), clickMoved);
    expectSelected(c);
    EXPECT_FALSE(board->tiles[0][1][1].selected);
    EXPECT_EQ(click(b), clickMoved);
    expectSelected(b);
    EXPECT_EQ(board->tilesLeft(), 144);
    EXPECT_EQ(click(a), clickRemoved);
    expectNoneSelected();
    EXPECT_EQ(board->tilesLeft(), 142);
    EXPECT_FALSE(board->tiles[0][1][1].present);
    EXPECT_FALSE(board->tiles[0][5][7].present);
    // Removal zeroes the face as well as clearing present.
    EXPECT_EQ(board->tiles[0][1][1].face, 0);
    EXPECT_EQ(board->tiles[0][5][7].face, 0);
    ASSERT_EQ(board->removedCount, 2);
    // The selected tile goes first, the tile clicked second after it.
    EXPECT_EQ(board->removed[0].column, b.column);
    EXPECT_EQ(board->removed[1].column, a.column);
}

TEST_F(Selection, ClickOnATileThatIsNotFreeKeepsTheSelection) {
    ASSERT_EQ(click(a), clickSelected);
    // Neither a click on an empty cell nor one on a covered tile may drop the existing selection.
    EXPECT_EQ(board->clickTile(3, 3, 0), clickNothing); // empty cell
    // Layer 3 sits directly above C on layer 2, so this tile covers C.
    board->tiles[3][3][12].present = true;              // now c is covered
    board->tiles[3][3][12].face = 9;
    EXPECT_EQ(click(c), clickNothing);
    expectSelected(a);
}

TEST_F(Selection, RestoreClearsTheSelectionAndPutsTilesBackInReverseOrder) {
    ASSERT_EQ(click(b), clickSelected);
    ASSERT_EQ(click(a), clickRemoved);
    ASSERT_EQ(click(c), clickSelected);
    board->restoreLastTile();
    expectNoneSelected();
    // A, clicked second, sits on top of the stack, so the first restore brings back only A and
    // leaves 143 tiles.
    EXPECT_TRUE(board->tiles[0][1][1].present); // clicked second, back first
    EXPECT_FALSE(board->tiles[0][5][7].present);
    EXPECT_EQ(board->tilesLeft(), 143);
    board->restoreLastTile();
    EXPECT_TRUE(board->tiles[0][5][7].present);
    // The restored tile gets its old face back, not the 0 it had while removed.
    EXPECT_EQ(board->tiles[0][5][7].face, 5);
    EXPECT_EQ(board->tilesLeft(), 144);
}

TEST_F(Selection, RestoreOnAnEmptyStackOnlyClearsTheSelection) {
    ASSERT_EQ(click(c), clickSelected);
    // With nothing removed, the restore only clears C's selection.
    board->restoreLastTile();
    expectNoneSelected();
    EXPECT_EQ(board->tilesLeft(), 144);
    EXPECT_EQ(board->removedCount, 0);
    EXPECT_TRUE(board->tiles[2][3][12].present);
}

// A removed pair: the two tiles, their layout values and the stack entries it takes.
struct PairCase {
    const char* name;
    PlacedTile first;
    PlacedTile second;
    // How many removed-stack entries the pair takes: two values show 257 and 513 take two each,
    // and 769 takes four.
    int entries;
};

class RemoveAndRestore : public testing::TestWithParam<PairCase> {};

TEST_P(RemoveAndRestore, GivesBackTheEarlierBoardExceptTheSelection) {
    const PairCase& p = GetParam();
    // Neighbours around both tiles so that cover marks and faces of others are in play.
    const auto board = scenarioBoard({p.first, p.second, {0, 7, 0}, {1, 7, 14}, {0, 5, 13}});
    // deal gives the neighbours faces; the pair then gets 30 and 29, both in the 28 to 31 group,
    // so they match.
    board->deal();
    board->tiles[p.first.layer][p.first.row][p.first.column].face = 30;
    board->tiles[p.second.layer][p.second.row][p.second.column].face = 29;
    std::vector<Tile> before;
    for (const auto& layer : board->tiles)
        for (const auto& row : layer)
            before.insert(before.end(), std::begin(row), std::end(row));
    const int tilesBefore = board->tilesLeft();

    ASSERT_EQ(board->clickTile(p.first.column, p.first.row, p.first.layer), clickSelected);
    ASSERT_EQ(board->clickTile(p.second.column, p.second.row, p.second.layer), clickRemoved);
    EXPECT_EQ(board->removedCount, p.entries);
    EXPECT_EQ(board->tilesLeft(), tilesBefore - 2);
    // Every stack entry's cell, tile or cover cell, must read as empty while the pair is off.
    for (int i = 0; i < board->removedCount; ++i) {
        const RemovedCell& entry = board->removed[i];
        EXPECT_EQ(board->tiles[entry.layer][entry.row][entry.column].face, 0);
        EXPECT_FALSE(board->tiles[entry.layer][entry.row][entry.column].present);
    }
    // Two restores empty the whole stack even when the pair took up to eight entries, as in
    // BothWaysTwice.
    board->restoreLastTile();
    board->restoreLastTile();
    EXPECT_EQ(board->removedCount, 0);
    EXPECT_EQ(board->tilesLeft(), tilesBefore);
    EXPECT_EQ(board->selectedTile, nullptr);
    int index = 0;
    for (const auto& layer : board->tiles)
        for (const auto& row : layer)
            for (const Tile& tile : row)
                EXPECT_TRUE(sameTile(tile, before[index++])) << "cell index " << index - 1;
}

INSTANTIATE_TEST_SUITE_P(
    TileRules, RemoveAndRestore,
    testing::Values(PairCase{"Plain", {0, 3, 5}, {2, 6, 9}, 2},
                    PairCase{"RightAndDown", {0, 3, 5, 257}, {1, 4, 9, 513}, 4},
                    PairCase{"BothWaysAndPlain", {0, 3, 5, 769}, {2, 1, 2}, 5},
                    PairCase{"BothWaysTwice", {0, 3, 5, 769}, {4, 6, 13, 769}, 8}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A right-shifted tile at (3, 2) and a tile shifted both ways at (4, 3) share
// cover cell (3, 3). Taking one of them off leaves the other's cover marks
// there, so a plain tile at (3, 1) still blocks the right-shifted one sideways,
// and a tile on the layer below stays covered.
class SharedCoverCell : public testing::Test {
  protected:
    void SetUp() override {
        board = scenarioBoard({{1, 3, 2, 257}, {1, 4, 3, 769}, {1, 3, 1}, {0, 3, 3}});
    }
    // The face of the shared cell on layer 1, row 3, column 3 holds cover flags as bits.
    std::int32_t sharedCell() const { return board->tiles[1][3][3].face; }

    std::unique_ptr<Mahjong> board;
};

TEST_F(SharedCoverCell, HoldsTheMarksOfTheTilesStillStanding) {
    // At the start both tiles' flags are set, ORed together in the one cell.
    ASSERT_EQ(sharedCell(), coverFromLeft | coverFromAbove);
    ASSERT_FALSE(board->isFree(2, 3, 1)); // (3, 1) on the left, its own half on the right

    // Removing the tile shifted both ways zeroes its own cover cells at (4, 4) and (3, 4) but
    // leaves coverFromLeft in the shared cell.
    board->removeCell(3, 4, 1); // the tile shifted both ways
    EXPECT_EQ(sharedCell(), coverFromLeft);
    EXPECT_EQ(board->tiles[1][4][4].face, 0);
    EXPECT_EQ(board->tiles[1][3][4].face, 0);
    EXPECT_FALSE(board->isFree(2, 3, 1));
    // The tile on layer 0 under the shared cell stays covered while any mark remains there.
    EXPECT_FALSE(board->isFree(3, 3, 0));

    board->removeCell(2, 3, 1); // now the right-shifted one
    EXPECT_EQ(sharedCell(), 0);
    EXPECT_TRUE(board->isFree(3, 3, 0));

    // Each restore puts back its own tile's mark, so the bits return one at a time in reverse
    // order.
    board->restoreLastTile();
    EXPECT_EQ(sharedCell(), coverFromLeft);
    board->restoreLastTile();
    EXPECT_EQ(sharedCell(), coverFromLeft | coverFromAbove);
}

TEST_F(SharedCoverCell, KeepsTheMarksOfTheOtherTileWhicheverGoesFirst) {
    board->removeCell(2, 3, 1); // the right-shifted tile
    // With the right-shifted tile gone first, the shared cell is expected to keep both flags and
    // the tile below to stay covered.
    EXPECT_EQ(sharedCell(), coverFromLeft | coverFromAbove);
    EXPECT_FALSE(board->isFree(3, 3, 0));
    board->removeCell(3, 4, 1);
    EXPECT_EQ(sharedCell(), 0);
    board->restoreLastTile();
    board->restoreLastTile();
    EXPECT_EQ(sharedCell(), coverFromLeft | coverFromAbove);
    EXPECT_TRUE(board->tiles[1][3][2].present);
    EXPECT_TRUE(board->tiles[1][4][3].present);
}

} // namespace
