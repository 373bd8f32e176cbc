// The layout file together with the board built from it. A layout the reader
// accepts is loaded, dealt and played down to the end and back again, so the
// reader's promise (every tile has cells of its own, cover marks stay on the
// grid) is checked by the code that relies on it.
#include "MemoryFile.h"
#include "base/Clock.h"
#include "board/Layout.h"
#include "board/Mahjong.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

void require(bool holds) {
    if (!holds)
        std::abort();
}

// The one scratch file of this process, removed when the fuzzer exits.
char scratchPath[] = "/tmp/veldrin-layout-fuzz-XXXXXX";

void removeScratchFile() {
    unlink(scratchPath);
}

// The accepted bytes as a file, since the board reads its layout from a path.
std::string writeLayoutFile(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        int descriptor = mkstemp(scratchPath);
        require(descriptor >= 0);
        close(descriptor);
        std::atexit(removeScratchFile);
        return std::string(scratchPath);
    }();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    require(file != nullptr && std::fwrite(data, 1, size, file) == size);
    std::fclose(file);
    return path;
}

struct Cell {
    int column, row, layer;
};

// Any two free tiles whose faces match; false when the game would be stuck.
bool findPair(const Mahjong& board, Cell& first, Cell& second) {
    Cell freeCells[layoutTileCount];
    int count = 0;
    for (int layer = 0; layer < boardLayers; ++layer)
        for (int row = 0; row < boardRows; ++row)
            for (int column = 0; column < boardColumns; ++column)
                if (board.isFree(column, row, layer)) {
                    require(count < layoutTileCount);
                    freeCells[count++] = {column, row, layer};
                }
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            const Cell& a = freeCells[i];
            const Cell& b = freeCells[j];
            if (board.facesMatch(a.column, a.row, a.layer, b.column, b.row, b.layer)) {
                first = a;
                second = b;
                return true;
            }
        }
    return false;
}

void checkDealtFaces(const Mahjong& board) {
    int present = 0;
    for (const auto& layer : board.tiles)
        for (const auto& row : layer)
            for (const Tile& cell : row)
                if (cell.present) {
                    ++present;
                    const std::int32_t face = cell.face & 0xFF;
                    require(face >= 1 && face <= faceKinds);
                }
    require(present == board.tilesLeft());
}

// Plays matching pairs until none is left, then takes every move back.
void playDownAndBack(Mahjong& board) {
    Cell a, b;
    int removedPairs = 0;
    while (findPair(board, a, b)) {
        require(board.clickTile(a.column, a.row, a.layer) == clickSelected);
        require(board.clickTile(b.column, b.row, b.layer) == clickRemoved);
        ++removedPairs;
        require(board.tilesLeft() == layoutTileCount - 2 * removedPairs);
        (void)board.countOpenMoves();
    }
    // A click anywhere on the window goes through the pick without harm.
    for (float x = 0; x < 1280; x += 160)
        for (float y = 0; y < 1024; y += 128)
            (void)board.clickAt(x, y);
    while (board.removedCount > 0)
        board.restoreLastTile();
    board.deal(); // dealing again after the take-backs, as a re-deal does
    checkDealtFaces(board);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Dealing seeds the generator with the tick count: a fixed clock makes every
    // run of an input deal the same board.
    setTickSource([]() -> std::uint32_t { return 20031; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Layout layout;
    {
        MemoryFile file(data, size);
        if (readLayout(file.get(), layout) != LayoutError::None)
            return 0;
    }
    // Accepted: the board must load it (a refusal here ends the process, which
    // the fuzzer reports), and every rule the board relies on must hold.
    auto board =
        std::make_unique<Mahjong>(writeLayoutFile(data, size).c_str(), 14.0f, 12.0f, 35.0f);
    require(board->tilesLeft() == layoutTileCount);
    board->deal();
    checkDealtFaces(*board);
    playDownAndBack(*board);
    return 0;
}
