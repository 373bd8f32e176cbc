#include "board/SolverGraph.h"

#include "board/FaceKinds.h"

#include <algorithm>

namespace {

bool inGrid(int column, int row, int layer) {
    return column >= 0 && column < boardColumns && row >= 0 && row < boardRows && layer >= 0 &&
           layer < boardLayers;
}

bool taken(const BlockingCell& cell, const TileSet& present) {
    if (cell.neverTaken)
        return false;
    if (cell.alwaysTaken)
        return true;
    for (int i = 0; i < cell.count; ++i)
        if (present.contains(cell.occupants[i]))
            return true;
    return false;
}

bool holds(const BlockingCell& cell, int tile) {
    return std::find(cell.occupants, cell.occupants + cell.count, tile) !=
           cell.occupants + cell.count;
}

} // namespace

SolverGraph::SolverGraph(const SolverPosition& position) {
    std::vector<std::int32_t> groupValues;
    for (int layer = 0; layer < boardLayers; ++layer)
        for (int row = 0; row < boardRows; ++row)
            for (int column = 0; column < boardColumns; ++column) {
                const Tile& cell = position.cells[layer][row][column];
                if (!cell.present)
                    continue;
                if (tileCount == maxSolverTiles) {
                    tooLarge = true;
                    return;
                }
                const std::int32_t value = matchGroup(cell.face);
                auto found = std::find(groupValues.begin(), groupValues.end(), value);
                if (found == groupValues.end())
                    found = groupValues.insert(groupValues.end(), value);
                SolverTile tile;
                tile.cell = {layer, row, column};
                tile.group = static_cast<int>(found - groupValues.begin());
                tiles.push_back(tile);
                all.insert(tileCount++);
            }
    groupCount = static_cast<int>(groupValues.size());
    groupTiles.assign(groupCount, TileSet{});
    for (int i = 0; i < tileCount; ++i)
        groupTiles[tiles[i].group].insert(i);
    findOccupants(position);
    orderOfRemoval();
}

// The board keeps a cell's `face` non-zero while a tile is anchored in it or a
// present shifted tile reaches into it (Mahjong::removeCell, coverMarksAt), and
// the free-tile rule reads nothing else. So a cell is taken exactly while one
// of its occupants is present; a cover mark that no present tile explains can
// never be cleared by a removal and stays taken for good.
void SolverGraph::findOccupants(const SolverPosition& position) {
    std::vector<std::uint8_t> occupants[boardLayers][boardRows][boardColumns];
    for (int i = 0; i < tileCount; ++i) {
        const BoardCell& at = tiles[i].cell;
        const Tile& cell = position.cells[at.layer][at.row][at.column];
        const auto occupy = [&](int column, int row) {
            if (inGrid(column, row, at.layer))
                occupants[at.layer][row][column].push_back(static_cast<std::uint8_t>(i));
        };
        occupy(at.column, at.row);
        if (cell.shiftX == 1)
            occupy(at.column + 1, at.row);
        if (cell.shiftY == 1) {
            occupy(at.column, at.row - 1);
            if (cell.shiftX == 1)
                occupy(at.column + 1, at.row - 1);
        }
    }
    const auto blocking = [&](int column, int row, int layer) {
        BlockingCell result;
        const auto& list = occupants[layer][row][column];
        if (list.empty()) {
            result.alwaysTaken = position.cells[layer][row][column].face != 0;
            return result;
        }
        // Four occupants at most in a layout the reader accepts; more would
        // mean tiles sharing a cell, and any one present keeps it taken.
        result.count = static_cast<std::uint8_t>(std::min<std::size_t>(list.size(), 4));
        std::copy(list.begin(), list.begin() + result.count, result.occupants);
        if (list.size() > 4)
            result.alwaysTaken = true;
        return result;
    };
    dependents.assign(tileCount, {});
    for (int i = 0; i < tileCount; ++i) {
        SolverTile& tile = tiles[i];
        const BoardCell at = tile.cell;
        if (at.column == 0)
            tile.left.neverTaken = true;
        else
            tile.left = blocking(at.column - 1, at.row, at.layer);
        if (at.column == boardColumns - 1)
            tile.right.neverTaken = true;
        else
            tile.right = blocking(at.column + 1, at.row, at.layer);
        if (at.layer == boardLayers - 1)
            tile.above.neverTaken = true;
        else
            tile.above = blocking(at.column, at.row, at.layer + 1);
        for (const BlockingCell* side : {&tile.left, &tile.right, &tile.above})
            for (int k = 0; k < side->count; ++k) {
                auto& list = dependents[side->occupants[k]];
                if (std::find(list.begin(), list.end(), i) == list.end())
                    list.push_back(i);
            }
    }
}

// orderOfRemoval: tile p goes strictly before tile t in every legal line when
//  - p stands in (or reaches into) the cell above t: t is not free while p is
//    present, and p cannot leave in the same move as t, since both must be
//    free and present then;
//  - one side of t is taken for as long as t stands (by a cover mark no tile
//    explains, or by t itself: a tile shifted right reaches into its right
//    cell) and p stands in the cell of the other side.
// The relation is transitive, and it stays true among the present tiles of
// any later position: if p must go before q and q before t, and q has gone,
// then p went before it. A tile that must go before itself can never be
// removed.
void SolverGraph::orderOfRemoval() {
    before.assign(tileCount, TileSet{});
    sandwiches.assign(tileCount, {});
    for (int t = 0; t < tileCount; ++t) {
        const SolverTile& tile = tiles[t];
        const auto addAll = [&](const BlockingCell& cell) {
            for (int k = 0; k < cell.count; ++k)
                before[t].insert(cell.occupants[k]);
        };
        if (tile.above.alwaysTaken)
            neverFree = true;
        addAll(tile.above);
        if (!tile.left.neverTaken && !tile.right.neverTaken) {
            const bool leftForGood = tile.left.alwaysTaken || holds(tile.left, t);
            const bool rightForGood = tile.right.alwaysTaken || holds(tile.right, t);
            if (leftForGood && rightForGood)
                neverFree = true;
            else if (leftForGood)
                addAll(tile.right);
            else if (rightForGood)
                addAll(tile.left);
            else if (tile.left.count == 1 && tile.right.count == 1)
                sandwiches[tile.left.occupants[0]].push_back({tile.right.occupants[0], t});
        }
    }
    // Transitive closure, one tile at a time (Warshall).
    for (int k = 0; k < tileCount; ++k)
        for (int t = 0; t < tileCount; ++t)
            if (before[t].contains(k))
                before[t] |= before[k];
    after.assign(tileCount, TileSet{});
    for (int t = 0; t < tileCount; ++t) {
        if (before[t].contains(t))
            neverFree = true;
        before[t].forEach([&](int p) { after[p].insert(t); });
    }
}

bool SolverGraph::isFree(int tile, const TileSet& present) const {
    if (!present.contains(tile))
        return false;
    const SolverTile& t = tiles[tile];
    if (taken(t.left, present) && taken(t.right, present))
        return false;
    return !taken(t.above, present);
}

TileSet SolverGraph::freeTiles(const TileSet& present) const {
    TileSet result;
    present.forEach([&](int tile) {
        if (isFree(tile, present))
            result.insert(tile);
    });
    return result;
}
