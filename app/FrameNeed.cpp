/*
 * The frame needs live in file-scope state: one reason for the next turn, and one timed need with
 * its tick and reason. needFrame keeps the reason listed first by comparing enum values, and
 * needFrameAt keeps the earliest tick. takeFrameNeed, run by the loop, returns the next-turn
 * reason or, failing that, the timed reason once it is due. It clears both needs whenever it
 * returns a reason.
 */
#include "app/FrameNeed.h"

#include <algorithm>

namespace {
FrameReason nextTurnReason = FrameReason::None;
bool timedNeed = false;
std::uint32_t timedTick = 0;
FrameReason timedReason = FrameReason::None;

// Signed distance from `now` to `tick` on the wrapping 32-bit tick count.
std::int32_t millisecondsFrom(std::uint32_t now, std::uint32_t tick) {
    // Wrapping subtraction read as signed: a now of 0xFFFFFFFB and a tick of 5 give 10, and a tick
    // 10 behind now gives -10. This holds while the two lie within about 24 days of each other.
    return static_cast<std::int32_t>(tick - now);
}
} // namespace

const char* frameReasonName(FrameReason reason) {
    switch (reason) {
    case FrameReason::None:
        return "none";
    case FrameReason::FirstFrame:
        return "first";
    case FrameReason::Input:
        return "input";
    case FrameReason::AfterInput:
        return "after-input";
    case FrameReason::Window:
        return "window";
    case FrameReason::StateChange:
        return "state";
    case FrameReason::MenuHighlight:
        return "highlight";
    case FrameReason::EffectFade:
        return "fade";
    case FrameReason::ComboCountdown:
        return "combo";
    case FrameReason::Zoom:
        return "zoom";
    case FrameReason::Redeal:
        return "redeal";
    case FrameReason::Timed:
        return "timed";
    case FrameReason::Background:
        return "background";
    case FrameReason::EveryTurn:
        return "every-turn";
    }
    return "unknown";
}

void needFrame(FrameReason reason) {
    // Lower enum values come earlier in the list, so a FirstFrame need is kept over a later
    // StateChange.
    if (nextTurnReason == FrameReason::None || reason < nextTurnReason)
        nextTurnReason = reason;
}

void needFrameAt(std::uint32_t tick, FrameReason reason) {
    // The earliest time wins; the reason of a later one comes back with the
    // frame that draws the earlier one.
    if (timedNeed && millisecondsFrom(timedTick, tick) >= 0)
        return;
    timedNeed = true;
    timedTick = tick;
    timedReason = reason;
}

void needFrameToPollWork(std::uint32_t now) {
    needFrameAt(now + backgroundPollMs, FrameReason::Background);
}

FrameReason takeFrameNeed(std::uint32_t now) {
    FrameReason reason = nextTurnReason;
    // A next-turn reason wins over the timed one, and the timed need counts from its tick onward,
    // ticks already past included.
    if (reason == FrameReason::None && timedNeed && millisecondsFrom(now, timedTick) <= 0)
        reason = timedReason;
    if (reason != FrameReason::None)
        clearFrameNeeds();
    return reason;
}

int millisecondsUntilFrameNeed(std::uint32_t now, int limit) {
    if (nextTurnReason != FrameReason::None)
        return 0;
    if (!timedNeed)
        return limit;
    // A tick already past gives a negative distance, which is clamped to 0.
    return std::clamp(millisecondsFrom(now, timedTick), 0, limit);
}

void clearFrameNeeds() {
    nextTurnReason = FrameReason::None;
    timedNeed = false;
    timedReason = FrameReason::None;
}
