// Screens of the game: the first frame, the two menus, the help screen, the
// end of a game and quitting, driven frame by frame in this process.

#include "GameFixture.h"

#include "app/GameState.h"
#include "app/Input.h"
#include "app/LayoutTable.h"
#include "app/Settings.h"
#include "audio/AudioLayer.h"
#include "board/Mahjong.h"
#include "gfx/GLFont.h"
#include "gfx/Scene.h"
#include "menu/Menu.h"
#include "platform/VirtualKeys.h"

#include <GL/gl.h>
#include <SDL.h>
#include <mikmod.h>

#include <memory>

#include <string>
#include <vector>

using namespace gametest;

namespace {
// Effects as the listener records them with their volume; in the tests below a crunch comes with
// acting on a menu item and a blip with a change of hovered item.
constexpr PlayedEffect crunch{SFX_METAL_CRUNCH, 255};
constexpr PlayedEffect blip{SFX_BLIP2, 255};

// SDL_PEEKEVENT counts the SDL_QUIT events in the queue without taking them, so each count
// includes the earlier ones.
int pendingQuitMessages() {
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT);
}

// played is cleared after entering, so a test sees only the effects of its own steps; a failed
// assertion returns from this helper, not from the calling test.
void openOptions() {
    selectMenuItem(1);
    tap(VK_ENTER);
    ASSERT_EQ(gameState, InOptions);
    played.clear();
}

// The colour of a pixel outside every menu and panel.
std::vector<unsigned char> cornerColour() {
    // Five pixels in from the left and bottom edges, clear of menus and panels, read from the last
    // frame drawn.
    const Frame shown = grabFrame();
    const unsigned char* pixel = shown.at(5, screenHeight - 5);
    return {pixel[0], pixel[1], pixel[2]};
}
} // namespace

TEST_F(GameTest, FirstFrameBuildsFontAndMenusAndShowsTheMainMenu) {
    EXPECT_EQ(stateBeforeFirstFrame(), Starting);
    EXPECT_EQ(hudFont.height(), 25); // 1280 x 0.02
    EXPECT_NE(hudFont.listBase, 0u);
    EXPECT_EQ(gameMenu.itemCount(), 3);
    EXPECT_EQ(optionsMenu.itemCount(), 8); // the seven and DEALS
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_NE(currentModule, nullptr); // started by the first frame
    // One more frame after the reset must leave the game in the main menu.
    frame();
    EXPECT_EQ(gameState, InMainMenu);
}

TEST_F(GameTest, ArrowKeysMoveThroughTheMainMenuOnePressAtATime) {
    struct Case {
        std::vector<int> keys;
        int item;
    } cases[] = {
        {{VK_DOWN_KEY}, 1},
        {{VK_DOWN_KEY, VK_DOWN_KEY}, 2},
        {{VK_DOWN_KEY, VK_DOWN_KEY, VK_DOWN_KEY}, 0},
        {{VK_UP_KEY}, 2},
        {{VK_DOWN_KEY, VK_UP_KEY}, 0},
        {{VK_RIGHT_KEY, VK_LEFT_KEY}, 0}, // items without values ignore them
    };
    // Each case resets first, so moves do not add up; with three items Down from item 2 wraps to 0
    // and Up from 0 to 2.
    for (const Case& c : cases) {
        resetGame();
        for (int key : c.keys) {
            tap(key);
            // The frame releases the key it used, so each tap moves exactly one item.
            EXPECT_EQ(keys[key], 0) << "the key is consumed";
        }
        frame(); // nothing is pressed any more: no further move
        EXPECT_EQ(gameMenu.currentItem(), c.item);
        EXPECT_EQ(gameState, InMainMenu);
    }
}

TEST_F(GameTest, PointerOverAnItemMakesItCurrentWithOneBlip) {
    const MenuItem& quit = gameMenu.items[2];
    // The middle of the third item's box, worked out from its left edge, width, bottom and height.
    pointAt(quit.left + quit.width / 2, quit.bottom - quit.height / 2);
    frame();
    EXPECT_EQ(gameMenu.currentItem(), 2);
    // A second frame on the same item must not blip again, and moving off keeps the item current,
    // so one blip in all.
    frame();
    pointAt(0, 0); // off every item: the current one stays
    frame();
    EXPECT_EQ(gameMenu.currentItem(), 2);
    EXPECT_EQ(played, (std::vector<PlayedEffect>{blip}));
}

