/*
 * Tests the frame-need queue through its free functions: needFrame and needFrameAt record reasons,
 * millisecondsUntilFrameNeed tells how long the loop may sleep up to a limit, takeFrameNeed
 * returns and clears what is due, and frameReasonName gives report names. The queue is global
 * state, so each test clears it before and after.
 */
#include "app/FrameNeed.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {
class FrameNeedTest : public testing::Test {
  protected:
    // Clearing in TearDown as well keeps a need left by one test from reaching the next suite in
    // the process.
    void SetUp() override { clearFrameNeeds(); }
    void TearDown() override { clearFrameNeeds(); }
};

TEST_F(FrameNeedTest, NothingAskedForDrawsNothingAndWaitsTheLimit) {
    EXPECT_EQ(takeFrameNeed(1'000), FrameReason::None);
    EXPECT_EQ(millisecondsUntilFrameNeed(1'000, 100), 100);
}

TEST_F(FrameNeedTest, ANeedForNowIsTakenOnceWithTheFirstReasonOfTheList) {
    needFrame(FrameReason::EffectFade);
    needFrame(FrameReason::Input);
    needFrame(FrameReason::Zoom);
    EXPECT_EQ(millisecondsUntilFrameNeed(1'000, 100), 0);
    // Input is asked for second yet is the one taken, so the reason follows the order of the
    // reason list, not the order of the calls.
    EXPECT_EQ(takeFrameNeed(1'000), FrameReason::Input);
    EXPECT_EQ(takeFrameNeed(1'000), FrameReason::None) << "taken with the frame";
}

TEST_F(FrameNeedTest, ATimedNeedWaitsForItsTickAndTheEarliestWins) {
    // In the wrap case 0x10 lies 0x20 ticks after 0xFFFFFFF0 in 32-bit arithmetic, so the wait is
    // 32, and due - 1 wraps to 0xF.
    struct Case {
        const char* name;
        std::uint32_t now;
        std::uint32_t first; // asked for first
        std::uint32_t second;
        int wait;          // with a limit of 100 ms
        std::uint32_t due; // when the frame is drawn
    } cases[] = {
        {"the earlier one asked for second", 1'000, 1'050, 1'030, 30, 1'030},
        {"the earlier one asked for first", 1'000, 1'030, 1'050, 30, 1'030},
        {"beyond the limit", 1'000, 5'000, 6'000, 100, 5'000},
        {"already past", 1'000, 900, 5'000, 0, 1'000},
        {"across the tick count's wrap", 0xFFFF'FFF0u, 0x10u, 0x20u, 32, 0x10u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearFrameNeeds();
        needFrameAt(c.first, FrameReason::ComboCountdown);
        needFrameAt(c.second, FrameReason::Timed);
        EXPECT_EQ(millisecondsUntilFrameNeed(c.now, 100), c.wait);
        // An already-past need is due at now itself, so there is no earlier tick to probe.
        if (c.due != c.now) {
            EXPECT_EQ(takeFrameNeed(c.due - 1), FrameReason::None) << "a millisecond early";
        }
        EXPECT_NE(takeFrameNeed(c.due), FrameReason::None);
        // One take clears the later timed need as well, so a take far past both deadlines finds
        // nothing.
        EXPECT_EQ(takeFrameNeed(c.due + 100'000), FrameReason::None) << "both taken";
    }
}

TEST_F(FrameNeedTest, ReasonsHaveTheNamesTheFrameReportPrints) {
    EXPECT_STREQ(frameReasonName(FrameReason::Input), "input");
    EXPECT_STREQ(frameReasonName(FrameReason::ComboCountdown), "combo");
    EXPECT_STREQ(frameReasonName(FrameReason::EffectFade), "fade");
}
} // namespace
