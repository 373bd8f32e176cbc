#pragma once

#include "board/Solver.h"
#include "board/TileSet.h"

#include <cstdint>
#include <vector>

// The solver's view of a position: the present tiles numbered 0..n-1 in
// layer, row, column order, what each tile's freeness reads, and the orders of
// removal that every legal line must keep.

// One of the three cells a tile's freeness reads: the cell to its left, to its
// right, or directly above it.
struct BlockingCell {
    bool neverTaken = false;  // the grid's edge (column 0, column 14, layer 4)
    bool alwaysTaken = false; // a cover mark that no tile of the position reaches into
    std::uint8_t count = 0;
    std::uint8_t occupants[4] = {}; // the tiles anchored in or reaching into the cell
};

struct SolverTile {
    BoardCell cell;
    int group = 0; // dense index of the matching group (matchGroup of the face)
    BlockingCell left, right, above;
};

class SolverGraph {
  public:
    explicit SolverGraph(const SolverPosition& position);

    // More tiles than a TileSet holds; no layout comes near it.
    bool tooLarge = false;
    int tileCount = 0;
    int groupCount = 0;
    std::vector<SolverTile> tiles;
    std::vector<TileSet> groupTiles;          // the tiles of each group
    std::vector<std::vector<int>> dependents; // the tiles whose freeness reads tile i
    // before[i]: the tiles that every legal line removes strictly before tile i
    // (see orderOfRemoval in SolverGraph.cpp); after[i] the converse.
    std::vector<TileSet> before;
    std::vector<TileSet> after;
    // leftWay[t]: tiles that must all be gone before t can leave by an empty
    // left cell (see sideWays in SolverGraph.cpp); rightWay[t] likewise.
    std::vector<TileSet> leftWay;
    std::vector<TileSet> rightWay;
    // The tiles that may leave by either side; for the others the one side
    // they can use is part of before[].
    TileSet twoSided;
    // wayUsers[x]: the two-sided tiles with tile x on one of their ways.
    std::vector<TileSet> wayUsers;
    // Some tile can never become free (it must go before itself).
    bool neverFree = false;
    TileSet all;

    bool isFree(int tile, const TileSet& present) const;
    TileSet freeTiles(const TileSet& present) const;

  private:
    void findOccupants(const SolverPosition& position);
    void sideWays();
    void sideWay(int tile, bool left);
    void orderOfRemoval();

    enum class Way : std::uint8_t { Unknown, Working, Open, Impossible };
    std::vector<Way> leftState_;
    std::vector<Way> rightState_;
};
