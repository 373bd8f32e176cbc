// The main loop's rule for drawing frames (app/FrameNeed.h) driven turn by
// turn with the injected clock: nothing drawn while nothing moves, input and
// the timed displays drawn when they change, and the same scores, combo
// countdown and fade whether or not frames are skipped.

#include "GameFixture.h"

#include "app/FrameLoop.h"
#include "app/FrameNeed.h"
#include "app/FramePacer.h"
#include "app/GLWindow.h"
#include "app/GameState.h"
#include "app/Input.h"
#include "audio/AudioLayer.h"
#include "board/Mahjong.h"
#include "gfx/GLFont.h"
#include "platform/VirtualKeys.h"

#include <mikmod.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace gametest;

namespace {
// The clock moves on by this much for every frame drawn, as the display's
// period does with the loop's frame pacing; a long one keeps the frames that
// are drawn on every turn few. The rule itself does not depend on it.
constexpr std::uint32_t framePeriod = 100;

// What a drawn frame showed, at its tick relative to the start of a run.
struct Shown {
    std::uint32_t at;
    std::int32_t combo;
    std::int32_t score;
    bool effectPicture; // the pair's picture, fading
    std::string nextMove;
};

class LoopRun {
  public:
    explicit LoopRun(bool frameOnEveryTurn) : everyTurn(frameOnEveryTurn), origin(now) {}

    // Turns the loop with no event pending until the clock reaches `until`
    // (relative to the start): a drawn frame takes a period, a wait as long as
    // it asks. An event that comes at `until` ends a wait or a period early.
    void turnUntil(std::uint32_t until) {
        while (static_cast<std::int32_t>(origin + until - now) > 0) {
            if (everyTurn)
                needFrame(FrameReason::EveryTurn); // what VELDRIN_CONTINUOUS_FRAMES does
            const std::uint32_t at = now;
            const int wait = idleTurn();
            const std::uint32_t left = origin + until - now;
            if (wait == 0) {
                shown.push_back({at - origin, comboLevel, score,
                                 at - lastMatchTime < 1000 && lastMatchTime != 0,
                                 hudFont.textBuffer});
                now += std::min(framePeriod, left);
            } else {
                now += std::min(static_cast<std::uint32_t>(wait), left);
            }
        }
    }
    // A left click at `at`, as the window procedure records it, and the turns
    // until the loop has drawn what it asks for.
    void clickAt(std::uint32_t at, const boardprobe::PixelPoint& point) {
        turnUntil(at);
        windowProc(WindowEvent{WindowEvent::LeftButtonDown, point.x, point.y});
        mouseX = point.x; // the pointer is there too
        mouseY = point.y;
        turnUntil(at + 2 * framePeriod);
    }
    // Two clicks on a free matching pair from `at` on.
    void removePairAt(std::uint32_t at) {
        const auto pair = boardprobe::findFreePair(*board);
        ASSERT_TRUE(pair.has_value());
        const auto pixels = boardprobe::pixelsOfFreeTiles(*board);
        ASSERT_TRUE(pixels.contains(pair->first) && pixels.contains(pair->second));
        const std::int32_t before = board->tilesLeft();
        clickAt(at, pixels.at(pair->first));
        clickAt(at + 2 * framePeriod, pixels.at(pair->second));
        ASSERT_EQ(board->tilesLeft(), before - 2);
    }

    // The ticks at which the combo level fell.
    std::vector<std::uint32_t> decays() const {
        std::vector<std::uint32_t> ticks;
        for (std::size_t i = 1; i < shown.size(); ++i)
            if (shown[i].combo < shown[i - 1].combo)
                ticks.push_back(shown[i].at);
        return ticks;
    }
    // Each change of what the panel says, in order.
    std::vector<std::string> panelChanges() const {
        std::vector<std::string> changes;
        for (const Shown& s : shown) {
            std::string line = std::to_string(s.score) + " " + s.nextMove;
            if (changes.empty() || changes.back() != line)
                changes.push_back(line);
        }
        return changes;
    }
    std::vector<std::uint32_t> ticksWithEffectPicture() const {
        std::vector<std::uint32_t> ticks;
        for (const Shown& s : shown)
            if (s.effectPicture)
                ticks.push_back(s.at);
        return ticks;
    }
    std::size_t framesFrom(std::uint32_t from) const {
        return static_cast<std::size_t>(std::count_if(
            shown.begin(), shown.end(), [&](const Shown& s) { return s.at >= from; }));
    }

    std::vector<Shown> shown;

