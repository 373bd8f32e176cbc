#include "board/WinnableDeal.h"

#include "board/BudgetClock.h"
#include "board/SolverGraph.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int playoutTries = 64; // random removal orders before asking the solver for one

int presentCount(const SolverPosition& position) {
    int count = 0;
    for (const auto& layer : position.cells)
        for (const auto& row : layer)
            for (const Tile& cell : row)
                count += cell.present ? 1 : 0;
    return count;
}

// Every group must come out in pairs, and the pool must fill the tiles exactly.
bool poolFits(const SolverPosition& position, const FacePool& pool) {
    std::int32_t total = 0;
    std::array<std::int32_t, faceKinds + 1> perGroup{};
    for (int face = 1; face <= faceKinds; ++face) {
        if (pool[face - 1] < 0)
            return false;
        total += pool[face - 1];
        perGroup[matchGroup(face)] += pool[face - 1];
    }
    return total == presentCount(position) &&
           std::all_of(perGroup.begin(), perGroup.end(), [](std::int32_t n) { return n % 2 == 0; });
}

class DealClock {
  public:
    explicit DealClock(const SolveBudget& budget) : budget_(budget), clock_(budget.processorTime) {}
    double elapsed() const { return clock_.elapsed(); }
    bool cancelled() const { return budget_.cancel != nullptr && budget_.cancel->load(); }
    bool spent(std::uint64_t nodes) const {
        return cancelled() || nodes >= budget_.maxNodes || elapsed() >= budget_.maxMilliseconds;
    }
    // What is left of the budget, at most `1 / parts` of it.
    SolveBudget share(std::uint64_t nodes, int parts) const {
        SolveBudget left;
        left.cancel = budget_.cancel;
        left.processorTime = budget_.processorTime;
        left.maxNodes = budget_.maxNodes > nodes ? (budget_.maxNodes - nodes) / parts + 1 : 0;
        const double ms = std::max(0.0, budget_.maxMilliseconds - elapsed());
        left.maxMilliseconds = static_cast<std::uint32_t>(ms / parts) + 1;
        return left;
    }

  private:
    const SolveBudget& budget_;
    BudgetClock clock_;
};

// A random removal order of the bare tiles: any two free tiles at a time.
// Empty when it runs into a position with fewer than two free tiles.
std::vector<std::pair<int, int>> randomRemovalOrder(const SolverGraph& graph, DealRandom& random) {
    std::vector<std::pair<int, int>> order;
    TileSet present = graph.all;
    std::vector<int> free;
    while (!present.empty()) {
        free.clear();
        graph.freeTiles(present).forEach([&](int tile) { free.push_back(tile); });
        if (free.size() < 2)
            return {};
        const int first = random.below(static_cast<int>(free.size()));
        int second = random.below(static_cast<int>(free.size()) - 1);
        if (second >= first)
            ++second;
        order.push_back({free[first], free[second]});
        present.erase(free[first]);
        present.erase(free[second]);
    }
    return order;
}

template <typename T> void shuffle(std::vector<T>& items, DealRandom& random) {
    for (std::size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[static_cast<std::size_t>(random.below(static_cast<int>(i)))]);
}

// Gives each pair of the order two faces of one group, the groups' pairs
// handed out in random order and the faces within a group shuffled.
void facesAlongOrder(SolverPosition& position, const SolverGraph& graph,
                     const std::vector<std::pair<int, int>>& order, const FacePool& pool,
                     DealRandom& random) {
    std::vector<std::vector<std::int32_t>> facesOfGroup(faceKinds + 1);
    for (int face = 1; face <= faceKinds; ++face)
        for (int n = 0; n < pool[face - 1]; ++n)
            facesOfGroup[matchGroup(face)].push_back(face);
    std::vector<int> pairGroups;
    for (int group = 0; group <= faceKinds; ++group) {
        shuffle(facesOfGroup[group], random);
        for (std::size_t n = 0; n < facesOfGroup[group].size() / 2; ++n)
            pairGroups.push_back(group);
    }
    shuffle(pairGroups, random);
    for (std::size_t i = 0; i < order.size(); ++i) {
        auto& faces = facesOfGroup[pairGroups[i]];
        for (int tile : {order[i].first, order[i].second}) {
            const BoardCell& at = graph.tiles[tile].cell;
            position.cells[at.layer][at.row][at.column].face = faces.back();
            faces.pop_back();
        }
    }
}

std::vector<TilePair> cellsOf(const SolverGraph& graph,
                              const std::vector<std::pair<int, int>>& order) {
    std::vector<TilePair> line;
    for (const auto& [first, second] : order)
        line.push_back({graph.tiles[first].cell, graph.tiles[second].cell});
    return line;
}

// The order of removal of a line of cells, as tile numbers of the graph.
std::vector<std::pair<int, int>> tilesOf(const SolverGraph& graph,
                                         const std::vector<TilePair>& line) {
    const auto number = [&](const BoardCell& cell) {
        for (int i = 0; i < graph.tileCount; ++i)
            if (graph.tiles[i].cell == cell)
                return i;
        return -1;
    };
    std::vector<std::pair<int, int>> order;
    for (const TilePair& pair : line)
        order.push_back({number(pair.first), number(pair.second)});
    return order;
}

} // namespace

FacePool fullFacePool() {
    FacePool pool;
    std::copy(std::begin(faceCounts), std::end(faceCounts), pool.begin());
    return pool;
}

