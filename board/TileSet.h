#pragma once

#include <bit>
#include <cstdint>

// A set of tiles by index 0..191: the solver's present, free and precedence
// sets. Three words are enough for every layout (144 tiles) with room to spare.
constexpr int maxSolverTiles = 192;

struct TileSet {
    std::uint64_t words[3] = {};

    // Counted in line: built for any x86-64, std::popcount becomes a library
    // call, which the solver's inner loops feel.
    static constexpr int bitCount(std::uint64_t x) {
        x -= (x >> 1) & 0x5555555555555555ULL;
        x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
    }

    void insert(int tile) { words[tile >> 6] |= std::uint64_t{1} << (tile & 63); }
    void erase(int tile) { words[tile >> 6] &= ~(std::uint64_t{1} << (tile & 63)); }
    bool contains(int tile) const { return (words[tile >> 6] >> (tile & 63) & 1) != 0; }
    bool empty() const { return (words[0] | words[1] | words[2]) == 0; }
    int size() const { return bitCount(words[0]) + bitCount(words[1]) + bitCount(words[2]); }
    bool intersects(const TileSet& other) const {
        return ((words[0] & other.words[0]) | (words[1] & other.words[1]) |
                (words[2] & other.words[2])) != 0;
    }
    // Every tile of this set is also in `other`.
    bool within(const TileSet& other) const {
        return ((words[0] & ~other.words[0]) | (words[1] & ~other.words[1]) |
                (words[2] & ~other.words[2])) == 0;
    }
    TileSet& operator|=(const TileSet& other) {
        for (int i = 0; i < 3; ++i)
            words[i] |= other.words[i];
        return *this;
    }
    TileSet& operator&=(const TileSet& other) {
        for (int i = 0; i < 3; ++i)
            words[i] &= other.words[i];
        return *this;
    }
    TileSet without(const TileSet& other) const {
        TileSet result;
        for (int i = 0; i < 3; ++i)
            result.words[i] = words[i] & ~other.words[i];
        return result;
    }
    friend TileSet operator&(TileSet a, const TileSet& b) { return a &= b; }
    friend TileSet operator|(TileSet a, const TileSet& b) { return a |= b; }
    friend bool operator==(const TileSet&, const TileSet&) = default;

    // Calls `visit(tile)` for every tile in ascending order.
    template <typename Visit> void forEach(Visit visit) const {
        for (int word = 0; word < 3; ++word)
            for (std::uint64_t bits = words[word]; bits != 0; bits &= bits - 1)
                visit(word * 64 + std::countr_zero(bits));
    }
    int first() const {
        for (int word = 0; word < 3; ++word)
            if (words[word] != 0)
                return word * 64 + std::countr_zero(words[word]);
        return -1;
    }
};