TEST_F(GameTest, EnterOrAClickAnywhereActsOnTheCurrentItemWithACrunch) {
    struct Case {
        int item;
        bool byClick;
        std::int32_t state;
    } cases[] = {
        {0, false, Playing}, {1, false, InOptions}, {2, false, Quitting},
        {0, true, Playing},  {1, true, InOptions},  {2, true, Quitting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + (c.byClick ? " by click" : " by Enter"));
        resetGame();
        selectMenuItem(c.item);
        // Cleared after selecting, so the moves' blips do not count; the crunch must come first,
        // while other effects may follow it.
        played.clear();
        if (c.byClick)
            clickAt(3, 3); // on no item at all
        else
            tap(VK_ENTER);
        // Acting releases both the click and Enter, and only item 0 leaves a board behind.
        EXPECT_EQ(gameState, c.state);
        EXPECT_FALSE(clicked);
        EXPECT_EQ(keys[VK_ENTER], 0);
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.front(), crunch);
        EXPECT_EQ(board != nullptr, c.state == Playing);
    }
}

TEST_F(GameTest, AClickInTheOptionsActsOnTheCurrentItem) {
    openOptions();
    selectMenuItem(6);
    played.clear();
    // Item 6 of the options returns to the main menu, acted on by a click that lands on no item.
    clickAt(3, 3);
    EXPECT_EQ(gameState, InMainMenu);
    EXPECT_EQ(played, (std::vector<PlayedEffect>{crunch}));
}

TEST_F(GameTest, QuittingPostsAQuitMessageEveryFrameUntilTheLoopTakesOne) {
    // Esc in the main menu enters Quitting at once, but the quit message comes from each later
    // frame; none is taken here, so the count grows by one per frame.
    tap(VK_ESC);
    EXPECT_EQ(gameState, Quitting);
    EXPECT_EQ(keys[VK_ESC], 0);
    EXPECT_EQ(pendingQuitMessages(), 0);
    frame();
    EXPECT_EQ(pendingQuitMessages(), 1);
    frame();
    EXPECT_EQ(pendingQuitMessages(), 2);
    EXPECT_EQ(gameState, Quitting);
}

TEST_F(GameTest, HeldEscEndsTheGameAndItsRepeatThenQuits) {
    startNewGame();
    // Esc in play gives GameOver; the next frame drops the board and returns to the menu, where a
    // further Esc quits as a held key's repeat would.
    tap(VK_ESC);
    EXPECT_EQ(gameState, GameOver);
    EXPECT_EQ(keys[VK_ESC], 0);
    frame();
    EXPECT_EQ(gameState, InMainMenu);
    EXPECT_EQ(board, nullptr);
    tap(VK_ESC); // the keyboard's repeat
    EXPECT_EQ(gameState, Quitting);
}

TEST_F(GameTest, HelpScreenFreezesTheStatesButNotTheMusic) {
    struct Case {
        const char* name;
        bool downStillHeld; // when F1 is let go
        std::int32_t state; // after the first frame without F1
    } cases[] = {
        {"keys let go meanwhile are forgotten, the click is not", false, Playing},
        {"a key still down acts once F1 is let go", true, InOptions},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGame();
        // Kept to show that N still moves the playlist while help is up.
        const std::int32_t track = playlistPosition;
        // F1 held with Down, Esc and a click pending; while F1 is down three frames change neither
        // state nor menu, play nothing and leave the inputs set.
        keys[VK_F1_KEY] = 1;
        keys[VK_DOWN_KEY] = 1;
        keys[VK_ESC] = 1;
        clickAt(3, 3);
        for (int i = 0; i < 3; ++i)
            frame();
        EXPECT_EQ(gameState, InMainMenu);
        EXPECT_EQ(gameMenu.currentItem(), 0);
        EXPECT_TRUE(clicked);
        EXPECT_EQ(keys[VK_DOWN_KEY], 1);
        EXPECT_EQ(keys[VK_ESC], 1);
        EXPECT_TRUE(played.empty()) << describe(played);
        // The music step still runs: N skips to the next module.
        tap(VK_KEY_N);
        // N is taken even under help, and the position moves on modulo playlistCount, 2 here:
        // track 1 goes to 0.
        EXPECT_EQ(keys[VK_KEY_N], 0);
        EXPECT_EQ(playlistPosition, (track + 1) % playlistCount);

        // With Down released the kept click acts on item 0 and starts a game; with Down held, Down
        // first moves to item 1 and the click opens the options, so the state differs by case.
        keys[VK_F1_KEY] = 0;
        keys[VK_ESC] = 0;
        keys[VK_DOWN_KEY] = c.downStillHeld ? 1 : 0;
        frame();
        EXPECT_EQ(gameState, c.state);
        EXPECT_FALSE(clicked);
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.front(), crunch);
    }
}

