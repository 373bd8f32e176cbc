// A game in progress: camera, clicks, scoring with the combo clock, take-back,
// re-deal, the automatic re-deal, the heads-up display and the effect picture,
// and one whole game played to its end.

#include "GameFixture.h"

#include "app/Background.h"
#include "app/GLWindow.h"
#include "app/GameState.h"
#include "app/Input.h"
#include "app/Settings.h"
#include "audio/GameAudio.h"
#include "board/Mahjong.h"
#include "gfx/BoardDrawing.h"
#include "gfx/GLFont.h"
#include "platform/VirtualKeys.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

using namespace gametest;
using boardprobe::Cell;

namespace {
using Faces = std::array<std::int32_t, boardLayers * boardRows * boardColumns>;

// Copies every tile's face in layer, row, column order into one flat array, so whole boards
// compare with == and an arrangement can be written back in the same order.
Faces facesOf(const Mahjong& b) {
    Faces faces{};
    int i = 0;
    for (const auto& layer : b.tiles)
        for (const auto& row : layer)
            for (const Tile& cell : row)
                faces[i++] = cell.face;
    return faces;
}

// Read after frame() this gives the NEXT MOVE line, since the tests expect it as the frame's last
// text; the returned std::string is a copy, so later frames leave it unchanged.
std::string nextMoveShown() {
    return hudFont.textBuffer;
} // the frame's last text

class PlayTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // When the base fixture skipped or failed there is no game to start.
        if (IsSkipped() || HasFatalFailure())
            return;
        startNewGame();
        // The screen centre keeps the camera straight, yaw and pitch 0, as
        // TheBoardTurnsAfterThePointer checks.
        pointAt(screenWidth / 2, screenHeight / 2);
        frame();
        // Effects of the first frame are dropped so each test sees only the sounds its own actions
        // play.
        played.clear();
    }
};
} // namespace

