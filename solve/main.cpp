// veldrin-solve: the exact solver from the command line. Decides the deals of
// the deal report read on standard input, or deals positions itself and
// reports the share that can be cleared and the time it took.

#include "board/Layout.h"
#include "board/WinnableDeal.h"
#include "solve/DealLine.h"
#include "solve/SolveFigures.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Used through refuse for any bad option, layout file or deal line; dealWinnableDeals returns 1
// when a replay fails, and 0 means done.
constexpr int exitBadInput = 2;

const char* const usage =
    "usage: veldrin-solve --layout FILE [--budget-ms MS] [--budget-nodes N] [--cpu-time]\n"
    "       veldrin-solve --layout FILE --deals N --seed S [--winnable]\n"
    "                     [--budget-ms MS] [--budget-nodes N] [--cpu-time]\n"
    "\n"
    "With only --layout, reads deals on standard input, one a line, in the form\n"
    "of the game's deal report (\"deal:\" then \" layer,row,column,face\" for every\n"
    "tile still standing), and prints for each one line, in order:\n"
    "  winnable NODES MS | lost NODES MS | unknown NODES MS\n"
    "With --deals, deals N positions the way the game does (with --winnable: only\n"
    "winnable ones, each replayed on a board to the end) and prints the share\n"
    "winnable with its 95 % interval and the time figures.\n"
    "\n"
    "  --layout FILE      the layout file the deals belong to\n"
    "  --deals N          deal N positions (1 to 1000000) instead of reading them\n"
    "  --seed S           the seed of the deals (0 to 2^64 - 1)\n"
    "  --winnable         deal only positions the solver proves winnable\n"
    "  --budget-ms MS     time allowed per position, 1 to 3600000 (default 1000)\n"
    "  --budget-nodes N   positions the solver may expand per position (default 50000000)\n"
    "  --cpu-time         --budget-ms counts the solver's processor time, not wall time\n"
    "  --help             show this text\n"
    "\n"
    "Exit codes: 0 done, 2 a bad option, layout file or deal line.\n";

// `dealing` and `seedGiven` record whether --deals and --seed appeared, so readOptions can demand
// both or neither; the budget keeps SolveBudget's own defaults unless an option sets them.
struct Options {
    std::string layoutPath;
    bool dealing = false;
    long long deals = 0;
    bool seedGiven = false;
    std::uint64_t seed = 0;
    bool winnable = false;
    SolveBudget budget;
};

// Ends the process at once with exitBadInput, so callers need no error path after it; anything
// already printed stays printed.
[[noreturn]] void refuse(const std::string& message) {
    std::cerr << "veldrin-solve: " << message << "\n";
    std::exit(exitBadInput);
}

// The whole text must be one number within low..high: "12x" stops before the 'x' and is refused,
// as are "", "+5" and, for unsigned types, "-1". The message names the option and both bounds.
template <typename Number>
Number numberOption(std::string_view name, const char* text, Number low, Number high) {
    Number value{};
    const std::string_view digits(text);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
        value < low || value > high)
        refuse(std::string(name) + " needs a whole number from " + std::to_string(low) + " to " +
               std::to_string(high) + ", not \"" + std::string(digits) + "\"");
    return value;
}

// Arguments are read left to right in any order, and a repeated option overwrites the earlier
// value. --help prints the usage and exits with 0 at once, provided no refused argument comes
// before it.
Options readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << usage;
            std::exit(0);
        }
        if (option == "--winnable") {
            options.winnable = true;
            continue;
        }
        if (option == "--cpu-time") {
            options.budget.processorTime = true;
            continue;
        }
        // What remains here are the five options that take a value.
        if (option != "--layout" && option != "--deals" && option != "--seed" &&
            option != "--budget-ms" && option != "--budget-nodes")
            refuse("unknown option \"" + std::string(option) + "\" (see --help)");
        if (i + 1 >= argc)
            refuse(std::string(option) + " needs a value");
        // The next argument is taken as the value whatever it looks like: "--layout --deals" sets
        // the layout path to "--deals".
        const char* value = argv[++i];
        if (option == "--layout")
            options.layoutPath = value;
        else if (option == "--deals") {
            options.dealing = true;
            options.deals = numberOption<long long>(option, value, 1, 1'000'000);
        } else if (option == "--seed") {
            options.seedGiven = true;
            options.seed = numberOption<std::uint64_t>(option, value, 0, UINT64_MAX);
        } else if (option == "--budget-ms")
            options.budget.maxMilliseconds =
                numberOption<std::uint32_t>(option, value, 1, 3'600'000);
        else
            options.budget.maxNodes = numberOption<std::uint64_t>(option, value, 1, UINT64_MAX);
    }
    // These cross checks run after all arguments are read, so the order of the options does not
    // matter to them.
    if (options.layoutPath.empty())
        refuse("--layout FILE is needed (see --help)");
    // --deals without --seed, or --seed without --deals, is refused.
    if (options.dealing != options.seedGiven)
        refuse("--deals and --seed go together (see --help)");
    if (options.winnable && !options.dealing)
        refuse("--winnable needs --deals and --seed (see --help)");
    return options;
}

