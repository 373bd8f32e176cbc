#include "board/Solver.h"

#include "board/BudgetClock.h"
#include "board/SolverGraph.h"
#include "board/SolverTable.h"

#include <algorithm>

namespace {

// The state of one search node. `paired` holds the tiles of the groups with
// exactly two tiles left: those two can only leave together.
struct Node {
    TileSet present;
    TileSet free;
    TileSet paired;
    std::uint64_t key = 0;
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
        : graph_(graph), budget_(budget), clock_(budget.processorTime),
          forcedPartner_(static_cast<std::size_t>(graph.tileCount), -1) {}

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
    // Partners fixed beyond the groups with two tiles left: the pairs (tiles[0],
    // tiles[1]) and (tiles[2], tiles[3]) of a group of four being tried.
    struct Pairing {
        TileSet tiles;
        int pairs[4] = {-1, -1, -1, -1};
        int partnerOf(int tile, const Search& search, const Node& node) const {
            for (int i = 0; i < 4; ++i)
                if (pairs[i] == tile)
                    return pairs[i ^ 1];
            return search.partnerOf(node, tile);
        }
    };
    bool pairIsDeadlocked(const Node& node, const Pairing& pairing, int first, int second) const;
    int viablePairings(const Node& node, const TileSet& group, int (&viable)[4]) const;
    bool fixForcedPairings(Node& root);
    int partnerOf(const Node& node, int tile) const;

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
    // The partner every winning line gives a tile of a group of four, where
    // the root's analysis has fixed it (-1: not fixed).
    std::vector<int> forcedPartner_;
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

int Search::partnerOf(const Node& node, int tile) const {
    if (forcedPartner_[tile] >= 0)
        return forcedPartner_[tile];
    TileSet group = graph_.groupTiles[graph_.tiles[tile].group] & node.present;
    group.erase(tile);
    return group.first();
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
    TileSet partnered;  // tiles whose partner is already collected
    TileSet seen;       // tiles of atOrLater whose way users are among the candidates
    TileSet candidates; // two-sided tiles with a tile of atOrLater on one of their ways
    for (;;) {
        if (later.contains(first) || later.contains(second))
            return true;
        bool grew = false;
        (later & (node.paired | pairing.tiles)).without(partnered).forEach([&](int tile) {
            if (partnered.contains(tile))
                return;
            const int partner = pairing.partnerOf(tile, *this, node);
            partnered.insert(tile);
            partnered.insert(partner);
            if (!later.contains(partner)) {
                later.insert(partner);
                later |= graph_.after[partner] & node.present;
                grew = true;
            }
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

// A group of four left: the ways of pairing its tiles in which neither pair is
// a dead end. Returns how many there are; `viable` receives the last one as
// {a, b, c, d} for the pairs (a, b) and (c, d).
int Search::viablePairings(const Node& node, const TileSet& group, int (&viable)[4]) const {
    int tiles[4];
    int count = 0;
    group.forEach([&](int tile) { tiles[count++] = tile; });
    int found = 0;
    for (int partner = 1; partner < 4; ++partner) {
        int rest[2];
        int restCount = 0;
        for (int i = 1; i < 4; ++i)
            if (i != partner)
                rest[restCount++] = tiles[i];
        const Pairing pairing{group, {tiles[0], tiles[partner], rest[0], rest[1]}};
        if (!pairIsDeadlocked(node, pairing, tiles[0], tiles[partner]) &&
            !pairIsDeadlocked(node, pairing, rest[0], rest[1])) {
            ++found;
            std::copy(std::begin(pairing.pairs), std::end(pairing.pairs), std::begin(viable));
        }
    }
    return found;
}

// Fixes the pairing of every group of four that has only one viable way of
// pairing left, until none changes; a fixed pairing narrows the others'. False
// when a group has none: the position is lost. Sound for the same reason as
// the dead-end check: every winning line pairs each group in a viable way.
bool Search::fixForcedPairings(Node& root) {
    for (bool fixedAny = true; fixedAny;) {
        fixedAny = false;
        for (int group = 0; group < graph_.groupCount; ++group) {
            const TileSet& tiles = graph_.groupTiles[group];
            if (tiles.size() != 4 || tiles.within(root.paired))
                continue;
            int viable[4];
            const int count = viablePairings(root, tiles, viable);
            if (count == 0)
                return false;
            if (count > 1)
                continue;
            for (int i = 0; i < 4; ++i)
                forcedPartner_[viable[i]] = viable[i ^ 1];
            root.paired |= tiles;
            fixedAny = true;
        }
    }
    return true;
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
    for (int group = 0; group < graph_.groupCount; ++group) {
        const TileSet freeOfGroup = graph_.groupTiles[group] & node.free;
        freeOfGroup.forEach([&](int first) {
            freeOfGroup.forEach([&](int second) {
                if (second <= first)
                    return;
                if (forcedPartner_[first] >= 0 && forcedPartner_[first] != second)
                    return; // every winning line pairs them otherwise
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
    for (std::size_t i = movesMark; i < moves_.size(); ++i) {
        const Move move = moves_[i];
        Node child = node;
        removeTile(child, move.first);
        removeTile(child, move.second);
        const TileSet rest = graph_.groupTiles[graph_.tiles[move.first].group] & child.present;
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
    Node root;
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
        // Every partner must leave before this tile, or every one after it:
        // it can never leave together with one.
        if (partners.within(graph_.before[tile]) || partners.within(graph_.after[tile]))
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
    if (!fixForcedPairings(root))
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
