#include "app/GameDeal.h"

#include "app/BackgroundJob.h"
#include "app/DealReport.h"
#include "app/FrameNeed.h"
#include "app/GameState.h"
#include "base/Clock.h"
#include "board/Mahjong.h"
#include "board/WinnableDeal.h"

namespace {

constexpr std::uint32_t noticeShowMs = 4000;

struct DealOutcome {
    WinnableDealOutcome outcome = WinnableDealOutcome::GaveUp;
    SolverPosition dealt;
};

BackgroundJob<DealOutcome> dealing;
bool firstDeal = false; // the deal being worked out is the game's first
std::optional<std::string> notice;
const char* failure = ""; // why the last winnable deal was not put down
std::uint32_t noticeAt = 0;
std::uint64_t dealsStarted = 0;

} // namespace

void startDeal(Mahjong& game, bool newGame) {
    if (!winnableDeals) {
        dealing.cancel();
        firstDeal = false;
        dealAndReport(game);
        return;
    }
    firstDeal = newGame || firstDeal; // a re-deal asked for meanwhile is still the first
    auto position = std::make_shared<SolverPosition>(SolverPosition::fromBoard(game));
    // With nothing removed the present tiles take the full set (a fresh board
    // still holds layout values); else the faces they hold now.
    const FacePool pool = game.removedCount == 0 ? fullFacePool() : facePoolOf(*position);
    // Seeded from the tick count like the board's own draw, and apart for
    // deals started within one millisecond.
    const std::uint64_t seed = (static_cast<std::uint64_t>(tickCount()) << 20) ^ ++dealsStarted;
    dealing.start([position, pool, seed](const std::atomic<bool>& cancel) {
        DealRandom random(seed);
        SolveBudget budget;
        budget.maxMilliseconds = winnableDealBudgetMs;
        budget.cancel = &cancel;
        const WinnableDealResult result = dealWinnable(*position, pool, random, budget);
        return DealOutcome{result.outcome, *position};
    });
}

DealProgress settleDeal(Mahjong& game) {
    if (!dealing.running())
        return DealProgress::Settled;
    std::optional<DealOutcome> done = dealing.take();
    if (!done) {
        needFrameToPollWork(tickCount());
        return DealProgress::Pending;
    }
    firstDeal = false;
    if (done->outcome != WinnableDealOutcome::Dealt) {
        failure = done->outcome == WinnableDealOutcome::NoneExists
                      ? "NO WINNABLE DEAL OF THESE TILES"
                      : "NO WINNABLE DEAL FOUND IN TIME";
        return DealProgress::NoneFound;
    }
    applyFaces(game, done->dealt);
    reportDeal(game);
    return DealProgress::Placed;
}

bool dealPending() {
    return dealing.running();
}

bool awaitingFirstDeal() {
    return firstDeal && dealing.running();
}

void abandonDeal() {
    dealing.cancel();
    firstDeal = false;
    notice.reset();
}

bool dealWorkSettled() {
    return !dealing.running() || dealing.finished();
}

void dealAtRandomInstead(Mahjong& game) {
    dealAndReport(game);
    notice = std::string(failure) + ": DEALT AT RANDOM";
    noticeAt = tickCount();
}

// Why the last winnable deal did not come says more than that another one is
// being worked out.
std::optional<std::string> dealNotice() {
    if (notice && tickCount() - noticeAt < noticeShowMs) {
        needFrameAt(noticeAt + noticeShowMs, FrameReason::Timed); // the frame without it
        return notice;
    }
    if (dealing.running())
        return "DEALING A WINNABLE POSITION...";
    return std::nullopt;
}