TEST_F(GameTest, TheHelpScreenCoversTheWholeFrame) {
    // Brightness of the menu before F1; the help frame is grabbed after one frame with F1 down,
    // and the menu frame after F1 is let go.
    const double menuBrightness = grabFrame().meanBrightness(0, 0, screenWidth, screenHeight);
    keys[VK_F1_KEY] = 1;
    frame();
    const Frame help = grabFrame();
    frame();
    keys[VK_F1_KEY] = 0;
    frame();
    // The menu's felt shows nowhere: every corner holds the help picture, and
    // the frame as a whole looks different from the menu's.
    const Frame menu = grabFrame();
    // Each corner pixel must differ between the help frame and the menu frame.
    for (auto [x, y] : {std::pair{2, 2},
                        {screenWidth - 3, 2},
                        {2, screenHeight - 3},
                        {screenWidth - 3, screenHeight - 3}}) {
        const unsigned char* h = help.at(x, y);
        const unsigned char* m = menu.at(x, y);
        EXPECT_NE(std::vector<int>(h, h + 3), std::vector<int>(m, m + 3)) << x << "," << y;
    }
    EXPECT_NE(help.meanBrightness(0, 0, screenWidth, screenHeight), menuBrightness);
}

TEST_F(GameTest, VolumeItemsSwitchOffAndBackToTheConfiguredVolume) {
    struct Case {
        int item;
        UBYTE* mixerVolume;
        int configured;
    } cases[] = {{0, &md_sndfxvolume, 100}, {1, &md_musicvolume, 40}};
    // Item 0 drives the effects volume and item 1 the music volume, checked in the mixer against
    // the configured 100 and 40; Enter goes to value 1 and volume 0, and again back to 0 and the
    // configured volume.
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        resetGame();
        openOptions();
        selectMenuItem(c.item);
        played.clear();
        ASSERT_EQ(*c.mixerVolume, c.configured);
        tap(VK_ENTER);
        EXPECT_EQ(optionsMenu.currentToggle(), 1);
        EXPECT_EQ(*c.mixerVolume, 0);
        tap(VK_ENTER);
        EXPECT_EQ(optionsMenu.currentToggle(), 0);
        EXPECT_EQ(*c.mixerVolume, c.configured);
        EXPECT_EQ(played, (std::vector<PlayedEffect>{crunch, crunch}));
        EXPECT_EQ(gameState, InOptions);
    }
}

TEST_F(GameTest, BackgroundChangesOnlyOnActivationToTheValueAfterTheShownOne) {
    openOptions();
    selectMenuItem(4);
    // The felt colour and texture are taken before any change, to compare with each later step.
    const std::vector<unsigned char> felt = cornerColour();
    const std::uint32_t feltTexture = sceneTextures[0];

    tap(VK_RIGHT_KEY); // shows the second picture, changes nothing
    tap(VK_LEFT_KEY);
    tap(VK_RIGHT_KEY);
    EXPECT_EQ(optionsMenu.currentToggle(), 1);
    EXPECT_TRUE(backgroundOn);
    EXPECT_EQ(sceneTextures[0], feltTexture);
    EXPECT_EQ(cornerColour(), felt);

    tap(VK_ENTER); // value 2: no picture; the texture stays
    EXPECT_EQ(optionsMenu.currentToggle(), 2);
    EXPECT_FALSE(backgroundOn);
    EXPECT_EQ(sceneTextures[0], feltTexture);
    frame(); // from now on the colour buffer is cleared to black
    EXPECT_EQ(cornerColour(), (std::vector<unsigned char>{0, 0, 0}));

    tap(VK_ENTER); // value 0: "tex\background2.bmp" again
    EXPECT_TRUE(backgroundOn);
    frame();
    EXPECT_EQ(cornerColour(), felt);

    tap(VK_ENTER); // value 1: "tex\background.bmp"
    EXPECT_TRUE(backgroundOn);
    frame();
    // The other picture gives a corner that is neither felt nor black.
    EXPECT_NE(cornerColour(), felt);
    EXPECT_NE(cornerColour(), (std::vector<unsigned char>{0, 0, 0}));
}