FacePool facePoolOf(const SolverPosition& position) {
    FacePool pool{};
    for (const auto& layer : position.cells)
        for (const auto& row : layer)
            for (const Tile& cell : row)
                if (cell.present && cell.face >= 1 && cell.face <= faceKinds)
                    ++pool[cell.face - 1];
    return pool;
}

std::uint64_t DealRandom::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int DealRandom::below(int limit) {
    const auto range = static_cast<std::uint64_t>(limit);
    // Draws from the incomplete last block are drawn again, so no value is favoured.
    const std::uint64_t rejectFrom = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t value = next();
    while (value >= rejectFrom)
        value = next();
    return static_cast<int>(value % range);
}

bool drawFaces(SolverPosition& position, const FacePool& pool, DealRandom& random) {
    FacePool remaining = pool;
    if (std::any_of(pool.begin(), pool.end(), [](std::int32_t n) { return n < 0; }) ||
        std::accumulate(pool.begin(), pool.end(), 0) != presentCount(position))
        return false;
    for (auto& layer : position.cells)
        for (int row = boardRows - 1; row >= 0; --row)
            for (Tile& cell : layer[row]) {
                if (!cell.present)
                    continue;
                int face = random.below(faceKinds);
                while (remaining[face] == 0)
                    face = random.below(faceKinds);
                --remaining[face];
                cell.face = face + 1;
            }
    return true;
}

WinnableDealResult dealWinnable(SolverPosition& position, const FacePool& pool, DealRandom& random,
                                const SolveBudget& budget, int maxRandomDraws,
                                std::uint64_t maxDrawNodes) {
    const DealClock clock(budget);
    WinnableDealResult result;
    const auto finish = [&](WinnableDealOutcome outcome) {
        result.outcome = outcome;
        result.milliseconds = clock.elapsed();
        return result;
    };
    if (!poolFits(position, pool))
        return finish(WinnableDealOutcome::NoneExists);

    for (int draw = 0; draw < maxRandomDraws && !clock.spent(result.nodes); ++draw) {
        SolverPosition trial = position;
        drawFaces(trial, pool, random);
        ++result.draws;
        // A quarter of what is left and at most maxDrawNodes, so that a draw the
        // solver finds hard leaves time for the others and for building one
        // backwards.
        SolveBudget share = clock.share(result.nodes, 4);
        share.maxNodes = std::min(share.maxNodes, maxDrawNodes);
        SolveResult solved = solvePosition(trial, share);
        result.nodes += solved.nodes;
        if (solved.verdict == SolveVerdict::Winnable) {
            position = trial;
            result.winningLine = std::move(solved.winningLine);
            return finish(WinnableDealOutcome::Dealt);
        }
    }
    if (clock.spent(result.nodes))
        return finish(WinnableDealOutcome::GaveUp);

    // The tiles alone, every one with the same face: any two free tiles then
    // match, so a line that clears them is a removal order, and some deal of
    // the pool can be cleared exactly when such an order exists (each pair of
    // the order takes two faces of one group; every group of the pool comes
    // in pairs).
    SolverPosition bare = position;
    for (auto& layer : bare.cells)
        for (auto& row : layer)
            for (Tile& cell : row)
                if (cell.present)
                    cell.face = 1;
    const SolverGraph graph(bare);
    if (graph.tooLarge)
        return finish(WinnableDealOutcome::GaveUp);
    std::vector<std::pair<int, int>> order;
    for (int attempt = 0; attempt < playoutTries && order.empty() && graph.tileCount > 0; ++attempt)
        order = randomRemovalOrder(graph, random);
    if (order.empty() && graph.tileCount > 0) {
        SolveResult solved = solvePosition(bare, clock.share(result.nodes, 1));
        result.nodes += solved.nodes;
        if (solved.verdict == SolveVerdict::Lost)
            return finish(WinnableDealOutcome::NoneExists);
        if (solved.verdict == SolveVerdict::Unknown)
            return finish(WinnableDealOutcome::GaveUp);
        order = tilesOf(graph, solved.winningLine);
    }
    SolverPosition built = position;
    facesAlongOrder(built, graph, order, pool, random);
    result.builtBackwards = true;
    // The order itself clears the built deal; the solver checks it and gives
    // its own line, and the order serves when the budget is gone first.
    SolveResult checked = solvePosition(built, clock.share(result.nodes, 1));
    result.nodes += checked.nodes;
    result.winningLine = checked.verdict == SolveVerdict::Winnable ? std::move(checked.winningLine)
                                                                   : cellsOf(graph, order);
    position = built;
    return finish(WinnableDealOutcome::Dealt);
}

void applyFaces(Mahjong& board, const SolverPosition& position) {
    for (int layer = 0; layer < boardLayers; ++layer)
        for (int row = 0; row < boardRows; ++row)
            for (int column = 0; column < boardColumns; ++column)
                if (position.cells[layer][row][column].present &&
                    board.tiles[layer][row][column].present)
                    board.tiles[layer][row][column].face = position.cells[layer][row][column].face;
}

bool lineClearsBoard(Mahjong& board, const std::vector<TilePair>& line) {
    for (const TilePair& pair : line) {
        const BoardCell& a = pair.first;
        const BoardCell& b = pair.second;
        if (board.clickTile(a.column, a.row, a.layer) != clickSelected ||
            board.clickTile(b.column, b.row, b.layer) != clickRemoved)
            return false;
    }
    return board.isCleared();
}
