/*
 * Tests reading .tab layout files and building boards from them: tile positions, half-cell shifts
 * and the cover marks they leave, the required 144 tiles, separator independence, and the focal
 * length and texture-release side effects. Bad files are checked twice: readLayout must return the
 * error and leave its output untouched, and loadBoard must end the process with exit code 1 and
 * the construct message. A value keeps the face in layoutTileMask; adding 256 shifts a tile half a
 * cell right, and 512 shifts it half a cell down.
 */
#include "BoardFixture.h"

#include "board/ViewSize.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct CoveredCell {
    int row;
    int column;
    std::int32_t face;
};

struct ShiftCase {
    const char* name;
    PlacedTile tile;
    int shiftX;
    int shiftY;
    float x;
    float y;
    std::vector<CoveredCell> covered;
};

class ShiftedTile : public testing::TestWithParam<ShiftCase> {};

// layoutWith fills the rest of the layout up to 144 tiles. A tile's z is its layer. Every cell a
// shifted tile reaches into stays absent and unshifted, with its face holding the cover mark.
TEST_P(ShiftedTile, SetsPositionAndCoverMarks) {
    const ShiftCase& c = GetParam();
    const auto board = loadBoard(layoutWith({c.tile}));
    const Tile& tile = board->tiles[c.tile.layer][c.tile.row][c.tile.column];
    EXPECT_TRUE(tile.present);
    EXPECT_EQ(tile.face, c.tile.value & layoutTileMask);
    EXPECT_EQ(tile.shiftX, c.shiftX);
    EXPECT_EQ(tile.shiftY, c.shiftY);
    EXPECT_FLOAT_EQ(tile.x, c.x);
    EXPECT_FLOAT_EQ(tile.y, c.y);
    EXPECT_FLOAT_EQ(tile.z, static_cast<float>(c.tile.layer));
    for (const CoveredCell& cover : c.covered) {
        const Tile& cell = board->tiles[c.tile.layer][cover.row][cover.column];
        EXPECT_EQ(cell.face, cover.face) << "row " << cover.row << " column " << cover.column;
        EXPECT_FALSE(cell.present);
        EXPECT_EQ(cell.shiftX, 0);
        EXPECT_EQ(cell.shiftY, 0);
    }
}

