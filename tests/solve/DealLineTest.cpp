/*
 * Checks the text form of a board position that begins with "deal:". A position written from a
 * part-played board must read back to the same standing tiles, and an empty list must read as a
 * cleared board. Each malformed line must be refused with a reason while the target position stays
 * unchanged. Every read starts from the grid built from the classic layout file.
 */
#include "solve/DealLine.h"
#include "board/Layout.h"
#include "board/Mahjong.h"
#include "board/SolverGraph.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Literal concatenation builds this path, so VELDRIN_LAYOUT_DIR must expand to a string literal.
const char* const classicLayout = VELDRIN_LAYOUT_DIR "/classic.tab";

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros cannot return from a function that
// returns a value. A failed read is still recorded as a failure.
SolverPosition classicGrid() {
    Layout layout;
    EXPECT_EQ(readLayout(classicLayout, layout), LayoutError::None);
    return SolverPosition::fromLayout(layout);
}

// A board part-way through a game, shifted tiles gone among others: the line
// written from it reads back to the same cells, cover marks included.
TEST(DealLine, ReadsBackTheBoardItWasWrittenFrom) {
    auto board = std::make_unique<Mahjong>(classicLayout, 14.0f, 12.0f, 35.0f);
    board->deal();
    // The top tile (shifted both ways) and a shifted-down tile at a row's end.
    board->removeCell(6, 4, 4);
    board->removeCell(0, 4, 0);
    board->removeCell(1, 0, 0);
    // Snapshot of the board after the three removals. The written line and the read-back are both
    // compared against it.
    const SolverPosition played = SolverPosition::fromBoard(*board);
    SolverPosition read;
    std::string why;
    ASSERT_TRUE(readDealLine(dealLineOf(played), classicGrid(), read, why)) << why;
    EXPECT_TRUE(sameStandingTiles(read, played));
    // A trailing space and carriage return, as a line read from a file might carry, must not
    // change the result.
    ASSERT_TRUE(readDealLine(dealLineOf(played) + " \r", classicGrid(), read, why)) << why;
    EXPECT_TRUE(sameStandingTiles(read, played));
}

TEST(DealLine, AnEmptyDealIsAClearedBoard) {
    SolverPosition read;
    std::string why;
    // "deal:" followed by nothing is accepted and yields a position with zero tiles.
    ASSERT_TRUE(readDealLine("deal:", classicGrid(), read, why)) << why;
    EXPECT_EQ(SolverGraph(read).tileCount, 0);
}

// reason only has to appear somewhere in the refusal text, because the test matches it with find.
struct Malformed {
    const char* line;
    const char* reason;
};

class MalformedLine : public testing::TestWithParam<Malformed> {};

// The position starts equal to the grid. Comparing it afterwards shows that a refused line leaves
// no tiles half-written into it.
TEST_P(MalformedLine, IsRefusedWithTheReasonAndThePositionUnchanged) {
    const SolverPosition grid = classicGrid();
    SolverPosition position = grid;
    std::string why;
    EXPECT_FALSE(readDealLine(GetParam().line, grid, position, why));
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
    EXPECT_TRUE(sameStandingTiles(position, grid));
}

// The cases cover these failures: a missing or miscased prefix; no space after the colon; a
// trailing comma, too few numbers, a "+" sign or a number too large, all reported as not four
// numbers; a coordinate past the grid's bounds; a cell the layout has no tile at; a cell listed
// twice; a face outside 1..42; and face 32 given twice where the message allows 1. In the
// face-range case the first tile (42) passes and the second (-3) is the one refused.
INSTANTIATE_TEST_SUITE_P(
    DealLine, MalformedLine,
    testing::Values(Malformed{"", "does not start with \"deal:\""},
                    Malformed{"Deal: 0,0,1,5", "does not start with \"deal:\""},
                    Malformed{"deal:0,0,1,5", "tile 1: no space before it"},
                    Malformed{"deal: 0,0,1,5,", "not four numbers"},
                    Malformed{"deal: 0,0,1", "not four numbers"},
                    Malformed{"deal: 0,0,1,+5", "not four numbers"},
                    Malformed{"deal: 0,0,1,99999999999", "not four numbers"},
                    Malformed{"deal: 0,0,15,5", "outside the 5 x 8 x 15 grid"},
                    Malformed{"deal: 0,8,1,5", "outside the 5 x 8 x 15 grid"},
                    Malformed{"deal: 0,3,0,5 0,4,0,5",
                              "tile 1 (\"0,3,0,5\"): the layout has no tile"},
                    Malformed{"deal: 0,0,1,5 0,0,1,9",
                              "tile 2 (\"0,0,1,9\"): the tile at 0,0,1 is listed twice"},
                    Malformed{"deal: 0,0,1,42 0,0,2,-3", "the face is outside 1..42"},
                    Malformed{"deal: 0,0,1,32 0,0,2,32", "face 32 stands more than 1 times"}));

} // namespace
