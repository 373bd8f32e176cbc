#include "platform/EventLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
// The loop takes plain function pointers, so the counts live here.
std::atomic<int> idleTurns{0};
std::atomic<int> dispatched{0};
bool drawsFrames = true;
constexpr int waitWhenIdle = 100; // milliseconds an idle turn asks the loop to wait

int countIdle() {
    ++idleTurns;
    return drawsFrames ? 0 : waitWhenIdle;
}
void countDispatch(const WindowEvent&) {
    ++dispatched;
}

// Runs the loop while another thread posts `userEvents` events and then, after
// `run`, the quit message; returns the idle turns counted.
int idleTurnsWhile(bool framesDrawn, int userEvents, std::chrono::milliseconds run) {
    idleTurns = 0;
    dispatched = 0;
    drawsFrames = framesDrawn;
    std::thread poster([&] {
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        for (int i = 0; i < userEvents; ++i)
            SDL_PushEvent(&event);
        std::this_thread::sleep_for(run);
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    });
    runEventLoop(countDispatch, countIdle);
    poster.join();
    return idleTurns;
}

class EventLoop : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(EventLoop, DispatchesEveryEventAndEndsWithTheQuitMessage) {
    idleTurnsWhile(true, 5, std::chrono::milliseconds(50));
    EXPECT_EQ(dispatched, 5);
}

// Drawing frames, the loop turns without pause; with nothing to draw it waits
// for events as long as the idle turn asks, turning about ten times a second
// instead of spinning a core.
TEST_F(EventLoop, TurnsFreelyWhileDrawingAndWaitsWhileNothingIsDrawn) {
    const auto run = std::chrono::milliseconds(400);
    const int drawing = idleTurnsWhile(true, 0, run);
    const int minimised = idleTurnsWhile(false, 0, run);
    EXPECT_GT(drawing, 1000);
    EXPECT_GE(minimised, 1);
    EXPECT_LE(minimised, 400 / waitWhenIdle + 2);
}

// Events that come while the loop waits are all handled: the wait leaves
// each in the queue for the next turn.
TEST_F(EventLoop, KeepsTheEventsThatEndAWait) {
    idleTurns = 0;
    dispatched = 0;
    drawsFrames = false;
    std::thread poster([] {
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        for (int i = 0; i < 3; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            SDL_PushEvent(&event);
        }
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    });
    runEventLoop(countDispatch, countIdle);
    poster.join();
    EXPECT_EQ(dispatched, 3);
}
} // namespace
