/*
 * Deals fresh faces onto the board, then lists every present tile on standard error, but only when
 * VELDRIN_DEAL_REPORT is set.
 */
#include "app/DealReport.h"

#include "base/Environment.h"
#include "board/Mahjong.h"

#include <cstdio>

void dealAndReport(Mahjong& board) {
    board.deal();
    reportDeal(board);
}

void reportDeal(const Mahjong& board) {
    if (!environmentFlag("VELDRIN_DEAL_REPORT"))
        return;
    std::fputs("deal:", stderr);
    for (int layer = 0; layer < boardLayers; ++layer)
        for (int row = 0; row < boardRows; ++row)
            for (int column = 0; column < boardColumns; ++column) {
                const Tile& cell = board.tiles[layer][row][column];
                if (cell.present)
                    std::fprintf(stderr, " %d,%d,%d,%d", layer, row, column, cell.face);
            }
    std::fputc('\n', stderr);
    // Flushed at once so that a reader of the stream gets the whole line whatever buffering
    // standard error has.
    std::fflush(stderr);
}
