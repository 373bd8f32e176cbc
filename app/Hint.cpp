/*
 * Turns an H-key request into a framed pair. askForHint records the request only when some pair is
 * free. updateHint, called each frame, fulfils it once positionVerdict is known and prefers the
 * solver's pair that keeps the board winnable. A shown hint lasts hintShowMs or until
 * positionGeneration changes, and timed frames are requested so it disappears without input.
 */
#include "app/Hint.h"

#include "app/FrameNeed.h"
#include "app/PositionAdvice.h"
#include "base/Clock.h"
#include "board/Mahjong.h"

namespace {

bool asked = false;
std::optional<ShownHint> shown;
std::uint32_t shownAt = 0;
std::uint64_t shownFor = 0; // positionGeneration of the position it was shown on

// Picks the first pair that freePairs returns, or nothing when no pair is free.
std::optional<TilePair> anyFreePair(const Mahjong& board) {
    const std::vector<TilePair> pairs = freePairs(SolverPosition::fromBoard(board));
    if (pairs.empty())
        return std::nullopt;
    return pairs.front();
}

} // namespace

bool askForHint(const Mahjong& board) {
    if (!anyFreePair(board))
        return false;
    asked = true;
    return true;
}

void updateHint(const Mahjong& board) {
    if (shown && (tickCount() - shownAt >= hintShowMs || positionGeneration() != shownFor))
        shown.reset();
    if (shown) // the frame that takes the highlight away
        needFrameAt(shownAt + hintShowMs, FrameReason::Timed);
    const std::optional<PositionVerdict>& verdict = positionVerdict();
    if (!asked || !verdict)
        return;
    // Cleared before choosing, so a position without a free pair drops the request instead of
    // retrying it every frame.
    asked = false;
    if (verdict->keepsWinnable) {
        shown = ShownHint{*verdict->keepsWinnable, true};
    } else if (const std::optional<TilePair> pair = anyFreePair(board)) {
        shown = ShownHint{*pair, false};
    } else {
        return;
    }
    shownAt = tickCount();
    shownFor = positionGeneration();
    needFrameAt(shownAt + hintShowMs, FrameReason::Timed);
}

void forgetHint() {
    asked = false;
    shown.reset();
}

const std::optional<ShownHint>& shownHint() {
    return shown;
}

std::optional<std::string> hintNotice() {
    if (asked)
        return "HINT: LOOKING...";
    // A hint proven to keep the board winnable needs no words on the panel.
    if (!shown || shown->keepsWinnable)
        return std::nullopt;
    const std::optional<PositionVerdict>& verdict = positionVerdict();
    if (verdict && verdict->verdict == SolveVerdict::Lost)
        return "HINT: ANY FREE PAIR, NONE KEEPS THE BOARD CLEARABLE";
    return "HINT: ANY FREE PAIR, NOT PROVEN TO KEEP THE BOARD CLEARABLE";
}
