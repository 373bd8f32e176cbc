// The deal lines veldrin-solve reads on standard input, against the classic
// layout. An accepted line must describe a position the solver can take: it
// is written back and read again to the same cells, and solved on a small
// budget, whose winning line, if any, must name one pair for every two tiles.
#include "board/Layout.h"
#include "board/SolverGraph.h"
#include "solve/DealLine.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool holds) {
    if (!holds)
        std::abort();
}

SolverPosition grid;

void checkLine(std::string_view line) {
    SolverPosition position;
    std::string why;
    if (!readDealLine(line, grid, position, why)) {
        require(!why.empty());
        return;
    }
    SolverPosition again;
    require(readDealLine(dealLineOf(position), grid, again, why));
    require(sameStandingTiles(position, again));
    const SolveResult result = solvePosition(position, SolveBudget{2000, 1000, nullptr});
    if (result.verdict == SolveVerdict::Winnable)
        require(static_cast<int>(result.winningLine.size()) * 2 == SolverGraph(position).tileCount);
    else
        require(result.winningLine.empty());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Layout layout;
    require(readLayout(VELDRIN_LAYOUT_DIR "/classic.tab", layout) == LayoutError::None);
    grid = SolverPosition::fromLayout(layout);
    return 0;
}

// Each line of the input is one deal line, as veldrin-solve reads them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        checkLine(input.substr(0, end));
        if (end == std::string_view::npos)
            break;
        input.remove_prefix(end + 1);
    }
    return 0;
}