TEST_F(GameTest, AutoShuffleItemFlipsTheSettingAndBackLeavesTheOptions) {
    openOptions();
    selectMenuItem(5);
    // Enter flips the setting, an arrow changes only the shown value, and Esc leaves the options
    // and is consumed.
    tap(VK_ENTER);
    EXPECT_TRUE(autoShuffle);
    tap(VK_RIGHT_KEY); // the shown value alone changes nothing
    EXPECT_TRUE(autoShuffle);
    tap(VK_ENTER);
    EXPECT_FALSE(autoShuffle);
    tap(VK_ESC);
    EXPECT_EQ(gameState, InMainMenu);
    EXPECT_EQ(keys[VK_ESC], 0);
}

TEST_F(GameTest, LayoutAndTileChoicesApplyToTheNextGame) {
    struct Case {
        int layoutKey; // arrow pressed on the layout item, 0 for none
        int tileKey;   // arrow pressed on the tile-set item, 0 for none
        std::string layout;
        int faceSize;
    } cases[] = {
        {0, 0, "mahjong\\classic.tab", 64},
        {VK_RIGHT_KEY, 0, "mahjong\\cube.tab", 64},
        {0, VK_LEFT_KEY, "mahjong\\classic.tab", 128},
        // Left from the first layout wraps round to the last one listed.
        {VK_LEFT_KEY, VK_RIGHT_KEY, layoutFiles.back().dataPath(), 128},
    };
    // Layout is options item 2 and tile set item 3; Left on the tile set from its first value
    // wraps to a set whose face textures are 128 pixels wide.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout + " " + std::to_string(c.faceSize));
        resetGame();
        openOptions();
        selectMenuItem(2);
        if (c.layoutKey != 0)
            tap(c.layoutKey); // taken at once while the item is current
        selectMenuItem(3);
        if (c.tileKey != 0)
            tap(c.tileKey);
        tap(VK_ESC);
        startNewGame();

        // Built from the expected layout file; only each cell's presence is compared, since faces
        // are dealt differently.
        Mahjong expected(c.layout.c_str(), 14.0f, 12.0f, 35.0f);
        for (int layer = 0; layer < boardLayers; ++layer)
            for (int row = 0; row < boardRows; ++row)
                for (int column = 0; column < boardColumns; ++column)
                    ASSERT_EQ(board->tiles[layer][row][column].present,
                              expected.tiles[layer][row][column].present)
                        << layer << "," << row << "," << column;
        // The width of the first face texture shows which tile set the new game loaded.
        GLint width = 0;
        glBindTexture(GL_TEXTURE_2D, board->faceTextures[0]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, c.faceSize);
    }
}

TEST_F(GameTest, GameOverRaisesTheHighScoreOnlyForABetterScore) {
    struct Case {
        const char* name;
        std::int32_t highScoreBefore;
        int pairs;
        int redeals;
        std::int32_t highScoreAfter;
    } cases[] = {
        {"a game ended with Esc counts", 0, 1, 0, 20},
        {"a negative score never counts", 0, 0, 1, 0},
        {"an equal score does not count", 20, 1, 0, 20},
        {"a lower score does not count", 50, 1, 0, 50},
        {"a better score counts", 20, 2, 0, 40},
    };
    // Each pair scores 20 when 10'000 ms apart, so no combo; one S redeal from 0 leaves a negative
    // score.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGame();
        highScore = c.highScoreBefore;
        startNewGame();
        for (int i = 0; i < c.pairs; ++i) {
            now += 10'000; // no combo
            ASSERT_TRUE(removeFreePair());
        }
        for (int i = 0; i < c.redeals; ++i)
            tap(VK_KEY_S);
        // Kept to show the board is deleted only by the frame after GameOver.
        const Mahjong* ended = board;
        played.clear();
        tap(VK_ESC);
        EXPECT_EQ(gameState, GameOver);
        EXPECT_EQ(board, ended) << "the board lives until the game-over frame";
        frame();
        EXPECT_EQ(highScore, c.highScoreAfter);
        const std::vector<PlayedEffect> fanfare{{SFX_FANFARE, 255}};
        const bool raised = c.highScoreAfter != c.highScoreBefore;
        // The fanfare plays only when the high score went up; otherwise nothing plays.
        EXPECT_EQ(played, raised ? fanfare : std::vector<PlayedEffect>());
        EXPECT_EQ(score, 0);
        EXPECT_EQ(board, nullptr);
        EXPECT_EQ(gameState, InMainMenu);
    }
}

