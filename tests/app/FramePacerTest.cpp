#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {
using std::chrono::milliseconds;
using Clock = FramePacer::Clock;

// Runs frames that each take the given time to draw and swap (the swap
// included), honouring every wait the pacer asks for exactly, and returns the
// waits in whole milliseconds.
std::vector<long> waitsFor(FramePacer& pacer, const std::vector<int>& frameMilliseconds) {
    Clock::time_point now{};
    std::vector<long> waits;
    for (int drawing : frameMilliseconds) {
        now += milliseconds(drawing);
        Clock::duration wait = pacer.delayAfterSwap(now);
        waits.push_back(std::chrono::duration_cast<milliseconds>(wait).count());
        now += wait;
    }
    return waits;
}
} // namespace

TEST(FramePacerTest, PeriodFollowsTheRefreshRateAndSixtyWhenUnknown) {
    struct Case {
        int refreshRate;
        long microseconds;
    } cases[] = {{60, 16666}, {0, 16666}, {-5, 16666}, {100, 10000}, {144, 6944}};
    for (const Case& c : cases)
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(
                      FramePacer(c.refreshRate).period())
                      .count(),
                  c.microseconds)
            << c.refreshRate << " Hz";
}

TEST(FramePacerTest, QuickFramesWaitForTheRestOfTheirPeriod) {
    FramePacer pacer(100); // 10 ms
    // The first frame starts the schedule; later ones wait out their period.
    EXPECT_EQ(waitsFor(pacer, {2, 2, 4, 8}), (std::vector<long>{0, 8, 6, 2}));
}

TEST(FramePacerTest, SwapsThatWaitForTheDisplayAreNotDelayedFurther) {
    FramePacer pacer(100);
    // A swap that waited returns when the next refresh is due, or a hair before.
    EXPECT_EQ(waitsFor(pacer, {10, 10, 9, 10, 10}), (std::vector<long>{0, 0, 0, 0, 0}));
}

TEST(FramePacerTest, LateFramesStartTheScheduleAfreshWithoutCatchingUp) {
    FramePacer pacer(100);
    // 25 ms late: no wait, and the next quick frame waits its full period again.
    EXPECT_EQ(waitsFor(pacer, {2, 25, 2, 2}), (std::vector<long>{0, 0, 8, 8}));
}

TEST(FramePacerTest, AnOversleepIsTakenFromTheNextWait) {
    FramePacer pacer(100);
    Clock::time_point now{};
    pacer.delayAfterSwap(now);
    now += milliseconds(2);
    EXPECT_EQ(pacer.delayAfterSwap(now), milliseconds(8));
    now += milliseconds(8 + 3 + 2); // slept 3 ms too long, then drew for 2 ms
    EXPECT_EQ(pacer.delayAfterSwap(now), milliseconds(5));
}

TEST(FramePacerTest, SwitchedOffItNeverWaits) {
    FramePacer pacer(100, false);
    EXPECT_FALSE(pacer.enabled());
    EXPECT_EQ(waitsFor(pacer, {1, 1, 1}), (std::vector<long>{0, 0, 0}));
}