// A right shift adds 1 to x (half the 2-unit column pitch) and marks the cell to the right 0x400.
// A down shift takes 1.5 from y (half the 3-unit row pitch) and marks the cell in row − 1 0x800.
// With both shifts, all three reached cells get 0xC00. Column 14 may shift down and row 0 may
// shift right.
INSTANTIATE_TEST_SUITE_P(
    Construction, ShiftedTile,
    testing::Values(
        ShiftCase{"Plain", {2, 6, 0, 1}, 0, 0, -14.0f, 6.0f, {{6, 1, 0}}},
        ShiftCase{"Right", {0, 3, 5, 257}, 1, 0, -3.0f, -3.0f, {{3, 6, 0x400}}},
        ShiftCase{"Down", {0, 3, 5, 513}, 0, 1, -4.0f, -4.5f, {{2, 5, 0x800}}},
        ShiftCase{"Both",
                  {0, 3, 5, 769},
                  1,
                  1,
                  -3.0f,
                  -4.5f,
                  {{3, 6, 0xC00}, {2, 5, 0xC00}, {2, 6, 0xC00}}},
        ShiftCase{"DownInColumn14", {1, 1, 14, 513}, 0, 1, 14.0f, -10.5f, {{0, 14, 0x800}}},
        ShiftCase{"RightInRow0", {4, 0, 13, 257}, 1, 0, 13.0f, -12.0f, {{0, 14, 0x400}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// 144 plain tiles: layers 0 and 1 (120 cells) full and 24 more on layer 2.
Layout plainLayout() {
    // Cells are filled in layer, row, column order until layoutTileCount tiles are placed.
    Layout layout;
    int count = 0;
    for (auto& layer : layout.values)
        for (auto& row : layer)
            for (auto& value : row)
                if (count < layoutTileCount) {
                    value = 1;
                    ++count;
                }
    return layout;
}

TEST(Construction, PlainLayoutBuildsEveryTileUnshifted) {
    const auto board = loadBoard(plainLayout());
    EXPECT_EQ(presentCells(*board).size(), 144u);
    for (const Cell& cell : presentCells(*board)) {
        const Tile& tile = board->tiles[cell.layer][cell.row][cell.column];
        EXPECT_EQ(tile.shiftX, 0);
        EXPECT_EQ(tile.shiftY, 0);
        EXPECT_EQ(tile.face, 1);
        EXPECT_FALSE(tile.selected);
        // Unshifted positions are 2·column − 14 and 3·row − 12, so column 0, row 0 sits at (−14,
        // −12), the negated origin.
        EXPECT_FLOAT_EQ(tile.x, 2.0f * cell.column - 14.0f);
        EXPECT_FLOAT_EQ(tile.y, 3.0f * cell.row - 12.0f);
    }
    EXPECT_EQ(board->tilesLeft(), 144);
    EXPECT_FALSE(board->isCleared());
    EXPECT_EQ(board->removedCount, 0);
    EXPECT_EQ(board->selectedTile, nullptr);
    EXPECT_FLOAT_EQ(board->cameraDistance(), 35.0f);
    EXPECT_FLOAT_EQ(board->originX, 14.0f);
    EXPECT_FLOAT_EQ(board->originY, 12.0f);
}

TEST(Construction, CameraDistanceIsPlainGetAndSet) {
    const auto board = loadBoard(plainLayout());
    // A negative and a very large value come back exactly, so the setter does no clamping.
    for (float distance : {35.0f, 35.1f, -3.0f, 1000.0f}) {
        board->setCameraDistance(distance);
        EXPECT_EQ(board->cameraDistance(), distance);
    }
}

// The same values written with different separators must build the same tiles, cell by cell, as
// the board built straight from the Layout.
TEST(Construction, WhiteSpaceArrangementDoesNotMatter) {
    const Layout layout =
        layoutWith({{0, 3, 5, 769}, {0, 7, 0, 513}, {1, 4, 13, 257}, {3, 2, 2, 1}});
    const auto reference = loadBoard(layout);
    for (const char* separator : {" ", "\t", "\r\n", "\n\n  \t"}) {
        const TempFile file(layoutText(layout, separator));
        const auto board = loadBoard(file.path());
        for (int layer = 0; layer < boardLayers; ++layer)
            for (int row = 0; row < boardRows; ++row)
                for (int column = 0; column < boardColumns; ++column)
                    EXPECT_TRUE(sameTile(board->tiles[layer][row][column],
                                         reference->tiles[layer][row][column]))
                        << "separator " << testing::PrintToString(separator) << " cell " << layer
                        << "/" << row << "/" << column;
    }
}

TEST(Construction, FocalLengthFollowsViewHeight) {
    struct Case {
        std::int32_t height;
        double expected;
    };
    const std::int32_t savedHeight = viewHeight;
    // The numerator is half the view height in integer division: 601 gives 300, not 300.5.
    for (const Case& c :
         {Case{1024, 512 / std::tan(0.3926875)}, Case{768, 384 / std::tan(0.3926875)},
          Case{601, 300 / std::tan(0.3926875)}}) {
        // viewHeight is global and is read by loadBoard, which sets focalLength; the saved value
        // is put back after the loop, since EXPECT failures do not end the test.
        viewHeight = c.height;
        loadBoard(plainLayout());
        EXPECT_DOUBLE_EQ(focalLength, c.expected) << c.height;
    }
    viewHeight = savedHeight;
}

TEST(Construction, DestructorHandsFaceTexturesToTheReleaseHook) {
    // The hook lambda captures nothing, so it records into a static vector.
    static std::vector<std::uint32_t> released;
    released.clear();
    faceTextureRelease = [](const std::uint32_t names[faceKinds]) {
        released.assign(names, names + faceKinds);
    };
    {
        const auto board = loadBoard(plainLayout());
        for (int i = 0; i < faceKinds; ++i)
            board->faceTextures[i] = 100 + i;
    }
    // The hook is cleared so that boards built later do not write into this test's vector.
    faceTextureRelease = nullptr;
    ASSERT_EQ(released.size(), static_cast<size_t>(faceKinds));
    for (int i = 0; i < faceKinds; ++i)
        EXPECT_EQ(released[i], static_cast<std::uint32_t>(100 + i));
}

// Bad files: text and the refusal expected of it.
struct BadFile {
    const char* name;
    std::string text;
    LayoutError error;
};

std::string withValue(std::vector<PlacedTile> placed) {
    // layoutWith fills to 144, so the extra tiles of a bad case come on top.
    return layoutText(layoutWith(placed));
}

// Every cell is visited and count grows on each one, so exactly the first `tiles` cells in layer,
// row, column order get the value 1.
std::string withCount(int tiles) {
    Layout layout;
    int count = 0;
    for (auto& layer : layout.values)
        for (auto& row : layer)
            for (auto& value : row)
                if (count++ < tiles)
                    value = 1;
    return layoutText(layout);
}

std::string plainText() {
    return layoutText(plainLayout());
}

// Most bad files are edits of the plain 144-tile text. Each replacement targets the first "1",
// while cutShort cuts at the last one, dropping that number and everything after it. Eleven nines
// cannot fit a 32-bit int, so Overflow is NotANumber. 0x401 sets a cover-mark bit, which a file
// may not hold, and 256 puts a shift on a cell with no face.
std::vector<BadFile> badFiles() {
    std::string cutShort = plainText();
    cutShort.resize(cutShort.rfind('1')); // the last number is gone
    std::string word = plainText();
    word.replace(word.find('1'), 1, "one");
    std::string glued = plainText();
    glued.replace(glued.find('1'), 1, "1x");
    std::string huge = plainText();
    huge.replace(huge.find('1'), 1, "99999999999");
    std::string lonelySign = plainText();
    lonelySign.replace(lonelySign.find('1'), 1, "-");
    return {
        {"Empty", "", LayoutError::TooFewNumbers},
        {"OneNumberShort", cutShort, LayoutError::TooFewNumbers},
        {"Word", word, LayoutError::NotANumber},
        {"NumberGluedToText", glued, LayoutError::NotANumber},
        {"Overflow", huge, LayoutError::NotANumber},
        {"SignWithoutDigits", lonelySign, LayoutError::NotANumber},
        {"ExtraNumber", plainText() + "1\n", LayoutError::TrailingContent},
        {"TrailingText", plainText() + "end\n", LayoutError::TrailingContent},
        {"Negative", withValue({{0, 3, 3, -1}}), LayoutError::BadValue},
        {"UnknownHighBit", withValue({{0, 3, 3, 0x401}}), LayoutError::BadValue},
        {"ShiftOnEmptyCell", withValue({{0, 3, 3, 256}}), LayoutError::BadValue},
        {"TooFewTiles", withCount(143), LayoutError::TileCount},
        {"TooManyTiles", withCount(145), LayoutError::TileCount},
        {"NoTiles", withCount(0), LayoutError::TileCount},
        {"ShiftRightInColumn14", withValue({{0, 3, 14, 257}}), LayoutError::ShiftRightAtEdge},
        {"ShiftDownInRow0", withValue({{0, 0, 3, 513}}), LayoutError::ShiftDownAtEdge},
        {"BothShiftsInRow0", withValue({{2, 0, 3, 769}}), LayoutError::ShiftDownAtEdge},
        {"TileInCellCoveredFromLeft", withValue({{0, 3, 5, 257}, {0, 3, 6, 1}}),
         LayoutError::Overlap},
        {"TileInCellCoveredFromAbove", withValue({{0, 3, 5, 513}, {0, 2, 5, 1}}),
         LayoutError::Overlap},
        {"TileInDiagonalCover", withValue({{0, 3, 5, 769}, {0, 2, 6, 1}}), LayoutError::Overlap},
        {"RightShiftedRow", withValue({{0, 3, 5, 257}, {0, 3, 6, 257}}), LayoutError::Overlap},
    };
}

class BadLayoutFile : public testing::TestWithParam<BadFile> {};

// The planted 77 and the zero in the first cell must survive every refusal, so readLayout may not
// write partial results.
TEST_P(BadLayoutFile, IsRefusedWithoutTouchingTheResult) {
    const TempFile file(GetParam().text);
    Layout layout;
    layout.values[1][2][3] = 77;
    EXPECT_EQ(readLayout(file.path(), layout), GetParam().error);
    EXPECT_EQ(layout.values[1][2][3], 77);
    EXPECT_EQ(layout.values[0][0][0], 0);
}

INSTANTIATE_TEST_SUITE_P(Layout, BadLayoutFile, testing::ValuesIn(badFiles()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

using BadLayoutFileDeathTest = BadLayoutFile;

// EXPECT_EXIT runs loadBoard in a child process; the regex escapes the final period.
TEST_P(BadLayoutFileDeathTest, EndsTheProgramWithTheConstructMessage) {
    const TempFile file(GetParam().text);
    EXPECT_EXIT(loadBoard(file.path()), testing::ExitedWithCode(1),
                "MAHJONG CONSTRUCT: Nepodarilo se otevrit soubor\\.");
}

INSTANTIATE_TEST_SUITE_P(Layout, BadLayoutFileDeathTest, testing::ValuesIn(badFiles()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Two tiles of one layer next to each other, and whether a layout may place
// them so: tiles may share a covered cell when their areas stay apart, but
// may not share any area nor anchor a tile in a covered cell. Cell (row 3,
// column 5) spans half-columns 10..11 and half-rows 6..7.
struct NeighbourCase {
    const char* name;
    PlacedTile first;
    PlacedTile second;
    bool accepted;
    std::vector<CoveredCell> covered; // shared cover cells of an accepted pair
};

class NeighbourPlacement : public testing::TestWithParam<NeighbourCase> {};

// Accepted pairs must load with both tiles present and with the shared cover cells marked. Refused
// pairs must give Overlap from readLayout and the death exit from loadBoard. For example, a
// down-shifted tile at (4, 5) spans half-rows 7..8 and half-columns 10..11, while a plain tile at
// (4, 6) spans half-columns 12..13, so the two stay apart.
TEST_P(NeighbourPlacement, IsAcceptedExactlyWhenTheAreasStayApart) {
    const NeighbourCase& c = GetParam();
    const TempFile file(layoutText(layoutWith({c.first, c.second})));
    Layout layout;
    EXPECT_EQ(readLayout(file.path(), layout),
              c.accepted ? LayoutError::None : LayoutError::Overlap);
    if (!c.accepted) {
        EXPECT_EXIT(loadBoard(file.path()), testing::ExitedWithCode(1),
                    "MAHJONG CONSTRUCT: Nepodarilo se otevrit soubor\\.");
        return;
    }
    const auto board = loadBoard(file.path());
    for (const PlacedTile& tile : {c.first, c.second})
        EXPECT_TRUE(board->tiles[tile.layer][tile.row][tile.column].present);
    for (const CoveredCell& cover : c.covered) {
        const Tile& cell = board->tiles[c.first.layer][cover.row][cover.column];
        EXPECT_EQ(cell.face, cover.face) << "row " << cover.row << " column " << cover.column;
        EXPECT_FALSE(cell.present);
    }
}

// In RightAndBothWaysShareACell the two tiles give cell (3, 3) different marks, and the expected
// 0xC00 shows that both marks end up on it.
INSTANTIATE_TEST_SUITE_P(
    Layout, NeighbourPlacement,
    testing::Values(
        NeighbourCase{"PlainSideBySide", {0, 3, 5, 1}, {0, 3, 6, 1}, true, {}},
        NeighbourCase{
            "DownShiftedBesidePlain", {0, 4, 5, 513}, {0, 4, 6, 1}, true, {{3, 5, 0x800}}},
        // Both cover cell (3, 3): the right half of the first, the lower left
        // quarter of the second, which stands a half-column further right.
        NeighbourCase{"RightAndBothWaysShareACell",
                      {0, 3, 2, 257},
                      {0, 4, 3, 769},
                      true,
                      {{3, 3, 0xC00}, {4, 4, 0xC00}, {3, 4, 0xC00}}},
        NeighbourCase{"BothWaysAndDownShareACell",
                      {0, 3, 5, 769},
                      {0, 4, 6, 513},
                      true,
                      {{3, 6, 0xC00}, {2, 5, 0xC00}, {2, 6, 0xC00}}},
        NeighbourCase{"BothWaysDiagonallyShareACell",
                      {0, 3, 5, 769},
                      {0, 4, 6, 769},
                      true,
                      {{3, 6, 0xC00}, {4, 7, 0xC00}, {3, 7, 0xC00}}},
        NeighbourCase{
            "SameCellsOnTwoLayers", {0, 3, 4, 257}, {1, 3, 4, 257}, true, {{3, 5, 0x400}}},
        // A shared cover cell whose halves overlap: half-row 7 of half-column 10.
        NeighbourCase{"RightAndDownOverlap", {0, 3, 4, 257}, {0, 4, 5, 513}, false, {}},
        NeighbourCase{"DownShiftedOntoPlain", {0, 4, 5, 513}, {0, 3, 5, 1}, false, {}},
        // Apart in area, but the second tile would stand in the first one's cover cell.
        NeighbourCase{"RightShiftedSideBySide", {0, 3, 4, 257}, {0, 3, 5, 257}, false, {}},
        NeighbourCase{"BothWaysSideBySide", {0, 3, 4, 769}, {0, 3, 5, 769}, false, {}},
        NeighbourCase{"BothWaysAboveOneAnother", {0, 4, 5, 769}, {0, 3, 5, 769}, false, {}},
        NeighbourCase{"BothWaysOntoDiagonalNeighbour", {0, 4, 4, 769}, {0, 3, 5, 257}, false, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A missing file is CannotOpen for readLayout, while loadBoard ends the same way as it does for a
// bad file.
TEST(LayoutDeathTest, MissingFileEndsTheProgramWithTheConstructMessage) {
    Layout layout;
    EXPECT_EQ(readLayout("mahjong\\no-such-layout.tab", layout), LayoutError::CannotOpen);
    EXPECT_EXIT(loadBoard("mahjong\\no-such-layout.tab"), testing::ExitedWithCode(1),
                "MAHJONG CONSTRUCT: Nepodarilo se otevrit soubor\\.");
}

// A round trip through layoutText keeps every value, shift bits included, in every cell.
TEST(Layout, GoodFileIsReadIntoTheResult) {
    const Layout expected = layoutWith({{0, 3, 5, 769}, {1, 7, 14, 513}});
    const TempFile file(layoutText(expected));
    Layout layout;
    ASSERT_EQ(readLayout(file.path(), layout), LayoutError::None);
    for (int layer = 0; layer < boardLayers; ++layer)
        for (int row = 0; row < boardRows; ++row)
            for (int column = 0; column < boardColumns; ++column)
                EXPECT_EQ(layout.values[layer][row][column], expected.values[layer][row][column]);
}

} // namespace