TEST_F(GameTest, ALayoutValueWithNoFileBehindItKeepsTheLastChoice) {
    // A menu file could give the layout item more values than there are
    // layouts; the game then keeps the last layout that exists.
    MenuItem& layout = optionsMenu.items[2];
    // The item must list one value per layout before the extra one goes in.
    const std::int32_t listed = layout.toggleCount;
    ASSERT_EQ(static_cast<std::size_t>(listed), layoutFiles.size()) << "a value a layout";
    // An empty image, glow image and a raised count give the item one value past the layouts.
    layout.toggleImages.push_back(std::make_unique<RGBAImage>());
    layout.toggleGlowImages.push_back(std::make_unique<RGBAImage>());
    layout.toggleCount = listed + 1;
    openOptions();
    selectMenuItem(2);
    // Right from layout 0 gives 1, Left returns to 0, and a second Left wraps to the extra value,
    // where layoutChoice stays 0.
    tap(VK_RIGHT_KEY);
    EXPECT_EQ(layoutChoice, 1);
    tap(VK_LEFT_KEY);
    tap(VK_LEFT_KEY); // round to the value past the list
    EXPECT_EQ(optionsMenu.currentToggle(), listed);
    EXPECT_EQ(layoutChoice, 0);
    tap(VK_ESC);
    startNewGame();
    EXPECT_TRUE(board->tiles[0][0][1].present) << "the classic layout, not the cube";
    // Taken out again so later tests see the item as listed; this runs only when no assertion
    // above ended the test.
    layout.toggleImages.pop_back();
    layout.toggleGlowImages.pop_back();
    layout.toggleCount = listed;
}

TEST_F(GameTest, ALayoutMarkedForWinnableDealsBringsWinnableDealingAndLeavingItRandom) {
    const auto marked = [](std::int32_t choice) { return layoutWantsWinnableDeals(choice); };
    const auto listed = static_cast<std::int32_t>(layoutFiles.size());
    // Index of the first marked layout; pressing Right that many times from layout 0 selects it,
    // which shows WINNABLE on DEALS.
    std::int32_t first = 0;
    while (first < listed && !marked(first))
        ++first;
    ASSERT_LT(first, listed) << "no listed layout is marked WINNABLE";
    MenuItem& deals = optionsMenu.items[7];
    openOptions();
    selectMenuItem(2);
    for (std::int32_t i = 0; i < first; ++i)
        tap(VK_RIGHT_KEY);
    EXPECT_EQ(layoutChoice, first);
    EXPECT_TRUE(winnableDeals);
    EXPECT_EQ(deals.toggleIndex, 1) << "DEALS shows WINNABLE";
    // Moves on until an unmarked layout; leaving the marked one turns winnable deals off and DEALS
    // back to RANDOM.
    while (marked(layoutChoice))
        tap(VK_RIGHT_KEY);
    EXPECT_FALSE(winnableDeals);
    EXPECT_EQ(deals.toggleIndex, 0) << "DEALS shows RANDOM";
    // A player's own WINNABLE stays while moving between unmarked layouts.
    const std::int32_t next = (layoutChoice + 1) % listed;
    ASSERT_FALSE(marked(next)) << "two unmarked layouts side by side after the marked one";
    selectMenuItem(7);
    // Right on DEALS sets WINNABLE by hand; moving to the next layout, which is unmarked, keeps
    // it.
    tap(VK_RIGHT_KEY);
    EXPECT_TRUE(winnableDeals);
    selectMenuItem(2);
    tap(VK_RIGHT_KEY);
    EXPECT_EQ(layoutChoice, next);
    EXPECT_TRUE(winnableDeals);
    tap(VK_ESC);
}
