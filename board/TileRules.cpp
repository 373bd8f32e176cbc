/*
 * Applies the board's play rules. A tile is free when at least one side cell and the cell above it
 * are untaken. A click selects, cancels, moves the selection or removes a matching pair. Removal
 * records every cell it clears on a stack that restoreLastTile unwinds. A cell counts as taken
 * while its face is non-zero, which holds for present tiles and for cells kept as cover marks of a
 * neighbouring shifted tile. A tile shifted right or up also owns the cell beside or above it, so
 * removing it clears those cells too.
 */
#include "board/FaceKinds.h"
#include "board/Mahjong.h"

namespace {

bool inGrid(int column, int row, int layer) {
    return column >= 0 && column < boardColumns && row >= 0 && row < boardRows && layer >= 0 &&
           layer < boardLayers;
}

} // namespace

bool Mahjong::isFree(int column, int row, int layer) const {
    if (!inGrid(column, row, layer) || !tiles[layer][row][column].present)
        return false;
    const Tile(&cells)[boardColumns] = tiles[layer][row];
    // Faces, not present flags, are read, so a cover mark left in a removed cell still blocks;
    // column 0 and the last column have nothing beyond them.
    const bool leftTaken = column != 0 && cells[column - 1].face != 0;
    const bool rightTaken = column != boardColumns - 1 && cells[column + 1].face != 0;
    if (leftTaken && rightTaken)
        return false;
    return layer == boardLayers - 1 || tiles[layer + 1][row][column].face == 0;
}

bool Mahjong::facesMatch(int column1, int row1, int layer1, int column2, int row2,
                         int layer2) const {
    if (!inGrid(column1, row1, layer1) || !inGrid(column2, row2, layer2))
        return false;
    return matchGroup(tiles[layer1][row1][column1].face) ==
           matchGroup(tiles[layer2][row2][column2].face);
}

void Mahjong::selectCell(int column, int row, int layer) {
    selectedColumn = column;
    selectedRow = row;
    selectedLayer = layer;
    selectedTile = &tiles[layer][row][column];
    selectedTile->selected = true;
}

void Mahjong::clearSelection() {
    if (selectedTile != nullptr)
        selectedTile->selected = false;
    selectedTile = nullptr;
}

std::int32_t Mahjong::clickTile(int column, int row, int layer) {
    if (!isFree(column, row, layer))
        return clickNothing;
    if (selectedTile == nullptr) {
        selectCell(column, row, layer);
        return clickSelected;
    }
    if (column == selectedColumn && row == selectedRow && layer == selectedLayer) {
        clearSelection();
        return clickCancelled;
    }
    if (facesMatch(column, row, layer, selectedColumn, selectedRow, selectedLayer)) {
        selectedTile = nullptr;
        removeCell(selectedColumn, selectedRow, selectedLayer);
        removeCell(column, row, layer);
        tilesLeft_ -= 2;
        return clickRemoved;
    }
    // A free tile of a different group takes over the selection.
    clearSelection();
    selectCell(column, row, layer);
    return clickMoved;
}

void Mahjong::removeCell(int column, int row, int layer) {
    if (!inGrid(column, row, layer))
        return;
    Tile& cell = tiles[layer][row][column];
    // A checked layout never fills the stack (at most 4 cells for each of 144
    // tiles); should it be full, the cell is still taken off but cannot come back.
    if (removedCount < removedCapacity)
        removed[removedCount++] = RemovedCell{cell.present, cell.face, column, row, layer};
    if (selectedTile == &cell)
        selectedTile = nullptr;
    cell.selected = false;
    cell.present = false;
    // Gone before its covered cells are taken, so that a cell it shares with
    // another shifted tile keeps only that tile's cover marks.
    if (cell.shiftX == 1)
        removeCell(column + 1, row, layer);
    if (cell.shiftY == 1) {
        removeCell(column, row - 1, layer);
        if (cell.shiftX == 1)
            removeCell(column + 1, row - 1, layer);
    }
    // Computed after the covered cells are cleared: the cell keeps the marks of present shifted
    // neighbours that still reach into it, so it stays taken for isFree.
    cell.face = coverMarksAt(column, row, layer);
}

std::int32_t Mahjong::coverMarksAt(int column, int row, int layer) const {
    const auto& cells = tiles[layer];
    const auto marksOf = [](const Tile& tile) {
        return (tile.shiftX == 1 ? coverFromLeft : 0) | (tile.shiftY == 1 ? coverFromAbove : 0);
    };
    std::int32_t marks = 0;
    // The tile to the left reaches in by a right shift, the one in the row below by an up shift,
    // and the diagonal one below-left only when shifted both ways.
    if (column > 0 && cells[row][column - 1].present && cells[row][column - 1].shiftX == 1)
        marks |= marksOf(cells[row][column - 1]);
    if (row < boardRows - 1 && cells[row + 1][column].present && cells[row + 1][column].shiftY == 1)
        marks |= marksOf(cells[row + 1][column]);
    if (column > 0 && row < boardRows - 1) {
        const Tile& diagonal = cells[row + 1][column - 1];
        if (diagonal.present && diagonal.shiftX == 1 && diagonal.shiftY == 1)
            marks |= marksOf(diagonal);
    }
    return marks;
}

bool restoreLastTileOf(TileGrid& tiles, const RemovedCell* removed, std::int32_t& removedCount) {
    if (removedCount == 0)
        return false;
    // Pops entries until one restores a present tile. Because removeCell pushes a tile before the
    // cells it covered, a tile with shiftX 1 at column 3 is undone by restoring column 4 and then
    // column 3.
    while (removedCount > 0) {
        const RemovedCell& entry = removed[--removedCount];
        Tile& cell = tiles[entry.layer][entry.row][entry.column];
        cell.face = entry.face;
        cell.present = entry.present;
        if (entry.present)
            break;
    }
    return true;
}

void Mahjong::restoreLastTile() {
    clearSelection();
    if (restoreLastTileOf(tiles, removed, removedCount))
        ++tilesLeft_;
}
