#include "board/Solver.h"

#include "board/Layout.h"

SolverPosition SolverPosition::fromBoard(const Mahjong& board) {
    return fromTiles(board.tiles);
}

// Only the fields the rules read are kept; the selection and the world
// positions play no part in the search.
SolverPosition
SolverPosition::fromTiles(const Tile (&tiles)[boardLayers][boardRows][boardColumns]) {
    SolverPosition position;
    for (int layer = 0; layer < boardLayers; ++layer)
        for (int row = 0; row < boardRows; ++row)
            for (int column = 0; column < boardColumns; ++column) {
                const Tile& from = tiles[layer][row][column];
                Tile& to = position.cells[layer][row][column];
                to.present = from.present;
                to.face = from.face;
                to.shiftX = from.shiftX;
                to.shiftY = from.shiftY;
            }
    return position;
}

SolverPosition SolverPosition::fromLayout(const Layout& layout) {
    Tile tiles[boardLayers][boardRows][boardColumns];
    placeLayout(layout, tiles, 0, 0);
    return fromTiles(tiles);
}
