#include "board/Solver.h"

#include "board/BudgetClock.h"
#include "board/SolverGraph.h"
#include "board/SolverTable.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

// A group has two tiles at least (an odd group is lost at the root), so a
// position of maxSolverTiles tiles has at most half as many groups.
constexpr int maxGroups = maxSolverTiles / 2;
constexpr std::uint8_t allPairings = 0b111;

// Exactly one pairing left (std::has_single_bit would be a library call here).
constexpr bool onePairing(std::uint8_t viable) {
    return viable == 0b001 || viable == 0b010 || viable == 0b100;
}

// The four tiles of a group in ascending order; pairing k (0..2) pairs
// tiles[0] with tiles[k + 1] and the other two with each other.
struct FourTiles {
    int tiles[4];
    explicit FourTiles(const TileSet& group) {
        int count = 0;
        group.forEach([&](int tile) { tiles[count++] = tile; });
    }
    // Pairing k as {a, b, c, d}: the pairs (a, b) and (c, d).
    std::array<int, 4> pairs(int k) const {
        static constexpr int order[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
        const int* at = order[k];
        return {tiles[at[0]], tiles[at[1]], tiles[at[2]], tiles[at[3]]};
    }
    // The partner of `tile` in the only pairing of `viable` (-1: not one left).
    int partner(std::uint8_t viable, int tile) const {
        if (!onePairing(viable) || viable > 0b100)
            return -1;
        const std::array<int, 4> paired = pairs(std::countr_zero(viable));
        for (int i = 0; i < 4; ++i)
            if (paired[i] == tile)
                return paired[i ^ 1];
        return -1;
    }
    // The pairing that pairs tiles[i] with tiles[j].
    static int pairingOf(int i, int j) { return i == 0 ? j - 1 : 5 - i - j; }
};

// The state of one search node. `paired` holds the tiles whose partner is
// fixed: the groups with exactly two tiles left, which can only leave
// together, and the groups of four with one viable pairing left.
// `pairings[g]`, while group g has four tiles present, holds the ways of
// pairing them (bits, see FourTiles) not yet proved to be dead ends; a dead
// pairing stays dead in every later position (see refreshPairings).
struct Node {
    TileSet present;
    TileSet free;
    TileSet paired;
    std::uint64_t key = 0;
    std::uint8_t pairings[maxGroups];
};

struct Move {
    int first;
    int second;
    int score;
};

enum class Outcome { Won, Lost, Stopped };

// The restarts of the search (see Search::run): the first run's node limit,
// a quarter larger for each further run, and the number of limited runs
// before the last, unlimited one. Many short runs find the winning lines of
// hard deals sooner than few long ones (measured on 150 deals of each
// layout at 300 ms: 42 left unknown against 49 with 256 nodes doubled 12
// times); the table keeps every finished proof, so the short runs waste
// little. The limits never overflow: 32 * 1.25^100 is about 2^37.
constexpr std::uint64_t firstRunNodes = 32;
constexpr int maxRestarts = 100;
// A move's promise counts four times; the later runs add a random 0..127, so
// that their order is mostly a new random one, with the promise as a lean
// (on 250 deals of each layout at 300 ms: 62 unknown against 75 with 0..63).
constexpr int promiseWeight = 4;
constexpr std::uint64_t noiseRange = 128;

class Search {
  public:
    Search(const SolverGraph& graph, const SolveBudget& budget)
        : graph_(graph), budget_(budget), clock_(budget.processorTime) {}

    Outcome run();
    std::uint64_t nodes() const { return nodes_; }
    const std::vector<std::pair<int, int>>& line() const { return line_; }

