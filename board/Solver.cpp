#include "board/Solver.h"

#include "board/SolverGraph.h"
#include "board/SolverTable.h"

#include <algorithm>
#include <chrono>

namespace {

using SteadyClock = std::chrono::steady_clock;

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

class Search {
  public:
    Search(const SolverGraph& graph, const SolveBudget& budget)
        : graph_(graph), budget_(budget), start_(SteadyClock::now()) {}

    Outcome run();
    std::uint64_t nodes() const { return nodes_; }
    const std::vector<std::pair<int, int>>& line() const { return line_; }

  private:
    Outcome visit(Node node);
    bool outOfBudget();
    void removeTile(Node& node, int tile) const;
    void removeFullGroups(Node& node);
    bool pairIsDeadlocked(const Node& node, int first, int second) const;
    void addSandwiched(const Node& node, int first, int second, TileSet& reach) const;
    int partnerOf(const Node& node, int tile) const;

    const SolverGraph& graph_;
    const SolveBudget& budget_;
    SteadyClock::time_point start_;
    std::uint64_t nodes_ = 0;
    bool stopped_ = false;
    LostPositions lost_;
    std::vector<std::pair<int, int>> line_;
    std::vector<Move> moves_; // a stack: each node's moves above its parent's
};

bool Search::outOfBudget() {
    if (stopped_)
        return true;
    if (nodes_ >= budget_.maxNodes)
        stopped_ = true;
    else if ((nodes_ & 255) == 0) {
        if (budget_.cancel != nullptr && budget_.cancel->load(std::memory_order_relaxed))
            stopped_ = true;
        const auto elapsed = SteadyClock::now() - start_;
        if (elapsed >= std::chrono::milliseconds(budget_.maxMilliseconds))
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
    TileSet group = graph_.groupTiles[graph_.tiles[tile].group] & node.present;
    group.erase(tile);
    return group.first();
}

// A tile whose only left neighbour and only right neighbour leave together
// stays blocked until after that move.
void Search::addSandwiched(const Node& node, int first, int second, TileSet& reach) const {
    const auto add = [&](int side, int other) {
        for (const auto& [right, tile] : graph_.sandwiches[side])
            if (right == other && node.present.contains(tile)) {
                reach.insert(tile);
                reach |= graph_.after[tile];
            }
    };
    add(first, second);
    add(second, first);
}

// Dead end: the two tiles left of a group must leave in one move. If a chain
// of "must go strictly after" steps leads from them back to one of them, the
// move can never be made. The steps: the orders of removal of SolverGraph
// (after[]), a tile sandwiched between two tiles that leave together, and the
// partner of a paired tile, which leaves at the same moment. Each step is
// true in every legal line, so a cycle means the position is lost.
bool Search::pairIsDeadlocked(const Node& node, int first, int second) const {
    TileSet reach = graph_.after[first] | graph_.after[second];
    addSandwiched(node, first, second, reach);
    TileSet done;
    done.insert(first);
    done.insert(second);
    for (;;) {
        reach &= node.present;
        if (reach.contains(first) || reach.contains(second))
            return true;
        const TileSet next = (reach & node.paired).without(done);
        if (next.empty())
            return false;
        next.forEach([&](int tile) {
            if (done.contains(tile))
                return;
            const int partner = partnerOf(node, tile);
            done.insert(tile);
            done.insert(partner);
            reach.insert(partner);
            reach |= graph_.after[tile];
            reach |= graph_.after[partner];
            addSandwiched(node, tile, partner, reach);
        });
    }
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
                // Tiles that must wait for many others go first.
                const int score = (graph_.after[first] & node.present).size() +
                                  (graph_.after[second] & node.present).size();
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
        const TileSet rest =
            graph_.groupTiles[graph_.tiles[move.first].group] & child.present;
        if (rest.size() == 2) {
            child.paired |= rest;
            const int a = rest.first();
            TileSet other = rest;
            other.erase(a);
            if (pairIsDeadlocked(child, a, other.first()))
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
        if (pairIsDeadlocked(root, a, other.first()))
            return Outcome::Lost;
    }
    return visit(root);
}

BoardCell cellOf(const SolverGraph& graph, int tile) {
    return graph.tiles[tile].cell;
}

} // namespace

SolveResult solvePosition(const SolverPosition& position, const SolveBudget& budget) {
    const auto start = SteadyClock::now();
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
    result.milliseconds =
        std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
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
