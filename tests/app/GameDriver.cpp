/*
 * Runs the real game inside the test process. GameEnvironment::SetUp sets the settings globals,
 * installs a hand-set tick source and an effect recorder, starts silent sound, loads the run
 * folder's music and effects, opens the window and runs the first frame; each failing step records
 * a reason and returns, leaving the game unavailable. Tests then drive the game through pointAt,
 * tap and clickAt, which set the game's input globals and run one frame once background work has
 * settled. resetGame returns the globals to a known start between tests, and grabFrame and
 * saveFrame read back and store what the last frame drew.
 */
#include "GameDriver.h"

#include "app/GLWindow.h"
#include "app/GameDeal.h"
#include "app/GameFlow.h"
#include "app/GameState.h"
#include "app/Input.h"
#include "app/PlayState.h"
#include "app/PositionAdvice.h"
#include "app/Settings.h"
#include "audio/GameAudio.h"
#include "base/Clock.h"
#include "board/ViewSize.h"
#include "gfx/GLFont.h"
#include "gfx/Scene.h"
#include "menu/Menu.h"
#include "platform/VirtualKeys.h"

#include <GL/gl.h>
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace gametest {

// The game reads this as its tick count once SetUp installs injectedTicks as the tick source;
// tests move it by hand.
std::uint32_t now = 0;
std::vector<PlayedEffect> played;

namespace {
bool available = false;
std::string why;
// Stays -1 when SetUp stops before the window opens.
std::int32_t firstState = -1;
// resetGame sets lastMatchTime to 0, so starting the clock here puts the last match 10'000'000 ms
// in the past.
constexpr std::uint32_t freshTime = 10'000'000; // far from 0, which stands for "long ago"

std::uint32_t injectedTicks() {
    return now;
}
// Installed as the effect listener: each effect the game asks for is appended, so tests compare
// played with expected lists.
void recordEffect(int effect, int volume) {
    played.push_back({effect, volume});
}

// Called in SetUp and again in every reset, so settings a test changed do not reach the next one;
// playlistCount is taken from the list so the two stay in step.
void configure() {
    window.width = screenWidth;
    window.height = screenHeight;
    window.bits = 24;
    viewWidth = screenWidth;
    viewHeight = screenHeight;
    musicVolume = 40;
    sfxVolume = 100;
    background = 0;
    backgroundOn = true;
    playlist = {"sound\\lotus.mod", "sound\\bamboo.mod"};
    playlistCount = static_cast<std::int32_t>(playlist.size());
}

// Steps back with the menu's own selectPrevious until item 0, records that item as the reported
// one so no change of item is pending, and shows every item's first value.
void rewindMenu(Menu& menu) {
    while (menu.currentItem() != 0)
        menu.selectPrevious();
    menu.reportedItem = menu.current;
    for (MenuItem& item : menu.items)
        item.toggleIndex = 0;
}
} // namespace

// Each effect becomes "(effect,volume) " with a trailing space, for failure messages.
std::string describe(const std::vector<PlayedEffect>& effects) {
    std::string text;
    for (const PlayedEffect& e : effects)
        text += "(" + std::to_string(e.effect) + "," + std::to_string(e.volume) + ") ";
    return text;
}

void GameEnvironment::SetUp() {
    // On every early return available stays false, so GameTest fails with this reason instead of
    // touching a game that is not there.
    if (std::getenv("DISPLAY") == nullptr) {
        why = "needs an X display";
        return;
    }
    // The playlist and other data files are named by relative paths, so the working directory must
    // be the run folder.
    if (chdir(VELDRIN_RUN_DIR) != 0) {
        why = "cannot enter the run folder " VELDRIN_RUN_DIR;
        return;
    }
    // The last argument 0 keeps any VELDRIN_AUDIO value already set.
    setenv("VELDRIN_AUDIO", "nosound", 0);
    configure();
    // The tick source and listener go in before sound starts and before the first frame, so both
    // already see the injected clock and are recorded.
    setTickSource(injectedTicks);
    setEffectListener(recordEffect);
    now = freshTime;
    if (!initSound(44100, true, true, true, 8, 32, 16)) {
        why = "the sound system did not start";
        return;
    }
    setMusicVolume(musicVolume);
    setSfxVolume(sfxVolume);
    if (!loadFirstModule() || !loadSoundEffects()) {
        why = "music or effects of the run folder did not load";
        return;
    }
    if (!window.create("MyGL window", windowProc, [] { return initScene(background); })) {
        why = "the game window did not open";
        return;
    }
    // Read before runFrame, so tests can check the state the game began in.
    firstState = gameState;
    runFrame();
    available = true;
}

// Ends play and frees the board before sound and the window go, then removes the injected tick
// source and the effect listener.
void GameEnvironment::TearDown() {
    endPlaying();
    delete board;
    board = nullptr;
    exitSound();
    window.destroy();
    setTickSource(nullptr);
    setEffectListener(nullptr);
}

bool gameAvailable() {
    return available;
}
const std::string& whyUnavailable() {
    return why;
}
std::int32_t stateBeforeFirstFrame() {
    return firstState;
}

void resetGame() {
    // Waited for first, so no work a frame started is still running while the board is deleted and
    // the globals are reset.
    waitForBackgroundWork();
    endPlaying();
    delete board;
    board = nullptr;
    configure();
    gameState = InMainMenu;
    score = 0;
    highScore = 0;
    comboLevel = 0;
    lastMatchTime = 0;
    effectPicture = 1;
    layoutChoice = 0;
    tileSetChoice = 0;
    autoShuffle = false;
    winnableDeals = false;
    setMusicVolume(musicVolume);
    setSfxVolume(sfxVolume);
    rewindMenu(gameMenu);
    rewindMenu(optionsMenu);
    // Drops any key or click a test left pressed; SDL_FlushEvents then drops queued events such as
    // the quit messages Quitting posts.
    std::memset(keys, 0, sizeof keys);
    clicked = false;
    pointAt(0, 0);
    now = freshTime;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    played.clear();
}

void waitForBackgroundWork() {
    // Polls every real millisecond; after a minute it returns anyway and the next frame runs with
    // the work unfinished.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!(positionAdviceSettled() && dealWorkSettled()) &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void frame() {
    waitForBackgroundWork();
    runFrame();
}

void pointAt(int x, int y) {
    mouseX = x;
    mouseY = y;
}

void tap(int virtualKey) {
    // Only presses the key; the game's frame is what releases it, as the menu tests check.
    keys[virtualKey] = 1;
    frame();
}

void clickAt(int x, int y) {
    pointAt(x, y);
    // clickX, clickY and clicked are the press the game reads, kept apart from the pointer
    // position set just before.
    clickX = x;
    clickY = y;
    clicked = true;
    frame();
}

void selectMenuItem(int item) {
    // The menu is picked from gameState; Down wraps from the last item to the first, so the loop
    // reaches any item from any start.
    Menu& menu = gameState == InOptions ? optionsMenu : gameMenu;
    while (menu.currentItem() != item)
        tap(VK_DOWN_KEY);
}

void startNewGame() {
    ASSERT_EQ(gameState, InMainMenu);
    selectMenuItem(0);
    tap(VK_ENTER);
    ASSERT_EQ(gameState, Playing);
    ASSERT_NE(board, nullptr);
}

void clickTile(const boardprobe::Cell& cell) {
    // Pixels are worked out afresh from the board as it is now, since what a pixel picks depends
    // on the tiles left.
    const auto pixels = boardprobe::pixelsOfFreeTiles(*board);
    auto found = pixels.find(cell);
    ASSERT_NE(found, pixels.end()) << "no pixel picks the tile";
    clickAt(found->second.x, found->second.y);
}

bool removeFreePair() {
    const auto pair = boardprobe::findFreePair(*board);
    if (!pair) {
        ADD_FAILURE() << "no free matching pair";
        return false;
    }
    const auto pixels = boardprobe::pixelsOfFreeTiles(*board);
    if (!pixels.contains(pair->first) || !pixels.contains(pair->second)) {
        ADD_FAILURE() << "a tile of the pair cannot be clicked";
        return false;
    }
    // Taken before the clicks so the check below can tell whether exactly two tiles went.
    const std::int32_t before = board->tilesLeft();
    clickAt(pixels.at(pair->first).x, pixels.at(pair->first).y);
    clickAt(pixels.at(pair->second).x, pixels.at(pair->second).y);
    // The second click may end the game and delete the board, or clear it, so the count is checked
    // only for a board that remains and is not cleared.
    if (board != nullptr && board->tilesLeft() != before - 2 && !board->isCleared()) {
        ADD_FAILURE() << "the two clicks removed no pair";
        return false;
    }
    return true;
}

// Averages (r+g+b)/3 over the half-open box [left,right) x [top,bottom); an empty box gives 0
// rather than dividing by zero. Example: one pixel (30,60,90) gives 60.
double Frame::meanBrightness(int left, int top, int right, int bottom) const {
    double sum = 0;
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x, ++count)
            sum += (at(x, y)[0] + at(x, y)[1] + at(x, y)[2]) / 3.0;
    return count == 0 ? 0 : sum / count;
}

