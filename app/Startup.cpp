/*
 * Starts the game: runGame reads the config file and exits at once if it cannot, copies the
 * configured window size into the view size, then initApplication starts the mixer, sets the
 * volumes, loads the first module when there is a playlist, loads the sound effects and creates
 * the window. Any failed sound step shows a message, shuts sound down and returns false. Only
 * after a full start is onExit registered and the event loop entered.
 */
#include "app/Startup.h"

#include "app/Config.h"
#include "app/FrameLoop.h"
#include "app/GLWindow.h"
#include "app/GameState.h"
#include "app/Settings.h"
#include "audio/GameAudio.h"
#include "base/MessageBox.h"
#include "board/ViewSize.h"
#include "gfx/Scene.h"
#include "hiscore/HighScoreDialog.h"
#include "platform/EventLoop.h"
#include "platform/SdlMessageBox.h"

#include <cstdlib>

namespace {
// Starts frame pacing, then hands each event to the window, with idleTurn as the idle step, until
// the event loop returns.
void runMainLoop() {
    startFrameLoop();
    runEventLoop([](const WindowEvent& event) { window.dispatch(event); }, idleTurn);
}
} // namespace

bool initApplication() {
    if (!initSound(gameMixFrequency, true, true, true, gameMusicVoices, gameEffectVoices,
                   gameBufferLength)) {
        messageBox("Cannot init sound system..", "Audio ERROR", BoxIcon::None);
        return false;
    }
    // The configured volumes go to the mixer as unsigned bytes.
    setMusicVolume(static_cast<std::uint8_t>(musicVolume));
    setSfxVolume(static_cast<std::uint8_t>(sfxVolume));
    if (playlistCount != 0 && !loadFirstModule()) {
        messageBox("Nepodarilo se nahrat hudebni soubor.", "MUSIC ERROR", BoxIcon::Error);
        // onExit is not yet registered here, so sound has to be shut down on this path.
        exitSound();
        return false;
    }
    if (!loadSoundEffects()) {
        messageBox("Nepodarilo se nahrat zvukovy soubor.", "SOUND ERROR", BoxIcon::Error);
        exitSound();
        return false;
    }
    // The window is given initScene with the configured background as its setup step, and create's
    // result becomes the result of the whole start.
    return window.create("MyGL window", windowProc, [] { return initScene(background); });
}

void onExit() {
    exitSound();
    window.destroy();
    showHighScoreDialog(highScore);
}

int runGame() {
    installSdlMessageBox();
    if (!readConfigFile()) {
        messageBox("Nepodarilo se otevrit configuracni soubor.\nSpustte prosim SETUP.EXE.", "SETUP",
                   BoxIcon::None);
        std::exit(1);
    }
    // The board's pick sees the window through these; they must hold the
    // configured mode before the first board is made.
    viewWidth = window.width;
    viewHeight = window.height;
    highScore = 0;
    if (!initApplication()) {
        exitSound();
        return 1;
    }
    // Registered only after a full start, so onExit never runs before the window exists; the exit
    // on a missing config file comes before this.
    std::atexit(onExit);
    runMainLoop();
    freeSoundEffects();
    return 0;
}