// The text that follows the quoted file name in the refusal; the final return covers a value that
// is none of the listed enumerators.
const char* layoutErrorText(LayoutError error) {
    switch (error) {
    case LayoutError::None:
        return "no error";
    case LayoutError::CannotOpen:
        return "cannot be opened";
    case LayoutError::TooFewNumbers:
        return "ends before 600 numbers";
    case LayoutError::NotANumber:
        return "holds a word that is not a whole number";
    case LayoutError::TrailingContent:
        return "holds more than 600 numbers";
    case LayoutError::BadValue:
        return "holds a value that is not a tile, a shifted tile or 0";
    case LayoutError::TileCount:
        return "does not place exactly 144 tiles";
    case LayoutError::ShiftRightAtEdge:
        return "shifts a tile of column 14 to the right";
    case LayoutError::ShiftDownAtEdge:
        return "shifts a tile of row 0 down";
    case LayoutError::Overlap:
        return "places tiles that overlap";
    }
    return "is not a layout";
}

const char* verdictWord(SolveVerdict verdict) {
    switch (verdict) {
    case SolveVerdict::Winnable:
        return "winnable";
    case SolveVerdict::Lost:
        return "lost";
    case SolveVerdict::Unknown:
        break;
    }
    return "unknown";
}

// The processor time this thread has used, in milliseconds: on a busy
// machine the wall time of a deal also counts the time others ran.
double threadMilliseconds() {
    timespec now{};
    // CLOCK_THREAD_CPUTIME_ID counts the processor time of the calling thread only.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double wallMilliseconds() {
    // The steady clock never runs backwards and its epoch is arbitrary, so only the difference of
    // two readings means anything.
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void printTimes(const char* what, const std::vector<double>& milliseconds) {
    // Median, 99th percentile and maximum by nearest rank; the fraction 1.0 picks the largest
    // value.
    std::printf("%s: median %.3f, p99 %.3f, max %.3f\n", what, percentile(milliseconds, 0.5),
                percentile(milliseconds, 0.99), percentile(milliseconds, 1.0));
}

void printShare(const char* what, int count, int total) {
    // The share and both interval bounds are printed as percentages with one decimal.
    const ShareWithInterval share = wilsonInterval(count, total);
    std::printf("%s: %d of %d (%.1f %%, 95 %% interval %.1f-%.1f %%)\n", what, count, total,
                100 * share.share, 100 * share.low, 100 * share.high);
}

// Lines are numbered from 1 for the messages. The first line readDealLine rejects, an empty one
// included, ends the run with exit code 2, while the results already printed stay. Empty input
// prints nothing and returns 0.
int solveLines(const Options& options, const SolverPosition& layout) {
    std::string line;
    for (long long number = 1; std::getline(std::cin, line); ++number) {
        SolverPosition position;
        std::string why;
        if (!readDealLine(line, layout, position, why))
            refuse("line " + std::to_string(number) + ": " + why);
        const SolveResult result = solvePosition(position, options.budget);
        std::printf("%s %llu %.3f\n", verdictWord(result.verdict),
                    static_cast<unsigned long long>(result.nodes), result.milliseconds);
        // Flushed after every line, so a program reading through a pipe receives each verdict as
        // soon as it is decided.
        std::fflush(stdout);
    }
    return 0;
}

void printHeading(const Options& options, const char* kind) {
    std::printf("layout %s: %lld %s deals, seed %llu, budget %u ms %s / %llu nodes\n",
                options.layoutPath.c_str(), options.deals, kind,
                static_cast<unsigned long long>(options.seed), options.budget.maxMilliseconds,
                options.budget.processorTime ? "cpu" : "wall",
                static_cast<unsigned long long>(options.budget.maxNodes));
}

int solveRandomDeals(const Options& options, const SolverPosition& layout) {
    // One generator, seeded once, serves the whole run; each deal continues its stream instead of
    // reseeding.
    DealRandom random(options.seed);
    int winnable = 0, lost = 0, unknown = 0;
    std::vector<double> milliseconds;
    std::vector<double> processorMilliseconds;
    std::vector<double> nodes;
    for (long long i = 0; i < options.deals; ++i) {
        // Each deal starts from a fresh copy of the layout's grid, so the faces drawn for one deal
        // never carry into the next.
        SolverPosition position = layout;
        drawFaces(position, fullFacePool(), random);
        // Both clocks bracket only solvePosition, not the drawing of the faces.
        const double started = threadMilliseconds();
        const double wallStarted = wallMilliseconds();
        const SolveResult result = solvePosition(position, options.budget);
        processorMilliseconds.push_back(threadMilliseconds() - started);
        milliseconds.push_back(wallMilliseconds() - wallStarted);
        winnable += result.verdict == SolveVerdict::Winnable ? 1 : 0;
        lost += result.verdict == SolveVerdict::Lost ? 1 : 0;
        unknown += result.verdict == SolveVerdict::Unknown ? 1 : 0;
        nodes.push_back(static_cast<double>(result.nodes));
    }
    printHeading(options, "random");
    // `deals` is at most 1000000, so it fits an int.
    const int total = static_cast<int>(options.deals);
    printShare("winnable", winnable, total);
    printShare("lost", lost, total);
    printShare("unknown", unknown, total);
    printTimes("wall ms", milliseconds);
    printTimes("cpu ms", processorMilliseconds);
    // Node counts were stored as doubles so that percentile can serve them too; they are printed
    // without decimals.
    std::printf("nodes: median %.0f, p99 %.0f, max %.0f\n", percentile(nodes, 0.5),
                percentile(nodes, 0.99), percentile(nodes, 1.0));
    return 0;
}

int dealWinnableDeals(const Options& options, const SolverPosition& layout) {
    // Seeded as in solveRandomDeals: one generator for the whole run.
    DealRandom random(options.seed);
    int dealt = 0, noneExists = 0, gaveUp = 0, backwards = 0, cleared = 0;
    long long draws = 0;
    std::vector<double> milliseconds;
    std::vector<double> processorMilliseconds;
    for (long long i = 0; i < options.deals; ++i) {
        SolverPosition position = layout;
        // The clocks bracket dealWinnable only; the replay on a board below is not timed.
        const double started = threadMilliseconds();
        const double wallStarted = wallMilliseconds();
        const WinnableDealResult result =
            dealWinnable(position, fullFacePool(), random, options.budget);
        processorMilliseconds.push_back(threadMilliseconds() - started);
        milliseconds.push_back(wallMilliseconds() - wallStarted);
        draws += result.draws;
        backwards += result.builtBackwards ? 1 : 0;
        noneExists += result.outcome == WinnableDealOutcome::NoneExists ? 1 : 0;
        gaveUp += result.outcome == WinnableDealOutcome::GaveUp ? 1 : 0;
        // Deals that were not dealt count only in the outcome tallies and the draws, not in the
        // replay check.
        if (result.outcome != WinnableDealOutcome::Dealt)
            continue;
        ++dealt;
        // The proof: the line played on a real board clears it.
        auto board = std::make_unique<Mahjong>(options.layoutPath.c_str(), 14.0f, 12.0f, 35.0f);
        // A board is loaded fresh from the same layout file for each dealt position and receives
        // that position's faces.
        applyFaces(*board, position);
        // The deal counts as cleared only if playing its winning line on that board clears it.
        cleared += lineClearsBoard(*board, result.winningLine) ? 1 : 0;
    }
    printHeading(options, "winnable");
    const int total = static_cast<int>(options.deals);
    printShare("dealt", dealt, total);
    std::printf("none exists: %d, gave up: %d, built backwards: %d\n", noneExists, gaveUp,
                backwards);
    std::printf("replayed to a cleared board: %d of %d dealt\n", cleared, dealt);
    // Averaged over all deals, dealt or not; `total` is at least 1 because --deals must be at
    // least 1.
    std::printf("random draws per deal: %.2f\n", static_cast<double>(draws) / total);
    printTimes("wall ms", milliseconds);
    printTimes("cpu ms", processorMilliseconds);
    // 1 when any dealt position failed its replay, distinct from the 2 of bad input.
    return cleared == dealt ? 0 : 1;
}

} // namespace

// The layout file is read once, and its fresh grid is what every mode copies or reads deal lines
// against: without --deals the deal lines on standard input are decided, with it random or
// winnable deals are made.
int main(int argc, char** argv) {
    const Options options = readOptions(argc, argv);
    Layout layout;
    const LayoutError error = readLayout(options.layoutPath.c_str(), layout);
    if (error != LayoutError::None)
        refuse("layout file \"" + options.layoutPath + "\" " + layoutErrorText(error));
    const SolverPosition position = SolverPosition::fromLayout(layout);
    if (!options.dealing)
        return solveLines(options, position);
    return options.winnable ? dealWinnableDeals(options, position)
                            : solveRandomDeals(options, position);
}