  private:
    Outcome visit(Node node);
    bool outOfBudget();
    int moveScore(const Node& node, int first, int second) const;
    std::uint64_t nextNoise() {
        noiseState_ ^= noiseState_ << 13;
        noiseState_ ^= noiseState_ >> 7;
        noiseState_ ^= noiseState_ << 17;
        return noiseState_;
    }
    void removeTile(Node& node, int tile) const;
    void removeFullGroups(Node& node);
    // The pairing of a group of four being tried: the pairs (pairs[0],
    // pairs[1]) and (pairs[2], pairs[3]) of the tiles `tiles`.
    struct Pairing {
        TileSet tiles;
        int pairs[4] = {-1, -1, -1, -1};
    };
    int fixedPartnerOf(const Node& node, const Pairing& pairing, int tile) const;
    bool pairIsDeadlocked(const Node& node, const Pairing& pairing, int first, int second) const;
    bool refreshPairings(Node& node) const;
    bool pairingAllowsMove(const Node& node, int first, int second) const;
    Move forcedMove(const Node& node) const;

    const SolverGraph& graph_;
    const SolveBudget& budget_;
    BudgetClock clock_;
    std::uint64_t nodes_ = 0;
    bool stopped_ = false;
    std::uint64_t runLimit_ = UINT64_MAX;
    bool noisy_ = false;
    std::uint64_t noiseState_ = 0x243F6A8885A308D3ULL; // xorshift64, fixed: runs repeat exactly
    LostPositions lost_;
    std::vector<std::pair<int, int>> line_;
    std::vector<Move> moves_; // a stack: each node's moves above its parent's
};

bool Search::outOfBudget() {
    if (stopped_ || nodes_ >= runLimit_)
        return true;
    if (nodes_ >= budget_.maxNodes)
        stopped_ = true;
    else if ((nodes_ & 255) == 0) {
        if (budget_.cancel != nullptr && budget_.cancel->load(std::memory_order_relaxed))
            stopped_ = true;
        if (clock_.elapsed() >= budget_.maxMilliseconds)
            stopped_ = true;
    }
    return stopped_;
}

// Removing a tile only ever empties cells, so a tile that is free stays free;
// only the tiles whose freeness reads the removed tile need a new look.
void Search::removeTile(Node& node, int tile) const {
    node.present.erase(tile);
    node.free.erase(tile);
    node.paired.erase(tile);
    node.key ^= zobristKey(tile);
    for (int dependent : graph_.dependents[tile])
        if (node.present.contains(dependent) && !node.free.contains(dependent) &&
            graph_.isFree(dependent, node.present))
            node.free.insert(dependent);
}

// Reduction: when every tile left of a group is free, taking them all at once
// (in any pairing) is safe. Take any winning line from here: its pairs of
// this group pair only these tiles with each other. Remove this group's tiles
// first, then play the line's other pairs in their order. Each of those pairs
// then meets a position with a subset of the tiles the original line had at
// that point, and a subset never makes a tile less free (removals only empty
// cells), so every move stays legal and the board is cleared.
void Search::removeFullGroups(Node& node) {
    bool removedAny = true;
    while (removedAny) {
        removedAny = false;
        for (int group = 0; group < graph_.groupCount; ++group) {
            const TileSet left = graph_.groupTiles[group] & node.present;
            if (left.empty() || !left.within(node.free))
                continue;
            int waiting = -1;
            left.forEach([&](int tile) {
                if (waiting < 0) {
                    waiting = tile;
                    return;
                }
                line_.push_back({waiting, tile});
                waiting = -1;
            });
            left.forEach([&](int tile) { removeTile(node, tile); });
            removedAny = true;
        }
    }
}

// The partner of a tile whose partner is fixed: in the pairing being tried,
// the other of the last two tiles of its group, or its partner in the one
// viable pairing of its group of four. -1 when it has none of these.
int Search::fixedPartnerOf(const Node& node, const Pairing& pairing, int tile) const {
    for (int i = 0; i < 4; ++i)
        if (pairing.pairs[i] == tile)
            return pairing.pairs[i ^ 1];
    const int group = graph_.tiles[tile].group;
    const TileSet left = graph_.groupTiles[group] & node.present;
    TileSet others = left;
    others.erase(tile);
    const int next = others.first();
    others.erase(next);
    if (others.empty())
        return next; // the last two of the group
    others.erase(others.first());
    if (!others.empty() || !left.contains(tile))
        return -1; // not a group of four
    return FourTiles(left).partner(node.pairings[group], tile);
}

// Dead end: the two tiles left of a group must leave in one move, at some
// time T. Collect the tiles that every legal line removes strictly after T:
//  - the tiles that must go after either of the two (after[]);
//  - the partner of such a tile, when its group has two tiles left: they
//    leave together;
//  - a tile above which such a tile stands (in after[] already);
//  - a tile whose left way and right way (SolverGraph::sideWays) each hold a
//    tile that leaves at T or later: whichever side it leaves by, that tile
//    must have gone first.
// If one of the two tiles is collected, it would have to leave after itself:
// no legal line makes the move, and the position is lost. `paired` holds the
// tiles whose partner is fixed, the two given among them.
bool Search::pairIsDeadlocked(const Node& node, const Pairing& pairing, int first,
                              int second) const {
    TileSet later = (graph_.after[first] | graph_.after[second]) & node.present;
    TileSet atOrLater = later;
    atOrLater.insert(first);
    atOrLater.insert(second);
    TileSet scanned;    // tiles of later whose groups have been looked at
    TileSet seen;       // tiles of atOrLater whose way users are among the candidates
    TileSet candidates; // two-sided tiles with a tile of atOrLater on one of their ways
    for (;;) {
        if (later.contains(first) || later.contains(second))
            return true;
        bool grew = false;
        // A tile of a fixed pair leaves with its partner.
        const TileSet newlyLater = later.without(scanned);
        scanned = later;
        (newlyLater & (node.paired | pairing.tiles)).forEach([&](int tile) {
            const int partner = fixedPartnerOf(node, pairing, tile);
            if (partner < 0 || later.contains(partner))
                return;
            later.insert(partner);
            later |= graph_.after[partner] & node.present;
            grew = true;
        });
        atOrLater |= later;
        atOrLater.without(seen).forEach([&](int tile) { candidates |= graph_.wayUsers[tile]; });
        seen = atOrLater;
        // The pair itself too: a tile of it whose ways both hold a tile that
        // leaves with it or later cannot leave at T.
        (candidates & node.present).without(later).forEach([&](int tile) {
            if (graph_.leftWay[tile].intersects(atOrLater) &&
                graph_.rightWay[tile].intersects(atOrLater)) {
                later.insert(tile);
                later |= graph_.after[tile] & node.present;
                atOrLater |= later;
                grew = true;
            }
        });
        if (!grew)
            return false;
    }
}

// Drops every pairing of a group of four left in which one of the pairs is a
// dead end (pairIsDeadlocked), and fixes the partners of a group with one
// pairing left; a fixed pairing narrows the others', so it repeats until
// nothing changes. False when a group has no pairing left: the position is
// lost, since every winning line pairs each group in some way.
// A pairing found dead stays dead in every later position (the node passes
// the bits on): a line from a later position, after the moves that led
// there, is a line from this one, and the group of four, still untouched, is
// paired the same way in both.
bool Search::refreshPairings(Node& node) const {
    for (bool fixedAny = true; fixedAny;) {
        fixedAny = false;
        for (int group = 0; group < graph_.groupCount; ++group) {
            const TileSet left = graph_.groupTiles[group] & node.present;
            if (left.size() != 4)
                continue;
            const FourTiles four(left);
            std::uint8_t& viable = node.pairings[group];
            for (int k = 0; k < 3; ++k) {
                if ((viable >> k & 1) == 0)
                    continue;
                const std::array<int, 4> pairs = four.pairs(k);
                const Pairing pairing{left, {pairs[0], pairs[1], pairs[2], pairs[3]}};
                if (pairIsDeadlocked(node, pairing, pairs[0], pairs[1]) ||
                    pairIsDeadlocked(node, pairing, pairs[2], pairs[3]))
                    viable = static_cast<std::uint8_t>(viable & ~(1u << k));
            }
            if (viable == 0)
                return false;
            if (onePairing(viable) && !left.within(node.paired)) {
                node.paired |= left;
                fixedAny = true;
            }
        }
    }
    return true;
}

// Reduction: a pair of free tiles that every winning line removes together
// (the groups of four with one viable pairing left) may be removed at once,
// as the only move: take any winning line and play that pair first, then the
// line's other pairs in their order. Each of them meets a subset of the tiles
// it met in the line, and a subset never makes a tile less free, so the line
// stays legal. A move with first < 0 when there is no such pair.
Move Search::forcedMove(const Node& node) const {
    for (int group = 0; group < graph_.groupCount; ++group) {
        if (!onePairing(node.pairings[group]))
            continue;
        const TileSet left = graph_.groupTiles[group] & node.present;
        if (left.size() != 4)
            continue;
        const std::array<int, 4> pairs =
            FourTiles(left).pairs(std::countr_zero(node.pairings[group]));
        for (int i = 0; i < 4; i += 2)
            if (node.free.contains(pairs[i]) && node.free.contains(pairs[i + 1]))
                return {std::min(pairs[i], pairs[i + 1]), std::max(pairs[i], pairs[i + 1]), 0};
    }
    return {-1, -1, 0};
}

bool Search::pairingAllowsMove(const Node& node, int first, int second) const {
    const int group = graph_.tiles[first].group;
    if (node.pairings[group] == allPairings)
        return true;
    const TileSet left = graph_.groupTiles[group] & node.present;
    if (left.size() != 4)
        return true;
    const FourTiles four(left);
    int i = 0, j = 0;
    for (int n = 0; n < 4; ++n) {
        if (four.tiles[n] == first)
            i = n;
        if (four.tiles[n] == second)
            j = n;
    }
    return (node.pairings[group] >> FourTiles::pairingOf(std::min(i, j), std::max(i, j)) & 1) != 0;
}

// A move's promise: the tiles that must wait for its two tiles (they should
// go early).
int Search::moveScore(const Node& node, int first, int second) const {
    return (graph_.after[first] & node.present).size() +
           (graph_.after[second] & node.present).size();
}

Outcome Search::visit(Node node) {
    if (outOfBudget())
        return Outcome::Stopped;
    ++nodes_;
    const std::size_t lineMark = line_.size();
    removeFullGroups(node);
    if (node.present.empty())
        return Outcome::Won;
    if (lost_.contains(node.present, node.key)) {
        line_.resize(lineMark);
        return Outcome::Lost;
    }
    const std::size_t movesMark = moves_.size();
    const Move forced = forcedMove(node);
    if (forced.first >= 0)
        moves_.push_back(forced);
    for (int group = 0; forced.first < 0 && group < graph_.groupCount; ++group) {
        const TileSet freeOfGroup = graph_.groupTiles[group] & node.free;
        freeOfGroup.forEach([&](int first) {
            freeOfGroup.forEach([&](int second) {
                if (second <= first)
                    return;
                if (!pairingAllowsMove(node, first, second))
                    return;
                // Tiles that must wait for many others go first.
                int score = moveScore(node, first, second) * promiseWeight;
                if (noisy_)
                    score += static_cast<int>(nextNoise() % noiseRange);
                moves_.push_back({first, second, score});
            });
        });
    }
    std::stable_sort(moves_.begin() + static_cast<std::ptrdiff_t>(movesMark), moves_.end(),
                     [](const Move& a, const Move& b) { return a.score > b.score; });
    const std::uint64_t nodesBefore = nodes_;
    bool refreshed = false;
    for (std::size_t i = movesMark; i < moves_.size(); ++i) {
        const Move move = moves_[i];
        if (!refreshed && nodes_ - nodesBefore >= budget_.recheckAfterNodes) {
            // A large subtree: worth a fresh look at the pairings, which the
            // moves tried so far may have narrowed.
            refreshed = true;
            if (!refreshPairings(node))
                break;
        }
        if (refreshed && !pairingAllowsMove(node, move.first, move.second))
            continue;
        Node child = node;
        removeTile(child, move.first);
        removeTile(child, move.second);
        const int group = graph_.tiles[move.first].group;
        const TileSet rest = graph_.groupTiles[group] & child.present;
        if (rest.size() == 4) {
            child.pairings[group] = allPairings; // a group of six or more brought down to four
        }
        if (rest.size() == 2) {
            child.paired |= rest;
            const int a = rest.first();
            TileSet other = rest;
            other.erase(a);
            if (pairIsDeadlocked(child, Pairing{}, a, other.first()))
                continue;
        }
        line_.push_back({move.first, move.second});
        const Outcome outcome = visit(child);
        if (outcome != Outcome::Lost) {
            moves_.resize(movesMark);
            return outcome;
        }
        line_.pop_back();
    }
    moves_.resize(movesMark);
    lost_.insert(node.present, node.key);
    line_.resize(lineMark);
    return Outcome::Lost;
}

// The checks that need the whole position once; later positions only add
// pairs, which visit() checks as they appear.
Outcome Search::run() {
    if (graph_.neverFree)
        return Outcome::Lost;
    if (graph_.groupCount > maxGroups)
        return Outcome::Lost; // some group has a single tile
    Node root;
    std::fill(std::begin(root.pairings), std::end(root.pairings), allPairings);
    root.present = graph_.all;
    root.free = graph_.freeTiles(graph_.all);
    for (int group = 0; group < graph_.groupCount; ++group) {
        const TileSet& tiles = graph_.groupTiles[group];
        if (tiles.size() % 2 != 0)
            return Outcome::Lost;
        if (tiles.size() == 2)
            root.paired |= tiles;
    }
    for (int tile = 0; tile < graph_.tileCount; ++tile) {
        TileSet partners = graph_.groupTiles[graph_.tiles[tile].group];
        partners.erase(tile);
        // Every partner must leave before this tile or after it:
        // it can never leave together with one.
        if (partners.within(graph_.before[tile] | graph_.after[tile]))
            return Outcome::Lost;
    }
    for (int group = 0; group < graph_.groupCount; ++group) {
        const TileSet& tiles = graph_.groupTiles[group];
        if (tiles.size() != 2)
            continue;
        TileSet other = tiles;
        const int a = tiles.first();
        other.erase(a);
        if (pairIsDeadlocked(root, Pairing{}, a, other.first()))
            return Outcome::Lost;
    }
    if (!refreshPairings(root))
        return Outcome::Lost;
    // Restarts: each run stops after a growing number of nodes and starts
    // again from the root with the moves of equal promise in a new random
    // order. Positions proved lost stay in the table, so a later run never
    // repeats a finished proof, and the last run is a plain full search.
    std::uint64_t limit = firstRunNodes;
    for (int run = 0;; ++run) {
        runLimit_ = run >= maxRestarts ? UINT64_MAX : nodes_ + limit;
        noisy_ = run > 0;
        const Outcome outcome = visit(root);
        if (outcome != Outcome::Stopped || stopped_)
            return outcome;
        line_.clear();
        moves_.clear();
        limit += limit / 4; // the first, 32, grows without rounding away
    }
}

BoardCell cellOf(const SolverGraph& graph, int tile) {
    return graph.tiles[tile].cell;
}

} // namespace

SolveResult solvePosition(const SolverPosition& position, const SolveBudget& budget) {
    const BudgetClock clock(budget.processorTime);
    SolveResult result;
    const SolverGraph graph(position);
    if (!graph.tooLarge) {
        Search search(graph, budget);
        const Outcome outcome = search.run();
        result.nodes = search.nodes();
        if (outcome == Outcome::Won) {
            result.verdict = SolveVerdict::Winnable;
            for (const auto& [first, second] : search.line())
                result.winningLine.push_back({cellOf(graph, first), cellOf(graph, second)});
        } else if (outcome == Outcome::Lost) {
            result.verdict = SolveVerdict::Lost;
        }
    }
    result.milliseconds = clock.elapsed();
    return result;
}

std::vector<TilePair> freePairs(const SolverPosition& position) {
    std::vector<TilePair> pairs;
    const SolverGraph graph(position);
    if (graph.tooLarge)
        return pairs;
    const TileSet free = graph.freeTiles(graph.all);
    free.forEach([&](int first) {
        free.forEach([&](int second) {
            if (second > first && graph.tiles[first].group == graph.tiles[second].group)
                pairs.push_back({cellOf(graph, first), cellOf(graph, second)});
        });
    });
    return pairs;
}
