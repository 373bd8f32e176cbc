#include "app/GameFlow.h"

#include "app/Background.h"
#include "app/ClearedNotice.h"
#include "app/DealReport.h"
#include "app/FrameNeed.h"
#include "app/GLWindow.h"
#include "app/GameDeal.h"
#include "app/GameState.h"
#include "app/Input.h"
#include "app/LayoutTable.h"
#include "app/OverlayQuads.h"
#include "app/PlayState.h"
#include "app/Settings.h"
#include "audio/GameAudio.h"
#include "board/Mahjong.h"
#include "config/BackgroundChoice.h"
#include "gfx/GLFont.h"
#include "gfx/Scene.h"
#include "gfx/SceneTextures.h"
#include "menu/Menu.h"
#include "platform/QuitMessage.h"
#include "platform/VirtualKeys.h"

#include <GL/gl.h>

namespace {

constexpr int fullVolume = 255;
constexpr double hudFontScale = 0.02;    // heads-up font height per pixel of window width
constexpr double bannerFontScale = 0.05; // the main menu's notices, the same way

// The options menu's items, in file order.
enum OptionItem : std::int32_t {
    SoundEffectsItem = 0, // values: on, off
    MusicItem = 1,        // values: on, off
    LayoutItem = 2,       // values: the names of layoutFiles, filled in from its list
    TileSetItem = 3,      // values: by tileFiles
    BackgroundItem = 4,   // values: the BACKGROUND values (config/BackgroundChoice.h)
    AutoShuffleItem = 5,  // activation flips autoShuffle
    BackItem = 6,
    DealsItem = 7, // values: random, winnable; shown value in force, like the layout
};
constexpr std::int32_t winnableValue = 1; // value index of WINNABLE on the DEALS item
constexpr std::int32_t switchedOff = 1;   // value index of "off" on the two volume items

// Fractions of the window that the options panel covers.
constexpr double optionsPanelLeft = 0.099;
constexpr double optionsPanelTop = 0.05;
constexpr double optionsPanelRight = 0.75;
constexpr double optionsPanelBottom = 0.521;
constexpr double highScoreLine = 0.95; // baseline of the main menu's high score, of the height

std::int32_t scaled(std::int32_t extent, double fraction) {
    return static_cast<std::int32_t>(extent * fraction);
}

// Drawn opaque over everything while F1 is held.
void drawHelpScreen() {
    window.beginOverlay();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    drawFullScreenPicture(HelpSlot);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    window.endOverlay();
}

void beginMenuOverlay() {
    window.beginOverlay();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
}

void handleMenuArrows(Menu& menu) {
    if (consumeKey(VK_UP_KEY))
        menu.selectPrevious();
    if (consumeKey(VK_DOWN_KEY))
        menu.selectNext();
    if (consumeKey(VK_RIGHT_KEY))
        menu.cycleToggle(+1);
    if (consumeKey(VK_LEFT_KEY))
        menu.cycleToggle(-1);
}

// Enter or a left click anywhere activates the current item of a menu.
bool takeActivation() {
    if (keys[VK_ENTER] == 0 && !clicked)
        return false;
    keys[VK_ENTER] = 0;
    clicked = false;
    playEffect(SFX_METAL_CRUNCH, fullVolume);
    return true;
}

// The items drawn before the new current one still show the old highlight.
void drawMenuItems(Menu& menu) {
    if (menu.drawItems(mouseX, mouseY)) {
        playEffect(SFX_BLIP2, fullVolume);
        needFrame(FrameReason::MenuHighlight);
    }
}

void makeScreens() {
    lastMatchTime = 0;
    comboLevel = 0;
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    window.beginOverlay();
    hudFont.create(scaled(window.width, hudFontScale), "Impact");
    gameMenu.load("game.mnu", window.width, window.height);
    loadLayoutFiles();
    MenuDefinition options = readMenuFile("options.mnu");
    fillLayoutValues(options, LayoutItem);
    optionsMenu.load(options, window.width, window.height);
    window.endOverlay();
    // Loading renders the labels into the frame buffer; none of that is shown.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gameState = InMainMenu;
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    startMusic();
}

void runMainMenu() {
    beginMenuOverlay();
    showClearedNotice(); // before the keys are read: the first one ends it
    handleMenuArrows(gameMenu);
    if (takeActivation()) {
        switch (gameMenu.currentItem()) {
        case 0:
            startGame();
            gameState = Playing;
            break;
        case 1:
            gameState = InOptions;
            break;
        case 2:
            gameState = Quitting;
            break;
        default:
            break;
        }
    }
    glColor4f(1, 1, 1, 1); // the raster colour is taken when the position is set
    glRasterPos2i(20, scaled(window.height, highScoreLine));
    hudFont.printf("HIGHSCORE: %d", highScore);
    drawMenuItems(gameMenu);
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    window.endOverlay();
    if (consumeKey(VK_ESC))
        gameState = Quitting;
}

// A volume item's new value: off silences, on restores the configured volume.
int volumeFor(std::int32_t shownValue, std::int32_t configured) {
    return shownValue == switchedOff ? 0 : configured;
}

void showBackground(std::int32_t value) {
    if (const char* file = backgroundFile(value)) {
        replaceBackground(file);
        backgroundOn = true;
    } else if (value == NoBackground) {
        backgroundOn = false; // the texture stays for a later choice
    }
}

// Activation moves the shown value on by one and then applies it.
void activateOption(std::int32_t item) {
    switch (item) {
    case SoundEffectsItem:
        optionsMenu.cycleToggle(+1);
        setSfxVolume(volumeFor(optionsMenu.currentToggle(), sfxVolume));
        break;
    case MusicItem:
        optionsMenu.cycleToggle(+1);
        setMusicVolume(volumeFor(optionsMenu.currentToggle(), musicVolume));
        break;
    case LayoutItem:
    case TileSetItem:
    case DealsItem:
        optionsMenu.cycleToggle(+1);
        break;
    case BackgroundItem:
        optionsMenu.cycleToggle(+1);
        showBackground(optionsMenu.currentToggle());
        break;
    case AutoShuffleItem:
        optionsMenu.cycleToggle(+1);
        autoShuffle = !autoShuffle;
        break;
    case BackItem:
        gameState = InMainMenu;
        break;
    default:
        break;
    }
}

// The DEALS item shows and sets `winnableDeals`.
void showDeals(bool winnable) {
    winnableDeals = winnable;
    if (static_cast<std::size_t>(DealsItem) < optionsMenu.items.size()) {
        MenuItem& deals = optionsMenu.items[DealsItem];
        if (deals.hasToggles && deals.toggleCount > winnableValue)
            deals.toggleIndex = winnable ? winnableValue : 0;
    }
}

// A layout on which few random deals can be cleared brings WINNABLE dealing
// with it; leaving it for one without the mark goes back to RANDOM.
void chooseLayout(std::int32_t choice) {
    if (choice == layoutChoice)
        return;
    const bool wasMarked = layoutWantsWinnableDeals(layoutChoice);
    layoutChoice = choice;
    if (layoutWantsWinnableDeals(choice))
        showDeals(true);
    else if (wasMarked)
        showDeals(false);
}

// The layout, tile-set and deals items take the shown value while they are
// current. A value with nothing behind it (a menu file with other values)
// keeps the previous choice, so a game always starts from a file that exists.
void takeBoardChoices() {
    const std::int32_t value = optionsMenu.currentToggle();
    const bool isTwoWayValue = value == 0 || value == 1;
    if (optionsMenu.currentItem() == LayoutItem && value >= 0 &&
        static_cast<std::size_t>(value) < layoutFiles.size())
        chooseLayout(value);
    else if (optionsMenu.currentItem() == TileSetItem && isTwoWayValue)
        tileSetChoice = value;
    else if (optionsMenu.currentItem() == DealsItem && isTwoWayValue)
        winnableDeals = value == winnableValue;
}

void runOptions() {
    beginMenuOverlay();
    drawShadedPanel(scaled(window.width, optionsPanelLeft), scaled(window.height, optionsPanelTop),
                    scaled(window.width, optionsPanelRight),
                    scaled(window.height, optionsPanelBottom));
    handleMenuArrows(optionsMenu);
    if (takeActivation())
        activateOption(optionsMenu.currentItem());
    takeBoardChoices();
    drawMenuItems(optionsMenu);
    window.endOverlay();
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    if (consumeKey(VK_ESC))
        gameState = InMainMenu;
}

// A score equal to the best one does not count as a new best.
// The banner's font is made the first time a board is cleared: the largest of
// the fonts, it was a good share of start-up for a notice most runs never show.
void makeBannerFont() {
    if (bannerFont.height() == 0)
        bannerFont.create(scaled(window.width, bannerFontScale), "Impact");
}

void runGameOver() {
    if (board != nullptr && board->isCleared()) {
        makeBannerFont();
        celebrateClearedBoard(score);
    }
    if (score > highScore) {
        highScore = score;
        playEffect(SFX_FANFARE, fullVolume);
    }
    score = 0;
    endPlaying();
    delete board; // releases the 42 face textures
    board = nullptr;
    gameState = InMainMenu;
}

void runStateStep() {
    switch (gameState) {
    case Starting:
        prepareScreens();
        break;
    case InMainMenu:
        runMainMenu();
        break;
    case InOptions:
        runOptions();
        break;
    case Playing:
        runPlaying();
        break;
    case GameOver:
        runGameOver();
        break;
    case Quitting:
        postQuitMessage(); // again every frame until the loop takes one
        break;
    default:
        break;
    }
}

} // namespace

void prepareScreens() {
    if (gameState == Starting)
        makeScreens();
}

void startGame() {
    comboLevel = 0; // score is already 0 and lastMatchTime carries over
    endPlaying();   // none is left over from an earlier game; kept safe anyway
    delete board;
    board = new Mahjong(layoutPath(layoutChoice).c_str(), 14.0f, 12.0f, 35.0f);
    loadFaceTextures(*board, tileFiles[tileSetChoice], tileSetChoice);
    startDeal(*board, true);
}

void runFrame() {
    // The background picture covers the whole colour buffer when it is shown.
    glClear(backgroundOn ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    glLoadIdentity();
    // A game draws the background itself, behind its board.
    if (backgroundOn && !boardDrawnFirst())
        drawBackground(BackgroundPass::First);
    // F1 is read while held and never consumed: no state runs and every other
    // key and click stays recorded for the frames after it.
    if (keys[VK_F1_KEY] != 0)
        drawHelpScreen();
    else
        runStateStep();
    if (updateMusic(keys[VK_KEY_N] != 0))
        keys[VK_KEY_N] = 0;
}
