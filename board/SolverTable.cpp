/*
 * Keeps positions proved lost in a power-of-two table, searched by up to eight linear probes from
 * a slot taken from the key's high half. Insert doubles the table, from 4096 slots up to 2^20,
 * once it is half full, rehashing the old entries. Past the largest size, a full neighbourhood
 * overwrites the home slot. The per-tile keys come from a fixed seed, so they are the same on
 * every run.
 */
#include "board/SolverTable.h"

#include <array>

namespace {

constexpr std::uint64_t splitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Evaluated at compile time: one fixed seed run through the mixer gives each tile index its own
// word.
constexpr std::array<std::uint64_t, maxSolverTiles> makeKeys() {
    std::array<std::uint64_t, maxSolverTiles> keys{};
    std::uint64_t state = 0x5EED0F7A11E5ULL;
    for (auto& key : keys)
        key = splitMix(state);
    return keys;
}

constexpr std::array<std::uint64_t, maxSolverTiles> keys = makeKeys();

constexpr std::size_t firstSize = 1 << 12;
constexpr std::size_t largestSize = 1 << 20; // 32 MB of entries at most
constexpr std::size_t probes = 8;

// Bit 0 of a stored key is always set, so the slot comes from the high half.
std::size_t homeSlot(std::uint64_t key) {
    return static_cast<std::size_t>(key >> 32);
}

} // namespace

std::uint64_t zobristKey(int tile) {
    return keys[static_cast<std::size_t>(tile)];
}

bool LostPositions::contains(const TileSet& present, std::uint64_t key) const {
    if (entries_.empty())
        return false;
    // Set here as in insert, so a looked-up key matches its stored form and can never equal the
    // empty mark 0.
    key |= 1;
    const std::size_t mask = entries_.size() - 1;
    for (std::size_t i = 0; i < probes; ++i) {
        const Entry& entry = entries_[(homeSlot(key) + i) & mask];
        // Nothing is ever erased and insert takes the first empty slot of the run, so an empty
        // slot means the key was never stored further on.
        if (entry.key == 0)
            return false;
        if (entry.key == key && entry.present == present)
            return true;
    }
    return false;
}

void LostPositions::insert(const TileSet& present, std::uint64_t key) {
    // For example, at 4096 slots the table doubles when used_ reaches 2048; at 2^20 it stops
    // growing and only replaces.
    if (entries_.empty() || (used_ * 2 >= entries_.size() && entries_.size() < largestSize))
        grow();
    key |= 1;
    const std::size_t mask = entries_.size() - 1;
    for (std::size_t i = 0; i < probes; ++i) {
        Entry& entry = entries_[(homeSlot(key) + i) & mask];
        if (entry.key == 0) {
            entry = {present, key};
            ++used_;
            return;
        }
    }
    // Full neighbourhood: the newest result replaces the one in its home slot.
    entries_[homeSlot(key) & mask] = {present, key};
}

void LostPositions::grow() {
    std::vector<Entry> old = std::move(entries_);
    entries_.assign(old.empty() ? firstSize : old.size() * 2, Entry{});
    used_ = 0;
    const std::size_t mask = entries_.size() - 1;
    for (const Entry& entry : old) {
        if (entry.key == 0)
            continue;
        for (std::size_t i = 0; i < probes; ++i) {
            Entry& slot = entries_[(homeSlot(entry.key) + i) & mask];
            if (slot.key == 0) {
                slot = entry;
                ++used_;
                break;
            }
        }
    }
}
