// What the game does to help the player, driven frame by frame: the hint key,
// the words on the panel when stuck, the exact MOVES count and the automatic
// re-deal it drives, the DEALS option with its winnable deals, and the
// celebration of a cleared board.

#include "GameFixture.h"

#include "app/ClearedNotice.h"
#include "app/GameState.h"
#include "app/Hint.h"
#include "app/Input.h"
#include "app/PlayState.h"
#include "app/PositionAdvice.h"
#include "app/Settings.h"
#include "audio/GameAudio.h"
#include "board/FaceKinds.h"
#include "board/Mahjong.h"
#include "board/Solver.h"
#include "gfx/GLFont.h"
#include "menu/Menu.h"
#include "platform/VirtualKeys.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace gametest;
using boardprobe::Cell;

namespace {

constexpr int dealsItem = 7;

SolveVerdict solved(const Mahjong& b) {
    SolveBudget budget;
    budget.maxMilliseconds = 30'000;
    return solvePosition(SolverPosition::fromBoard(b), budget).verdict;
}

std::string noticesText() {
    std::string text;
    for (const std::string& line : panelNotices())
        text += "[" + line + "] ";
    return text;
}

bool noticeShown(const std::string& text) {
    const std::vector<std::string>& shown = panelNotices();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
}

// Pixels of the frame in exactly this colour.
int pixelsOf(const Frame& shown, const unsigned char (&colour)[3]) {
    int count = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const unsigned char* p = shown.at(x, y);
            count += p[0] == colour[0] && p[1] == colour[1] && p[2] == colour[2];
        }
    return count;
}
// The unlit frame colours of a hinted pair, as the frame buffer holds them.
constexpr unsigned char keepsGreen[3] = {51, 255, 76};
constexpr unsigned char anyOrange[3] = {255, 166, 0};

std::vector<Cell> presentCells() {
    return boardprobe::presentTiles(*board);
}

// Face kind -> tiles on the board.
std::map<std::int32_t, int> faceCountsOnBoard() {
    std::map<std::int32_t, int> counts;
    for (const Cell& cell : presentCells())
        ++counts[boardprobe::tileAt(*board, cell).face];
    return counts;
}

// Classic layout cells of the small positions below: two stacks of two in the
// middle and lone tiles at the ends of rows.
const Cell stackBottom{0, 2, 4}, stackTop{1, 2, 4};
const Cell otherBottom{0, 5, 9}, otherTop{1, 5, 9};
const Cell loneLow{0, 0, 1}, loneHigh{0, 7, 1};
constexpr std::int32_t faceA = 1, faceB = 2, faceC = 3; // four tiles of each in a set

class HelpTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        begin();
    }

    void begin() {
        startNewGame();
        pointAt(screenWidth / 2, screenHeight / 2);
        frame();
        played.clear();
    }

    // Leaves only the listed tiles with the listed faces; the others go in
    // pairs through the board's rules, so the removal stack holds them.
    void leaveOnly(const std::vector<std::pair<Cell, std::int32_t>>& tiles) {
        std::vector<Cell> keep;
        for (const auto& [cell, face] : tiles)
            keep.push_back(cell);
        ASSERT_TRUE(boardprobe::arrangeFaces(*board, tiles));
        ASSERT_TRUE(boardprobe::clearAllBut(*board, keep));
        score = 0;
        frame(); // the position is followed and judged in the background
        frame(); // the verdict is taken
    }

    // A on B, B on A: the two tops do not match and each covers the other's match.
    void crossedStacks(std::vector<std::pair<Cell, std::int32_t>> more = {}) {
        more.insert(
            more.end(),
            {{stackBottom, faceA}, {stackTop, faceB}, {otherBottom, faceB}, {otherTop, faceA}});
        leaveOnly(more);
    }
};

} // namespace

