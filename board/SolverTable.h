#pragma once

#include "board/TileSet.h"

#include <cstdint>
#include <vector>

// The Zobrist key of a tile: a fixed pseudo-random word; a position's key is
// the exclusive or of the keys of the tiles it has lost.
std::uint64_t zobristKey(int tile);

// The transposition table: positions already proved lost, by the set of their
// present tiles. The whole set is kept, so two positions with the same key are
// never confused. It grows up to a fixed size and then replaces old entries.
class LostPositions {
  public:
    bool contains(const TileSet& present, std::uint64_t key) const;
    void insert(const TileSet& present, std::uint64_t key);

  private:
    struct Entry {
        TileSet present;
        std::uint64_t key = 0; // 0: empty slot (stored keys always have bit 0 set)
    };
    void grow();

    std::vector<Entry> entries_;
    std::size_t used_ = 0;
};