// A pixel counts only when all three channels reach the threshold, so pure red at 255,0,0 does not
// count.
int Frame::brightPixels(int left, int top, int right, int bottom, int threshold) const {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (at(x, y)[0] >= threshold && at(x, y)[1] >= threshold && at(x, y)[2] >= threshold)
                ++count;
    return count;
}

Frame grabFrame() {
    Frame frame;
    frame.width = window.width;
    frame.height = window.height;
    std::vector<unsigned char> bottomUp(static_cast<std::size_t>(frame.width) * frame.height * 3);
    // Alignment 1 packs rows of width*3 bytes end to end to match the buffer; the default of 4
    // would pad rows whose length is not a multiple of 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgb.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(frame.width) * 3;
    // OpenGL gives the bottom row first, so rows are copied in reverse for Frame::at's top-first
    // order: with height 1024, output row 0 comes from input row 1023.
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(&frame.rgb[y * row], &bottomUp[(frame.height - 1 - y) * row], row);
    return frame;
}

void saveFrame(const Frame& frame, const std::string& name) {
    const char* folder = std::getenv("VELDRIN_SCREENSHOT_DIR");
    // An unset or empty variable means nothing is written.
    if (folder == nullptr || *folder == '\0')
        return;
    std::ofstream out(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
    // Binary PPM: magic P6, width and height, maximum value 255, then the raw RGB rows, top first.
    out << "P6\n" << frame.width << " " << frame.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(frame.rgb.data()),
              static_cast<std::streamsize>(frame.rgb.size()));
}

} // namespace gametest
