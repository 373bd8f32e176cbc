#pragma once

#include <chrono>

// Holds frames to the display's refresh rate where the buffer swap does not
// wait for the display itself (software rendering under a virtual X server
// swaps at once, and the loop, which does not wait between frames while
// something moves, would draw frames nobody sees). Where the swap does wait, frames already arrive
// a period apart and the pacer never delays them. Plain arithmetic on the times it is given, so
// that it is tested without a display.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // refreshRate in frames per second; 0 or less means unknown, taken as 60.
    // A disabled pacer never delays a frame.
    explicit FramePacer(int refreshRate = 0, bool enabled = true);

    // Called right after a swap that ended at `now`: how long to wait before the
    // next frame starts. A frame that ran late (or a wait that overslept by more
    // than the slack) starts the schedule afresh from `now`, so late frames are
    // never followed by a burst of catch-up frames.
    Clock::duration delayAfterSwap(Clock::time_point now);

    Clock::duration period() const { return framePeriod; }
    bool enabled() const { return pacing; }

  private:
    Clock::duration framePeriod;
    bool pacing;
    bool started = false;
    Clock::time_point nextFrameDue;
};
