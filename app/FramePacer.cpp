#include "app/FramePacer.h"

namespace {
constexpr int unknownRefreshRate = 60;
// Swaps that wait for the display return within this share of a period of
// when they are due; below it a wait would only push the next frame past the
// display's next refresh.
constexpr int slackDivisor = 8;
} // namespace

FramePacer::FramePacer(int refreshRate, bool enabled)
    : framePeriod(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) /
                  (refreshRate > 0 ? refreshRate : unknownRefreshRate)),
      pacing(enabled) {}

FramePacer::Clock::duration FramePacer::delayAfterSwap(Clock::time_point now) {
    if (!pacing)
        return Clock::duration::zero();
    if (started && nextFrameDue - now > framePeriod / slackDivisor) {
        Clock::duration wait = nextFrameDue - now;
        nextFrameDue += framePeriod; // an oversleep is taken from the next wait
        return wait;
    }
    started = true;
    nextFrameDue = now + framePeriod;
    return Clock::duration::zero();
}
