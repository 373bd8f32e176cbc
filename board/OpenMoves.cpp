#include "board/FaceKinds.h"
#include "board/Mahjong.h"

#include <algorithm>

namespace {

constexpr int gridCells = boardLayers * boardRows * boardColumns;

} // namespace

// Every tile that the free-tile rule frees is counted, wherever it stands in
// its row: a row with a gap has free tiles beside the gap, not only at its
// ends, and a count of the ends alone read 0 while such tiles matched.
std::int32_t Mahjong::countOpenMoves() const {
    std::int32_t groups[gridCells];
    int count = 0;
    for (int layer = 0; layer < boardLayers; ++layer)
        for (int row = 0; row < boardRows; ++row)
            for (int column = 0; column < boardColumns; ++column)
                if (isFree(column, row, layer))
                    groups[count++] = matchGroup(tiles[layer][row][column].face);
    std::sort(groups, groups + count);
    const int distinct = static_cast<int>(std::unique(groups, groups + count) - groups);
    return count - distinct;
}
