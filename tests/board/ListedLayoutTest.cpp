// Every layout the game lists in mahjong/layouts.txt, through the game's own
// reader: 144 tiles, every tile freed by some order of removals and then picked
// by a click on its visible top in the game's view, and a full deal.
#include "BoardFixture.h"
#include "GameView.h"
#include "SightLine.h"

#include "base/Clock.h"
#include "board/FaceKinds.h"
#include "board/LayoutManifest.h"
#include "board/ViewSize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

namespace {

constexpr double gameCameraDistance = 35.0;

std::vector<LayoutEntry> listedLayouts() {
    const std::string path = std::string(VELDRIN_LAYOUT_DIR) + "/layouts.txt";
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr)
        return {};
    ManifestResult result = readLayoutManifest(file);
    std::fclose(file);
    return result.layouts;
}

TEST(LayoutList, IsReadStartsWithClassicAndCubeAndNamesEveryLayoutFileOnce) {
    const std::string path = std::string(VELDRIN_LAYOUT_DIR) + "/layouts.txt";
    std::FILE* file = std::fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    const ManifestResult result = readLayoutManifest(file);
    std::fclose(file);
    ASSERT_EQ(result.error, ManifestError::None) << "line " << result.line;
    ASSERT_GE(result.layouts.size(), 24u);
    EXPECT_EQ(result.layouts[0].file, "classic.tab");
    EXPECT_EQ(result.layouts[1].file, "cube.tab");
    std::set<std::string> listed;
    for (const LayoutEntry& layout : result.layouts)
        EXPECT_TRUE(listed.insert(layout.file).second) << layout.file << " listed twice";
    std::set<std::string> onDisk;
    for (const auto& entry : std::filesystem::directory_iterator(VELDRIN_LAYOUT_DIR))
        if (entry.path().extension() == ".tab")
            onDisk.insert(entry.path().filename().string());
    EXPECT_EQ(listed, onDisk);
}

std::uint32_t dealTick = 0;

class ListedLayout : public testing::TestWithParam<LayoutEntry> {
  protected:
    void SetUp() override {
        setTickSource([]() { return dealTick; });
    }
    void TearDown() override {
        setTickSource(nullptr);
        viewWidth = 1280;
        viewHeight = 1024;
    }
    std::string path() const { return shippedLayout(GetParam().file.c_str()); }
};

TEST_P(ListedLayout, LoadsThroughTheGameReaderWith144Tiles) {
    Layout layout;
    ASSERT_EQ(readLayout(path().c_str(), layout), LayoutError::None);
    const auto board = loadBoard(path().c_str());
    EXPECT_EQ(presentCells(*board).size(), 144u);
    EXPECT_EQ(board->tilesLeft(), 144);
}

TEST_P(ListedLayout, DealsTheFullSetOfFaces) {
    for (std::uint32_t tick : {1u, 20031u, 4000000000u}) {
        dealTick = tick;
        const auto board = loadBoard(path().c_str());
        board->deal();
        std::map<std::int32_t, int> copies;
        for (std::int32_t face : presentFaces(*board))
            ++copies[face];
        ASSERT_EQ(copies.size(), static_cast<std::size_t>(faceKinds));
        for (const auto& [face, count] : copies)
            EXPECT_EQ(count, face >= 28 && face <= 35 ? 1 : 4) << "face " << face;
    }
}

bool insideWindow(const Pixel& pixel, int width, int height) {
    return pixel.x >= 0 && pixel.x < width && pixel.y >= 0 && pixel.y < height;
}

// A click at `click` selects `cell`, and the player sees the top of `cell`
// under the pointer there. Leaves nothing selected.
bool picksOnItsTop(Mahjong& board, const Cell& cell, const Pixel& click, int width, int height) {
    if (!insideWindow(click, width, height))
        return false;
    const Ray ray = GameView(width, height, click, gameCameraDistance).unproject(click);
    if (!seesTopOf(board, ray, cell))
        return false;
    const std::int32_t code =
        board.clickAt(static_cast<float>(click.x), static_cast<float>(click.y));
    const bool picked = code == clickSelected && board.selectedColumn == cell.column &&
                        board.selectedRow == cell.row && board.selectedLayer == cell.layer;
    if (board.selectedTile != nullptr)
        board.clickTile(board.selectedColumn, board.selectedRow, board.selectedLayer);
    return picked;
}

// Where the pointer must be for points of the tile's top to lie under it;
// then, should none of those do, every 8th pixel of the window.
bool pickable(Mahjong& board, const Cell& cell, int width, int height, bool& searched) {
    const Tile& tile = board.tiles[cell.layer][cell.row][cell.column];
    const Vec3 centre = topCentre(tile);
    for (double dx : {0.0, -0.6, 0.6})
        for (double dy : {0.0, -1.0, 1.0}) {
            const auto pointer =
                pointerOver({centre.x + dx, centre.y + dy, centre.z}, width, height,
                            gameCameraDistance, {width / 2.0, height / 2.0});
            if (pointer &&
                picksOnItsTop(board, cell, {std::round(pointer->x), std::round(pointer->y)}, width,
                              height))
                return true;
        }
    searched = true;
    for (int y = 0; y < height; y += 8)
        for (int x = 0; x < width; x += 8)
            if (picksOnItsTop(board, cell, {double(x), double(y)}, width, height))
                return true;
    return false;
}

// Tiles are taken off one at a time, faces aside, every free one in each
// round: freeing only ever empties cells, so if some order of play frees a
// tile, this one does too. Each tile is checked while it is free with all the
// tiles not yet taken still standing around it.
TEST_P(ListedLayout, EveryTileBecomesFreeAndIsPickedOnItsVisibleTop) {
    for (const auto& [width, height] : {std::pair{1280, 1024}, std::pair{1024, 768}}) {
        viewWidth = width;
        viewHeight = height;
        const auto board = loadBoard(path().c_str());
        int taken = 0;
        int searched = 0;
        std::vector<Cell> unpicked;
        for (std::vector<Cell> free = freeCells(*board); !free.empty(); free = freeCells(*board)) {
            for (const Cell& cell : free) {
                bool fullSearch = false;
                if (!pickable(*board, cell, width, height, fullSearch))
                    unpicked.push_back(cell);
                searched += fullSearch ? 1 : 0;
            }
            for (const Cell& cell : free)
                board->removeCell(cell.column, cell.row, cell.layer);
            taken += static_cast<int>(free.size());
        }
        EXPECT_EQ(taken, 144) << "tiles that never become free: " << 144 - taken;
        for (const Cell& cell : unpicked)
            ADD_FAILURE() << width << "x" << height << ": no pixel picks the free tile at layer "
                          << cell.layer << " row " << cell.row << " column " << cell.column;
        std::printf("%s at %dx%d: %d tiles freed, %d found only by the window search\n",
                    GetParam().file.c_str(), width, height, taken, searched);
    }
}

INSTANTIATE_TEST_SUITE_P(Board, ListedLayout, testing::ValuesIn(listedLayouts()),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