TEST_F(HelpTest, HintCostsThirtyEndsTheComboAndFramesAWinningPairForTwoSeconds) {
    resetGame();
    winnableDeals = true; // a start the solver has proved winnable
    begin();
    ASSERT_EQ(solved(*board), SolveVerdict::Winnable);
    backgroundOn = false;
    comboLevel = 2;
    lastMatchTime = now - 1'000;
    tap(VK_KEY_H);
    EXPECT_EQ(keys[VK_KEY_H], 0);
    EXPECT_EQ(score, -30);
    // The chain ends as after a take-back: the level falls one a frame.
    EXPECT_EQ(comboLevel, 1);
    EXPECT_LT(lastMatchTime, 5'000u);
    frame();
    EXPECT_EQ(comboLevel, 0);
    ASSERT_TRUE(shownHint().has_value()) << noticesText();
    EXPECT_TRUE(shownHint()->keepsWinnable);
    EXPECT_TRUE(panelNotices().empty()) << noticesText();
    const TilePair pair = shownHint()->pair;
    const std::uint32_t shownAt = now;

    now = shownAt + 1'999;
    frame();
    const Frame framed = grabFrame();
    saveFrame(framed, "hint_winning_pair");
    EXPECT_GT(pixelsOf(framed, keepsGreen), 100) << "the pair's green frames";
    EXPECT_EQ(pixelsOf(framed, anyOrange), 0);
    now = shownAt + 2'000;
    frame();
    EXPECT_FALSE(shownHint().has_value());
    EXPECT_EQ(pixelsOf(grabFrame(), keepsGreen), 0);

    // The pair is free and matching, and the board stays winnable without it.
    ASSERT_EQ(board->clickTile(pair.first.column, pair.first.row, pair.first.layer), clickSelected);
    ASSERT_EQ(board->clickTile(pair.second.column, pair.second.row, pair.second.layer),
              clickRemoved);
    EXPECT_EQ(solved(*board), SolveVerdict::Winnable);
    // A pair a second after the hint starts a new chain: 20 points.
    now += 1'000;
    const std::int32_t before = score;
    ASSERT_TRUE(removeFreePair());
    EXPECT_EQ(score - before, 20);
}

TEST_F(HelpTest, AHintEndsWhenThePositionChanges) {
    tap(VK_KEY_H);
    frame();
    ASSERT_TRUE(shownHint().has_value());
    ASSERT_TRUE(removeFreePair());
    frame();
    EXPECT_FALSE(shownHint().has_value());
    EXPECT_EQ(score, -30 + 20);
}

TEST_F(HelpTest, OnALostBoardTheHintFramesAnyPairAndThePanelSaysHowFarBackToGo) {
    // Crossed stacks and a free pair of C: taking the C pair leaves no move.
    crossedStacks({{loneLow, faceC}, {loneHigh, faceC}});
    ASSERT_EQ(solved(*board), SolveVerdict::Lost);
    backgroundOn = false;
    const std::optional<PositionVerdict>& verdict = positionVerdict();
    ASSERT_TRUE(verdict.has_value());
    ASSERT_EQ(verdict->verdict, SolveVerdict::Lost);

    tap(VK_KEY_H);
    EXPECT_EQ(score, -30);
    frame();
    ASSERT_TRUE(shownHint().has_value());
    EXPECT_FALSE(shownHint()->keepsWinnable);
    EXPECT_TRUE(noticeShown("HINT: ANY FREE PAIR, NONE KEEPS THE BOARD CLEARABLE"))
        << noticesText();
    const Frame framed = grabFrame();
    saveFrame(framed, "hint_any_pair_cannot_be_cleared");
    EXPECT_GT(pixelsOf(framed, anyOrange), 100) << "the pair's orange frames";
    EXPECT_EQ(pixelsOf(framed, keepsGreen), 0);

    // The notice names the fewest take-backs that reach a winnable position.
    ASSERT_TRUE(verdict->takeBacksToWinnable.has_value() || verdict->noTakeBackHelps)
        << "decided within the budget";
    if (verdict->noTakeBackHelps) {
        EXPECT_TRUE(noticeShown("CANNOT BE CLEARED: S RE-DEALS (-100)")) << noticesText();
        return;
    }
    const int takeBacks = *verdict->takeBacksToWinnable;
    EXPECT_TRUE(noticeShown("CANNOT BE CLEARED: B " + std::to_string(takeBacks) +
                            " TIMES GETS BACK TO A WINNABLE POSITION"))
        << noticesText();
    for (int press = 1; press <= takeBacks; ++press) {
        tap(VK_KEY_B);
        frame();
        EXPECT_EQ(solved(*board), press == takeBacks ? SolveVerdict::Winnable : SolveVerdict::Lost)
            << "after " << press << " take-backs";
    }
    EXPECT_TRUE(panelNotices().empty()) << noticesText();
}

TEST_F(HelpTest, NoPairLeftIsSaidAndTheHintIsThenFree) {
    crossedStacks();
    ASSERT_EQ(board->countOpenMoves(), 0);
    EXPECT_EQ(panelNotices(),
              (std::vector<std::string>{"NO PAIR LEFT: S RE-DEALS (-100), B TAKES BACK (-30)"}));
    saveFrame(grabFrame(), "no_pair_left");
    tap(VK_KEY_H);
    frame();
    EXPECT_EQ(score, 0) << "no pair to show, nothing charged";
    EXPECT_FALSE(shownHint().has_value());
    // The specified texts of the panel stay as they are.
    EXPECT_EQ(std::string(hudFont.textBuffer), "NEXT MOVE +20");
}

// MOVES reads 0 only when no two free tiles match, so the automatic re-deal
// leaves a cube start with a free pair alone; a count of row ends alone read 0
// there while pairs were free beside the gaps in the cube's rows.
TEST_F(HelpTest, TheAutomaticRedealFiresOnlyWithoutAFreePairOnCubeStarts) {
    int withPair = 0;
    for (int start = 0; start < 25; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        resetGame();
        layoutChoice = 1;
        autoShuffle = true;
        now += 7'919 * start; // another deal each time
        begin();
        const bool pairFree = boardprobe::findFreePair(*board).has_value();
        withPair += pairFree;
        EXPECT_EQ(score == 0, pairFree) << "score " << score;
        EXPECT_EQ(board->countOpenMoves() > 0, pairFree);
    }
    EXPECT_GT(withPair, 0);
}

TEST_F(HelpTest, TheDealsOptionCyclesAfterTheSpecifiedSeven) {
    tap(VK_ESC);
    pointAt(0, 0); // on no menu item
    frame();       // game over, main menu
    selectMenuItem(1);
    tap(VK_ENTER);
    ASSERT_EQ(gameState, InOptions);
    selectMenuItem(dealsItem);
    ASSERT_EQ(optionsMenu.currentItem(), dealsItem);
    EXPECT_FALSE(winnableDeals) << "RANDOM, the specified dealing, by default";
    struct Step {
        int key;
        bool winnable;
    } steps[] = {{VK_ENTER, true},      {VK_ENTER, false},   {VK_RIGHT_KEY, true},
                 {VK_RIGHT_KEY, false}, {VK_LEFT_KEY, true}, {VK_LEFT_KEY, false}};
    for (const Step& step : steps) {
        played.clear();
        tap(step.key);
        EXPECT_EQ(winnableDeals, step.winnable);
        EXPECT_EQ(optionsMenu.currentToggle(), step.winnable ? 1 : 0);
    }
    tap(VK_RIGHT_KEY);
    tap(VK_ESC);
    EXPECT_EQ(gameState, InMainMenu);
    EXPECT_TRUE(winnableDeals) << "it holds outside the options";
    startNewGame();
    frame();
    EXPECT_EQ(solved(*board), SolveVerdict::Winnable);
}

TEST_F(HelpTest, WinnableDealsForANewGameAndTheRedealKey) {
    resetGame();
    winnableDeals = true;
    begin();
    EXPECT_EQ(solved(*board), SolveVerdict::Winnable);
    std::map<std::int32_t, int> fullSet;
    for (std::int32_t face = 1; face <= faceKinds; ++face)
        fullSet[face] = faceCounts[face - 1];
    EXPECT_EQ(faceCountsOnBoard(), fullSet);
    for (int i = 0; i < 4; ++i) {
        now += 60'000;
        ASSERT_TRUE(removeFreePair());
    }
    const std::vector<Cell> standing = presentCells();
    const std::map<std::int32_t, int> faces = faceCountsOnBoard();
    const std::int32_t before = score;
    now += 1'234;
    tap(VK_KEY_S);
    EXPECT_EQ(score, before - 100);
    frame();
    EXPECT_EQ(presentCells(), standing) << "the same tiles where they stand";
    EXPECT_EQ(faceCountsOnBoard(), faces) << "their faces re-drawn";
    EXPECT_EQ(solved(*board), SolveVerdict::Winnable);
    EXPECT_EQ(board->tilesLeft(), 136);
}

TEST_F(HelpTest, TheAutomaticRedealWithWinnableDeals) {
    struct Case {
        const char* name;
        bool loneTilesToo; // two lone tiles beside the first stack
        bool nothingToTakeBack;
        int frames;
        std::int32_t scoreAfter;
        std::string notice;
    } cases[] = {
        {"crossed stacks: one deal makes them winnable", false, false, 3, -100, ""},
        {"a lone stack has no winnable deal: a pair comes back first", true, false, 3, -230, ""},
        // The random deal opens nothing either, so the same frame re-deals
        // again, as the random re-deal does once a frame.
        {"nothing to take back: said, dealt at random, and again", true, true, 2, -200,
         "NO WINNABLE DEAL OF THESE TILES: DEALT AT RANDOM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGame();
        winnableDeals = true;
        begin();
        if (c.loneTilesToo) {
            leaveOnly(
                {{stackBottom, faceA}, {stackTop, faceA}, {loneLow, faceB}, {loneHigh, faceB}});
            ASSERT_EQ(board->clickTile(loneLow.column, loneLow.row, loneLow.layer), clickSelected);
            ASSERT_EQ(board->clickTile(loneHigh.column, loneHigh.row, loneHigh.layer),
                      clickRemoved);
            if (c.nothingToTakeBack)
                board->removedCount = 0;
        } else {
            crossedStacks();
        }
        ASSERT_EQ(board->countOpenMoves(), 0);
        autoShuffle = true;
        for (int i = 0; i < c.frames; ++i)
            frame(); // asks for a winnable deal; puts it down, or takes a pair back...
        EXPECT_EQ(score, c.scoreAfter);
        if (c.notice.empty()) {
            EXPECT_EQ(solved(*board), SolveVerdict::Winnable);
            EXPECT_GT(board->countOpenMoves(), 0);
        } else {
            EXPECT_TRUE(noticeShown(c.notice)) << noticesText();
        }
    }
}

TEST_F(HelpTest, AClearedBoardIsCelebratedOnTheMainMenuUntilTimeOrAKey) {
    struct Case {
        const char* name;
        bool byEsc;       // the game ends with Esc instead
        int key;          // pressed in the main menu, 0 for none
        std::uint32_t at; // ms after the game's end
        bool showing;
    } cases[] = {
        {"right after", false, 0, 0, true},
        {"still after 4.999 s", false, 0, 4'999, true},
        {"gone after 5 s", false, 0, 5'000, false},
        {"gone at the first key, which still acts", false, VK_DOWN_KEY, 100, false},
        {"not for a game ended with Esc", true, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGame();
        begin();
        leaveOnly({{loneLow, faceA}, {loneHigh, faceA}});
        score = 480;
        if (c.byEsc) {
            tap(VK_ESC);
        } else {
            ASSERT_EQ(board->clickTile(loneLow.column, loneLow.row, loneLow.layer), clickSelected);
            ASSERT_EQ(board->clickTile(loneHigh.column, loneHigh.row, loneHigh.layer),
                      clickRemoved);
            frame(); // the last frame of the game
        }
        ASSERT_EQ(gameState, GameOver);
        const std::uint32_t ended = now;
        frame();
        ASSERT_EQ(gameState, InMainMenu);
        EXPECT_EQ(highScore, 480);
        now = ended + c.at;
        if (c.key != 0)
            tap(c.key);
        else
            frame();
        EXPECT_EQ(clearedNoticeShowing(), c.showing);
        if (c.key == VK_DOWN_KEY) {
            EXPECT_EQ(gameMenu.currentItem(), 1);
        }
        const Frame shown = grabFrame();
        const int banner = shown.brightPixels(300, 200, 980, 400);
        if (c.showing) {
            EXPECT_EQ(clearedNoticeLines(),
                      (std::vector<std::string>{"BOARD CLEARED", "SCORE: 480"}));
            EXPECT_GT(banner, 500) << "the words on the menu";
            if (c.at == 0)
                saveFrame(shown, "board_cleared");
        } else {
            EXPECT_LT(banner, 50);
        }
    }
}
