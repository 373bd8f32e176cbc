// Captures the pictures of the game's screens into a folder, to compare two
// builds pixel for pixel (a change that should only make drawing faster must
// leave every one of them as it was):
//
//   frame_capture FOLDER    # writes FOLDER/NAME.ppm, one a screen
//   compare -metric AE before/NAME.ppm after/NAME.ppm null:
//
// With a number of frames after the folder it also draws that many frames of
// the main menu and of the board seen straight on, each finished, and prints
// the processor time (all threads) a frame took: the drawing's cost with less
// of the noise that other work on the machine puts into frame rates.
//
// The game runs in this process the way the in-process tests drive it (the run
// folder's data, the test X server's 1280 x 1024 mode, a clock set by hand), so
// that every deal and every picture is the same in every run.
#include "GameDriver.h"

#include "app/GameState.h"
#include "app/Input.h"
#include "board/Mahjong.h"
#include "platform/VirtualKeys.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

using namespace gametest;

namespace {
void capture(const char* name) {
    saveFrame(grabFrame(), name);
    std::printf("%s\n", name);
}

// The picture after a second frame at the same input: a frame drawn after
// input shows all it did only in the next.
void settleAndCapture(const char* name) {
    frame();
    frame();
    capture(name);
}

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Processor milliseconds per finished frame over `count` frames.
void timeFrames(const char* name, int count) {
    if (count <= 0)
        return;
    frame();
    glFinish();
    const double start = processSeconds();
    for (int i = 0; i < count; ++i) {
        frame();
        glFinish();
    }
    std::printf("%s: %.2f ms CPU a frame\n", name, (processSeconds() - start) * 1000 / count);
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER [FRAMES]\n", argv[0]);
        return 2;
    }
    const int timedFrames = argc == 3 ? std::atoi(argv[2]) : 0;
    setenv("VELDRIN_SCREENSHOT_DIR", argv[1], 1);
    testing::InitGoogleTest(&argc, argv);
    GameEnvironment environment;
    environment.SetUp();
    if (!gameAvailable()) {
        std::fprintf(stderr, "no game: %s\n", whyUnavailable().c_str());
        return 1;
    }
    resetGame();
    settleAndCapture("main_menu");
    timeFrames("main menu", timedFrames);
    pointAt(300, 420); // over the menu's items
    settleAndCapture("main_menu_highlight");
    pointAt(5, 5);
    selectMenuItem(1);
    tap(VK_ENTER);
    settleAndCapture("options_menu");
    tap(VK_ESC);
    startNewGame();
    pointAt(640, 512);
    settleAndCapture("game_straight_on");
    timeFrames("board straight on", timedFrames);
    pointAt(60, 60);
    settleAndCapture("game_from_the_top_left");
    pointAt(1220, 980);
    settleAndCapture("game_from_the_bottom_right");
    keys[VK_KEY_H] = 1;
    frame();
    keys[VK_KEY_H] = 0;
    settleAndCapture("game_hint");
    removeFreePair();
    capture("game_effect_picture");
    if (const auto pair = boardprobe::findFreePair(*board)) {
        clickTile(pair->first);
        settleAndCapture("game_selected_tile");
        clickTile(pair->first); // cancelled again
    }
    keys[VK_F1_KEY] = 1;
    settleAndCapture("help");
    keys[VK_F1_KEY] = 0;
    // The last pair of a fresh board, and the main menu's notice of the cleared board.
    tap(VK_ESC);
    frame();
    startNewGame();
    const boardprobe::Cell low{0, 0, 1}, high{0, 7, 1};
    if (boardprobe::arrangeFaces(*board, {{low, 1}, {high, 1}}) &&
        boardprobe::clearAllBut(*board, {low, high})) {
        frame();
        board->clickTile(low.column, low.row, low.layer);
        board->clickTile(high.column, high.row, high.layer);
        frame(); // the game's last frame
        settleAndCapture("board_cleared");
    } else {
        std::fprintf(stderr, "could not leave the last pair on the board\n");
    }
    environment.TearDown();
    return testing::Test::HasFailure() ? 1 : 0;
}
