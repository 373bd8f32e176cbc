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

// sideWays: what leaving by one side costs. Tile t leaves by its left side
// when its left cell is empty: every occupant O of that cell has gone first.
// If t itself stands in the far cell of O (the cell on O's side facing t), or
// O reaches into that cell itself, O was blocked on that side while t stood,
// so O left by its own far side, and everything its way needs went before it
// too. A way is impossible when a cell on it is taken for good; a tile is
// never blocked sideways in column 0 or 14, where the way ends.
void SolverGraph::sideWay(int t, bool left) {
    std::vector<Way>& state = left ? leftState_ : rightState_;
    TileSet& way = left ? leftWay[t] : rightWay[t];
    state[t] = Way::Working;
    const BlockingCell& side = left ? tiles[t].left : tiles[t].right;
    if (side.neverTaken) {
        state[t] = Way::Open;
        return;
    }
    if (side.alwaysTaken || holds(side, t)) {
        state[t] = Way::Impossible;
        return;
    }
    for (int k = 0; k < side.count; ++k) {
        const int occupant = side.occupants[k];
        way.insert(occupant);
        const BlockingCell& facing = left ? tiles[occupant].right : tiles[occupant].left;
        if (!holds(facing, t) && !holds(facing, occupant))
            continue; // it may leave by either of its sides
        if (state[occupant] == Way::Unknown)
            sideWay(occupant, left);
        // A way still being worked out means a ring of tiles no checked
        // layout holds; leaving it out only makes the way cheaper, never wrong.
        if (state[occupant] == Way::Impossible) {
            state[t] = Way::Impossible;
            return;
        }
        way |= left ? leftWay[occupant] : rightWay[occupant];
    }
    state[t] = Way::Open;
}

void SolverGraph::sideWays() {
    leftWay.assign(tileCount, TileSet{});
    rightWay.assign(tileCount, TileSet{});
    leftState_.assign(tileCount, Way::Unknown);
    rightState_.assign(tileCount, Way::Unknown);
    for (int t = 0; t < tileCount; ++t) {
        if (leftState_[t] == Way::Unknown)
            sideWay(t, true);
        if (rightState_[t] == Way::Unknown)
            sideWay(t, false);
    }
}

// orderOfRemoval: tile p goes strictly before tile t in every legal line when
//  - p stands in (or reaches into) the cell above t: t is not free while p is
//    present, and p cannot leave in the same move as t, since both must be
//    free and present then;
//  - one way of t is impossible and p lies on the other (sideWays).
// The relation is transitive, and it stays true among the present tiles of
// any later position: if p must go before q and q before t, and q has gone,
// then p went before it. A tile that must go before itself, or whose two
// ways are both impossible, can never be removed.
void SolverGraph::orderOfRemoval() {
    sideWays();
    before.assign(tileCount, TileSet{});
    for (int t = 0; t < tileCount; ++t) {
        const SolverTile& tile = tiles[t];
        if (tile.above.alwaysTaken)
            neverFree = true;
        for (int k = 0; k < tile.above.count; ++k)
            before[t].insert(tile.above.occupants[k]);
        const bool sidewaysFree = tile.left.neverTaken || tile.right.neverTaken;
        if (sidewaysFree)
            continue;
        const bool leftImpossible = leftState_[t] == Way::Impossible;
        const bool rightImpossible = rightState_[t] == Way::Impossible;
        if (leftImpossible && rightImpossible)
            neverFree = true;
        else if (leftImpossible)
            before[t] |= rightWay[t];
        else if (rightImpossible)
            before[t] |= leftWay[t];
        else
            twoSided.insert(t);
    }
    wayUsers.assign(tileCount, TileSet{});
    twoSided.forEach(
        [&](int t) { (leftWay[t] | rightWay[t]).forEach([&](int x) { wayUsers[x].insert(t); }); });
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
