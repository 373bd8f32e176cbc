#include "app/FrameLoop.h"

#include "app/FrameNeed.h"
#include "app/FrameReport.h"
#include "app/GLWindow.h"
#include "app/GameFlow.h"
#include "app/GameState.h"
#include "app/Input.h"
#include "audio/GameAudio.h"
#include "base/Clock.h"
#include "base/Environment.h"

namespace {
// The playlist step while no frames are drawn, and so the longest wait.
constexpr std::uint32_t musicStepMilliseconds = 100;

bool everyTurn = false;
bool idleReported = true;
std::uint32_t lastMusicStep = 0;

void drawFrame(FrameReason reason) {
    prepareScreens();
    const std::int32_t state = gameState;
    runFrame();
    window.swapBuffers();
    endFrameInput();
    // The step that changed the state drew the old screen's picture.
    if (gameState != state)
        needFrame(FrameReason::StateChange);
    // A step that acts on input part-way through a frame (the background
    // choice drawn before it) shows all of it only in the next.
    if (reason == FrameReason::Input)
        needFrame(FrameReason::AfterInput);
    reportFrame(state, reason);
}

// Frames run the playlist step themselves; the first one starts the music.
void stepMusicWithoutFrames(std::uint32_t now) {
    if (gameState == Starting || now - lastMusicStep < musicStepMilliseconds)
        return;
    lastMusicStep = now;
    updateMusic(false);
}
} // namespace

void startFrameLoop() {
    everyTurn = environmentFlag("VELDRIN_CONTINUOUS_FRAMES");
    needFrame(FrameReason::FirstFrame);
}

int idleTurn() {
    const std::uint32_t now = tickCount();
    if (everyTurn)
        needFrame(FrameReason::EveryTurn);
    if (windowActive) {
        if (const FrameReason reason = takeFrameNeed(now); reason != FrameReason::None) {
            drawFrame(reason);
            idleReported = false;
            lastMusicStep = now;
            return 0;
        }
    }
    stepMusicWithoutFrames(now);
    if (!idleReported) {
        reportIdle();
        idleReported = true;
    }
    if (!windowActive)
        return static_cast<int>(musicStepMilliseconds);
    return millisecondsUntilFrameNeed(now, static_cast<int>(musicStepMilliseconds));
}