  private:
    bool everyTurn;
    std::uint32_t origin;
};

class QuietFramesTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        clearFrameNeeds();
        // The clock is the test's: no real waits after the swaps.
        window.pacer = FramePacer(0, false);
    }
    void TearDown() override {
        keys[VK_KEY_Q] = 0;
        clearFrameNeeds();
        window.pacer = FramePacer();
        GameTest::TearDown();
    }

    // One game: three pairs that build a combo, its countdown with a pair
    // in the middle of it, and the fades after each pair.
    static void playCombo(LoopRun& run) {
        startNewGame();
        run.turnUntil(1'000);    // the game is on the screen, nothing moves
        run.removePairAt(1'000); // the pair goes with the second click, at 1.2 s
        run.removePairAt(2'000); // 1 s later: turbo, level 2
        run.turnUntil(7'500);    // falls to 1 at 7.2 s
        run.removePairAt(7'500); // within 5 s of the moved match time: level 2
        run.turnUntil(15'000);   // falls to 1 at 12.7 s and to 0 at 13.7 s
    }
};
} // namespace

TEST_F(QuietFramesTest, ComboAndFadeComeOutTheSameWithAndWithoutSkippingFrames) {
    LoopRun everyFrame(true);
    playCombo(everyFrame);
    ASSERT_FALSE(HasFatalFailure());
    const std::int32_t score1 = score, combo1 = comboLevel;
    resetGame();
    clearFrameNeeds();
    LoopRun quiet(false);
    playCombo(quiet);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(score, score1);
    EXPECT_EQ(comboLevel, combo1);
    EXPECT_EQ(score, 20 + 40 + 40);
    EXPECT_EQ(quiet.panelChanges(), everyFrame.panelChanges());
    // The fades: the same frames, every period for a second after each pair.
    EXPECT_EQ(quiet.ticksWithEffectPicture(), everyFrame.ticksWithEffectPicture());
    // The countdown: when skipping, on the dot; every turn, at the first frame
    // after it.
    const auto skipped = quiet.decays(), drawn = everyFrame.decays();
    ASSERT_EQ(skipped.size(), drawn.size());
    ASSERT_EQ(skipped.size(), 3u);
    for (std::size_t i = 0; i < skipped.size(); ++i) {
        EXPECT_LE(skipped[i], drawn[i]);
        EXPECT_LT(drawn[i] - skipped[i], framePeriod);
    }
    // After the last fade only the two remaining steps of the countdown draw.
    EXPECT_EQ(quiet.framesFrom(7'700 + 1'000 + framePeriod), 2u);
    EXPECT_EQ(everyFrame.framesFrom(8'800), (15'000u - 8'800u) / framePeriod);
}

TEST_F(QuietFramesTest, NothingIsDrawnWhileNothingMovesAndInputDrawsAtOnce) {
    LoopRun run(false);
    run.turnUntil(5'000);
    EXPECT_TRUE(run.shown.empty());
    EXPECT_EQ(millisecondsUntilFrameNeed(now, 100), 100) << "no timer runs in the menu";

    windowProc(WindowEvent{WindowEvent::PointerMoved, 300, 300});
    run.turnUntil(6'000);
    // The frame that reads the pointer and the one after it, then quiet.
    ASSERT_EQ(run.shown.size(), 2u);
    EXPECT_EQ(run.shown[0].at, 5'000u);

    windowProc(WindowEvent{WindowEvent::Exposed});
    run.turnUntil(7'000);
    EXPECT_EQ(run.shown.size(), 3u) << "an exposed window is drawn again";
}

TEST_F(QuietFramesTest, AHeldZoomKeyDrawsEveryFrameUntilLetGo) {
    LoopRun run(false);
    startNewGame();
    run.turnUntil(1'000);
    const float distance = board->cameraDistance();
    const std::size_t before = run.shown.size();
    keys[VK_KEY_Q] = 1;
    needFrame(FrameReason::Input);
    run.turnUntil(2'000);
    const std::size_t held = run.shown.size() - before;
    EXPECT_EQ(held, 1'000 / framePeriod);
    EXPECT_NEAR(board->cameraDistance(), distance + 0.1f * static_cast<float>(held), 1e-3);
    keys[VK_KEY_Q] = 0;
    needFrame(FrameReason::Input);
    run.turnUntil(3'000);
    EXPECT_LE(run.shown.size() - before - held, 2u) << "quiet again once Q is let go";
}

TEST_F(QuietFramesTest, TheNextModuleStartsWhenOneEndsWhileNoFramesAreDrawn) {
    LoopRun run(false);
    run.turnUntil(1'000);
    const std::int32_t track = playlistPosition;
    Player_Stop(); // the module comes to its end
    run.turnUntil(1'500);
    EXPECT_TRUE(run.shown.empty());
    EXPECT_EQ(playlistPosition, (track + 1) % playlistCount);
    EXPECT_TRUE(Player_Active());
}