TEST_F(PlayTest, PairsScoreWithTheComboClock) {
    // Points are 20 plus 10 per combo level: a pair under 5 s after the last raises the level by
    // one, giving 30 at level 1; under 1.5 s it rises by two, so levels 2 and 4 give 40 and 60.
    struct Pair {
        std::uint32_t after; // ms since the previous pair
        std::int32_t points;
        int effect;
        std::int32_t picture;
        std::int32_t combo;
    };
    struct Case {
        const char* name;
        std::vector<Pair> pairs;
    } cases[] = {
        {"after a pause: 20 with the bang", {{60'000, 20, SFX_MIN, 1, 0}}},
        {"3 s later: 30 with the combo picture",
         {{60'000, 20, SFX_MIN, 1, 0}, {3'000, 30, SFX_MIN, 2, 1}}},
        {"1 s apart: 40, then 60, with the turbo picture",
         {{60'000, 20, SFX_MIN, 1, 0}, {1'000, 40, SFX_MAX, 3, 2}, {1'000, 60, SFX_MAX, 3, 4}}},
        {"5 s is a pause", {{60'000, 20, SFX_MIN, 1, 0}, {5'000, 20, SFX_MIN, 1, 0}}},
        {"4.999 s still combos", {{60'000, 20, SFX_MIN, 1, 0}, {4'999, 30, SFX_MIN, 2, 1}}},
        {"1.5 s is no turbo", {{60'000, 20, SFX_MIN, 1, 0}, {1'500, 30, SFX_MIN, 2, 1}}},
        {"1.499 s is turbo", {{60'000, 20, SFX_MIN, 1, 0}, {1'499, 40, SFX_MAX, 3, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset game, and the 60 s before its first pair put that pair
        // past any combo.
        resetGame();
        startNewGame();
        for (const Pair& pair : c.pairs) {
            now += pair.after;
            const std::int32_t before = score;
            played.clear();
            pointAt(screenWidth / 2, screenHeight / 2);
            ASSERT_TRUE(removeFreePair());
            EXPECT_EQ(score - before, pair.points);
            // The selecting click plays SFX_BEEP with 200 and the removing click the case's effect
            // with 255.
            EXPECT_EQ(played, (std::vector<PlayedEffect>{{SFX_BEEP, 200}, {pair.effect, 255}}))
                << describe(played);
            EXPECT_EQ(effectPicture, pair.picture);
            EXPECT_EQ(comboLevel, pair.combo);
            // The combo clock restarts at every pair.
            EXPECT_EQ(lastMatchTime, now);
            EXPECT_EQ(effectX, mouseX); // where the pointer is
            EXPECT_EQ(effectY, mouseY);
        }
    }
}

TEST_F(PlayTest, TheComboWanesAfterFiveSecondsOneLevelASecond) {
    now += 60'000;
    ASSERT_TRUE(removeFreePair()); // level 0
    now += 1'000;
    ASSERT_TRUE(removeFreePair()); // level 2
    now += 3'000;
    ASSERT_TRUE(removeFreePair()); // level 3
    // Levels ran 0, then 2 by a turbo pair, then 3 by a plain combo, so NEXT MOVE reads 20 + 10 ×
    // 3 = 50.
    ASSERT_EQ(comboLevel, 3);
    const std::uint32_t last = now;
    struct Step {
        std::uint32_t at;
        const char* shown;
    } steps[] = {{4'999, "NEXT MOVE +50"}, {5'000, "NEXT MOVE +40"}, {5'500, "NEXT MOVE +40"},
                 {6'000, "NEXT MOVE +30"}, {7'000, "NEXT MOVE +20"}, {9'000, "NEXT MOVE +20"}};
    // Level 3 holds until 5 s after the pair, then falls one level per further second: 2 at 5 s
    // and 5.5 s, 1 at 6 s, 0 at 7 s, and it stays at 0 after that.
    for (const Step& step : steps) {
        now = last + step.at;
        frame();
        EXPECT_EQ(nextMoveShown(), step.shown) << step.at << " ms";
    }
    EXPECT_EQ(comboLevel, 0);
}

TEST_F(PlayTest, ANewGameWithinFiveSecondsOfTheLastPairCombos) {
    now += 60'000;
    ASSERT_TRUE(removeFreePair());
    now += 500;
    // Esc ends the game and the next frame returns to the main menu; the pair below still combos,
    // so neither that nor the new game resets the combo clock.
    tap(VK_ESC);
    frame(); // game over, main menu
    now += 500;
    startNewGame();
    EXPECT_EQ(comboLevel, 0);
    EXPECT_EQ(score, 0);
    now += 1'000; // 2 s after the last pair of the previous game
    pointAt(screenWidth / 2, screenHeight / 2);
    played.clear();
    ASSERT_TRUE(removeFreePair());
    // 2 s after the last pair is a plain combo: level 1, 30 points, picture 2 and SFX_MIN.
    EXPECT_EQ(score, 30);
    EXPECT_EQ(effectPicture, 2);
    EXPECT_EQ(played.back(), (PlayedEffect{SFX_MIN, 255}));
}

TEST_F(PlayTest, TakeBackCostsThirtyAndNothingWhenNothingIsLeftToTakeBack) {
    // After one pair the score is 20; the take-back costs 30, giving -10, and puts both tiles
    // back, so 144 remain.
    struct Case {
        const char* name;
        int pairsFirst;
        std::int32_t score;
        bool selectionStays;
        bool comboClockStays;
    } cases[] = {{"at the start: no cost, the selection and the clock stay", 0, 0, true, true},
                 {"after a pair, the pair comes back", 1, -10, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGame();
        startNewGame();
        pointAt(screenWidth / 2, screenHeight / 2);
        for (int i = 0; i < c.pairsFirst; ++i) {
            now += 60'000;
            ASSERT_TRUE(removeFreePair());
        }
        // Setting the clock to now lets the check below tell a kept clock from one reset to 0.
        lastMatchTime = now;
        clickTile(boardprobe::freeTiles(*board).front());
        ASSERT_NE(board->selectedTile, nullptr);
        tap(VK_KEY_B);
        // The key is consumed, so the frame below cannot take back a second time.
        EXPECT_EQ(keys[VK_KEY_B], 0);
        EXPECT_EQ(score, c.score);
        EXPECT_EQ(board->tilesLeft(), 144);
        EXPECT_EQ(board->selectedTile != nullptr, c.selectionStays);
        EXPECT_EQ(lastMatchTime, c.comboClockStays ? now : 0u);
        frame();
        EXPECT_EQ(score, c.score) << "one press, one take-back";
    }
}

TEST_F(PlayTest, TakeBackOrRedealLetsTheComboFallOneLevelAFrame) {
    for (int key : {VK_KEY_B, VK_KEY_S}) {
        SCOPED_TRACE(key == VK_KEY_B ? "B" : "S");
        resetGame();
        startNewGame();
        pointAt(screenWidth / 2, screenHeight / 2);
        now += 60'000;
        ASSERT_TRUE(removeFreePair());
        now += 1'000;
        ASSERT_TRUE(removeFreePair());
        now += 1'000;
        ASSERT_TRUE(removeFreePair());
        // Turbo pairs 1 s apart raised the level 0, 2, 4.
        ASSERT_EQ(comboLevel, 4);
        tap(key);
        // tap runs a frame, which already drops one level; each further frame drops one more until
        // 0.
        EXPECT_EQ(comboLevel, 3);
        frame();
        EXPECT_EQ(comboLevel, 2);
        frame();
        frame();
        EXPECT_EQ(comboLevel, 0);
        frame();
        EXPECT_EQ(comboLevel, 0);
        // Level 0 shows the base 20 points.
        EXPECT_EQ(nextMoveShown(), "NEXT MOVE +20");
    }
}

TEST_F(PlayTest, RedealCostsOneHundredAndAlwaysDealsAgain) {
    ASSERT_GT(board->countOpenMoves(), 0);
    for (int press = 1; press <= 3; ++press) {
        const Faces before = facesOf(*board);
        now += 1'234; // the deal takes its seed from the clock
        tap(VK_KEY_S);
        EXPECT_EQ(keys[VK_KEY_S], 0);
        // Each of the three presses costs 100 even with moves open, and changes the faces.
        EXPECT_EQ(score, -100 * press);
        EXPECT_NE(facesOf(*board), before);
        EXPECT_EQ(board->tilesLeft(), 144);
        // A re-deal resets the combo clock to 0.
        EXPECT_EQ(lastMatchTime, 0u);
    }
}

TEST_F(PlayTest, AutomaticRedealWhenNoMoveIsLeft) {
    // Classic layout: two stacks of two in the middle and two lone tiles at
    // the ends of the top and bottom rows.
    const Cell stackBottom{0, 2, 4}, stackTop{1, 2, 4};
    const Cell otherBottom{0, 5, 9}, otherTop{1, 5, 9};
    const Cell loneLow{0, 0, 1}, loneHigh{0, 7, 1};
    constexpr std::int32_t a = 1, b = 2; // two faces with four tiles each
    enum class Setup { CrossedStacks, OneStackAndAPairToTakeBack, OneStackNothingToTakeBack };
    // Costs: a re-deal is 100; when only one stack tile is uncovered and a pair can be taken back,
    // that take-back adds 130, giving 230; with nothing to take back each frame re-deals once more
    // for another 100.
    struct Case {
        const char* name;
        Setup setup;
        std::int32_t scoreAfter;
        std::int32_t tilesAfter;
        std::int32_t takenBack; // tiles that came back
        bool opens;
    } cases[] = {
        {"the first re-deal opens a move: 100", Setup::CrossedStacks, -100, 4, 0, true},
        {"a further re-deal takes a pair back first: 100 + 130", Setup::OneStackAndAPairToTakeBack,
         -230, 4, 2, true},
        {"nothing to take back: one re-deal a frame, never a hang",
         Setup::OneStackNothingToTakeBack, -100, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGame();
        startNewGame();
        pointAt(screenWidth / 2, screenHeight / 2);
        switch (c.setup) {
        case Setup::CrossedStacks:
            // The two uncovered tops differ; a deal may match them.
            ASSERT_TRUE(boardprobe::arrangeFaces(
                *board, {{stackBottom, a}, {stackTop, b}, {otherBottom, b}, {otherTop, a}}));
            ASSERT_TRUE(
                boardprobe::clearAllBut(*board, {stackBottom, stackTop, otherBottom, otherTop}));
            break;
        case Setup::OneStackAndAPairToTakeBack:
        case Setup::OneStackNothingToTakeBack:
            // Only one tile of the stack is uncovered, so no deal opens a move.
            ASSERT_TRUE(boardprobe::arrangeFaces(
                *board, {{stackBottom, a}, {stackTop, a}, {loneLow, b}, {loneHigh, b}}));
            ASSERT_TRUE(
                boardprobe::clearAllBut(*board, {stackBottom, stackTop, loneLow, loneHigh}));
            // Removing the lone pair through clicks leaves only the stack and puts that pair on
            // the removal stack, ready to be taken back.
            ASSERT_EQ(board->clickTile(loneLow.column, loneLow.row, loneLow.layer), clickSelected);
            ASSERT_EQ(board->clickTile(loneHigh.column, loneHigh.row, loneHigh.layer),
                      clickRemoved);
            if (c.setup == Setup::OneStackNothingToTakeBack)
                board->removedCount = 0;
            break;
        }
        ASSERT_EQ(board->countOpenMoves(), 0);
        if (c.setup == Setup::CrossedStacks) {
            // A clock reading whose deal matches the two tops.
            const Faces arranged = facesOf(*board);
            // Each clock reading is tried with a real deal, then the arranged faces are written
            // back so every try starts from the same position; the loop stops at the first reading
            // that opens a move and leaves now there, so the frame's re-deal seeded from it opens
            // a move at once.
            std::uint32_t t = now;
            for (;; ++t) {
                now = t;
                board->deal();
                const bool opened = board->countOpenMoves() > 0;
                int i = 0;
                for (auto& layer : board->tiles)
                    for (auto& row : layer)
                        for (Tile& cell : row)
                            cell.face = arranged[i++];
                if (opened)
                    break;
            }
        }
        // Costs are measured from 0.
        score = 0;
        const std::int32_t stackBefore = board->removedCount;
        autoShuffle = false;
        frame();
        EXPECT_EQ(score, 0) << "nothing happens while the option is off";
        autoShuffle = true;
        // A fresh combo clock makes the reset to 0 by the re-deal visible.
        lastMatchTime = now;
        frame();
        EXPECT_EQ(score, c.scoreAfter);
        EXPECT_EQ(board->tilesLeft(), c.tilesAfter);
        EXPECT_EQ(stackBefore - board->removedCount, c.takenBack);
        EXPECT_EQ(board->countOpenMoves() > 0, c.opens);
        EXPECT_EQ(lastMatchTime, 0u);
        if (c.opens) {
            frame();
            EXPECT_EQ(score, c.scoreAfter) << "an open move stops the re-dealing";
        } else {
            frame();
            EXPECT_EQ(score, 2 * c.scoreAfter) << "the next frame tries again";
        }
        // Neither outcome ends the game.
        EXPECT_EQ(gameState, Playing);
    }
}

TEST_F(PlayTest, TheBoardTurnsAfterThePointer) {
    // On the 1280 × 1024 screen these cases assume, yaw is ±80° at the side edges and pitch ±80°
    // at the top and bottom, positive yaw to the left and positive pitch upward; (960, 256) lies
    // halfway to the right and top edges, giving -40 and 40.
    struct Case {
        int x, y;
        double yaw, pitch; // degrees
    } cases[] = {
        {640, 512, 0, 0}, {0, 512, 80, 0},     {1280, 512, -80, 0},
        {640, 0, 0, 80},  {640, 1024, 0, -80}, {960, 256, -40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        pointAt(c.x, c.y);
        frame();
        // The model-view matrix keeps the camera after the frame: translate
        // (0, 0, -35), then yaw about y, then pitch about x.
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        const double y = c.yaw * std::numbers::pi / 180, p = c.pitch * std::numbers::pi / 180;
        // glGetFloatv returns the matrix column by column, so each group of four is one column of
        // translate · Ry(yaw) · Rx(pitch), the last holding the -35 translation.
        const double expected[16] = {std::cos(y),
                                     0,
                                     -std::sin(y),
                                     0,
                                     std::sin(y) * std::sin(p),
                                     std::cos(p),
                                     std::cos(y) * std::sin(p),
                                     0,
                                     std::sin(y) * std::cos(p),
                                     -std::sin(p),
                                     std::cos(y) * std::cos(p),
                                     0,
                                     0,
                                     0,
                                     -35,
                                     1};
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(m[i], expected[i], 1e-5) << "element " << i;
    }
}

TEST_F(PlayTest, QAndAZoomOneTenthAFrameWhileHeld) {
    // Q adds 0.1 and A subtracts 0.1 per frame: 10 frames move 35 to 36 or 34, and 20 frames of A
    // take 0.5 to 0.5 - 2 = -1.5.
    struct Case {
        int key;
        int frames;
        float from;
        float to;
    } cases[] = {{VK_KEY_Q, 10, 35.0f, 36.0f},
                 {VK_KEY_A, 10, 35.0f, 34.0f},
                 {VK_KEY_A, 20, 0.5f, -1.5f}}; // past the eye
    for (const Case& c : cases) {
        board->setCameraDistance(c.from);
        // Setting the entry directly holds the key across frames, since no release arrives.
        keys[c.key] = 1;
        for (int i = 0; i < c.frames; ++i)
            frame();
        keys[c.key] = 0;
        EXPECT_NEAR(board->cameraDistance(), c.to, 1e-3) << "no limit either way";
        // Zooming past the eye does not end the game.
        EXPECT_EQ(gameState, Playing);
    }
}

TEST_F(PlayTest, EachClickResultHasItsEffect) {
    // pair is a free matching pair and mismatch two free tiles that do not match.
    const auto pair = boardprobe::findFreePair(*board);
    const auto mismatch = boardprobe::findFreeMismatch(*board);
    ASSERT_TRUE(pair && mismatch);
    struct Case {
        const char* name;
        std::vector<Cell> clicks; // empty: a click beside the board
        PlayedEffect last;
        bool selection;
    } cases[] = {
        {"beside the board", {}, {SFX_SKID, 255}, false},
        {"a free tile is selected", {pair->first}, {SFX_BEEP, 200}, true},
        {"the selection clicked again", {pair->first, pair->first}, {SFX_FLIP, 150}, false},
        {"a tile that does not match", {mismatch->first, mismatch->second}, {SFX_BEEP, 200}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        played.clear();
        if (c.clicks.empty())
            clickAt(2, screenHeight - 3);
        for (const Cell& cell : c.clicks)
            clickTile(cell);
        // The frame has taken the click.
        EXPECT_FALSE(clicked);
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.back(), c.last) << describe(played);
        EXPECT_EQ(board->selectedTile != nullptr, c.selection);
        EXPECT_EQ(board->tilesLeft(), 144);
        // Clicking the selected tile deselects it, so each case starts with no selection.
        if (board->selectedTile != nullptr) // back to no selection
            board->clickTile(board->selectedColumn, board->selectedRow, board->selectedLayer);
    }
}

TEST_F(PlayTest, PanelAndTheFourTextsSitAtTheirRows) {
    board->setCameraDistance(400); // the board small in the middle, away from the panel
    const int fh = hudFont.height();
    // On a 1280-wide screen the panel is 192 pixels wide; its height is six text rows plus 35
    // pixels of spacing.
    const int panelWidth = static_cast<int>(screenWidth * 0.15), panelHeight = 6 * fh + 35;
    frame();
    const Frame shown = grabFrame();
    // Darkened to about half inside, untouched beside it, below the texts.
    const int top = 3 * fh + 15, bottom = 4 * fh + 15;
    const double inside = shown.meanBrightness(panelWidth - 30, top, panelWidth, bottom);
    const double beside = shown.meanBrightness(panelWidth + 1, top, panelWidth + 31, bottom);
    EXPECT_NEAR(inside / beside, 0.5, 0.1);
    const double under = shown.meanBrightness(0, panelHeight + 1, panelWidth, panelHeight + 21);
    EXPECT_GT(under, inside * 1.5) << "the panel ends at 6 x fh + 35";

    struct Row {
        const char* text;
        int baseline;
        bool lit;
    } rows[] = {{"MOVES", fh + 5, true},
                {"SCORE", 2 * fh + 10, true},
                {"row 3 stays empty", 3 * fh + 15, false},
                {"row 4 stays empty", 4 * fh + 15, false},
                {"tiles left", 5 * fh + 20, true},
                {"NEXT MOVE", 6 * fh + 30, true}};
    for (const Row& row : rows) {
        // Bright pixels in the band from fh - 4 above the baseline to 1 below it, across the
        // panel's width.
        const int lit = shown.brightPixels(0, row.baseline - fh + 4, panelWidth, row.baseline + 1);
        if (row.lit)
            EXPECT_GT(lit, 30) << row.text;
        else
            EXPECT_EQ(lit, 0) << row.text;
    }
    EXPECT_EQ(nextMoveShown(), "NEXT MOVE +20");
}

TEST_F(PlayTest, TheEffectPictureShowsWhereThePairWentAndFadesInASecond) {
    // The background is off so the comparisons below see only the board and the effect picture.
    backgroundOn = false;
    now += 60'000;
    ASSERT_TRUE(removeFreePair());
    const std::uint32_t pairTime = now;
    // The picture's square reaches 3% of the screen width each side of (effectX, effectY); the
    // comparison adds 2 pixels of margin.
    const int half = static_cast<int>(screenWidth * 0.03);
    const auto frameAt = [&](std::uint32_t after) {
        now = pairTime + after;
        frame();
        return grabFrame();
    };
    const Frame fresh = frameAt(0), halfway = frameAt(500), late = frameAt(999),
                gone = frameAt(1000);
    const auto difference = [&](const Frame& a, const Frame& b, bool insideSquare) {
        // Sums the absolute RGB differences either inside the square or everywhere outside it.
        long sum = 0;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                const bool inside =
                    std::abs(x - effectX) < half + 2 && std::abs(y - effectY) < half + 2;
                if (inside != insideSquare)
                    continue;
                for (int k = 0; k < 3; ++k)
                    sum += std::abs(a.at(x, y)[k] - b.at(x, y)[k]);
            }
        return sum;
    };
    saveFrame(fresh, "effect_picture");
    EXPECT_EQ(effectPicture, 1);
    const long atStart = difference(fresh, gone, true);
    const long atHalf = difference(halfway, gone, true);
    const long atEnd = difference(late, gone, true);
    // The difference shrinks from 0 ms through 500 ms to 999 ms, which is the fade.
    EXPECT_GT(atStart, atHalf);
    EXPECT_GT(atHalf, atEnd);
    EXPECT_GT(atHalf, 0);
    EXPECT_EQ(difference(fresh, gone, false), 0) << "nothing else changes";
    EXPECT_EQ(difference(frameAt(5000), gone, true), 0);
}

TEST_F(PlayTest, AWholeGamePlayedToTheEnd) {
    int redealsInARow = 0;
    // The 1000-turn cap ends the loop if the game never finishes; the assertion after it reports
    // that.
    for (int turn = 0; turn < 1000 && gameState == Playing; ++turn) {
        if (boardprobe::findFreePair(*board)) {
            now += 1'000; // quick pairs keep the combo climbing
            ASSERT_TRUE(removeFreePair());
            redealsInARow = 0;
            continue;
        }
        // Stuck: re-deal, and when that keeps failing take a pair back first.
        if (++redealsInARow > 5)
            tap(VK_KEY_B);
        // A changed clock reading gives each re-deal a new seed.
        now += 777;
        tap(VK_KEY_S);
    }
    ASSERT_EQ(gameState, GameOver) << "the game did not end";
    const std::int32_t finalScore = score;
    EXPECT_GT(finalScore, 0);
    played.clear();
    // The frame after GameOver goes to the main menu, frees the board, records the high score and
    // plays the fanfare first.
    frame();
    EXPECT_EQ(gameState, InMainMenu);
    EXPECT_EQ(board, nullptr);
    EXPECT_EQ(highScore, finalScore);
    EXPECT_EQ(played.front(), (PlayedEffect{SFX_FANFARE, 255}));
}

// The background is drawn behind the board, after it, so that the board's
// part of the screen is not shaded twice. The frame must be the very one that
// drawing the background first gives, pixel for pixel, from any angle.
TEST_F(PlayTest, TheBackgroundBehindTheBoardGivesTheSameFrameAsDrawnFirst) {
    // Straight-on, turned, steep, close and far views, each drawn in both orders.
    struct View {
        float yaw, pitch, distance;
    } views[] = {{0, 0, 35}, {40, -25, 35}, {-80, 80, 35}, {15, 60, 20}, {0, 0, 400}};
    const boardprobe::Cell selected = boardprobe::freeTiles(*board).front();
    board->clickTile(selected.column, selected.row, selected.layer); // a red frame too
    const auto drawView = [&](const View& v, bool backgroundFirst) {
        // Only depth is cleared, so any pixel neither pass writes keeps the previous draw's colour
        // and counts as a difference.
        glClear(GL_DEPTH_BUFFER_BIT);
        glColor4f(1, 1, 1, 1);
        glLoadIdentity();
        if (backgroundFirst)
            drawBackground(BackgroundPass::First);
        // The same translate, yaw and pitch as the frame's camera, in both orders.
        glTranslatef(0, 0, -v.distance);
        glRotatef(v.yaw, 0, 1, 0);
        glRotatef(v.pitch, 1, 0, 0);
        drawBoard(*board);
        if (!backgroundFirst)
            drawBackground(BackgroundPass::BehindBoard);
        return grabFrame();
    };
    // Counts differing RGB bytes, not pixels.
    const auto differing = [](const Frame& a, const Frame& b) {
        long count = 0;
        for (std::size_t i = 0; i < a.rgb.size(); ++i)
            count += a.rgb[i] != b.rgb[i];
        return count;
    };
    glClear(GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // The background drawn alone, compared below against each view drawn behind the board.
    drawBackground(BackgroundPass::First);
    const Frame pictureAlone = grabFrame();
    for (const View& v : views) {
        const Frame first = drawView(v, true);
        const Frame behind = drawView(v, false);
        EXPECT_EQ(differing(first, behind), 0)
            << "yaw " << v.yaw << ", pitch " << v.pitch << ", distance " << v.distance;
        // The board is really there, not hidden behind the picture.
        EXPECT_GT(differing(behind, pictureAlone), 1000) << "yaw " << v.yaw;
    }
}
