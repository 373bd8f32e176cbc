#pragma once

#include <cstdint>

class GLFont;
class Menu;
class Mahjong;

// The screens of the game; `gameState` holds one of them. Any other value
// makes a frame run no step at all.
enum GameStateCode : std::int32_t {
    Starting = 0,   // the first frame: font, menus and music
    InMainMenu = 1, // the main menu is shown
    InOptions = 2,  // the options menu is shown
    Playing = 3,    // a game is in progress
    GameOver = 4,   // one frame that settles the high score and ends the game
    Quitting = 5,   // asks the main loop to end, every frame until it does
};

// The game-flow state, touched by the main thread only.
extern std::int32_t gameState;      // a GameStateCode
extern std::int32_t highScore;      // best score of this run; never written to disk
extern std::int32_t score;          // score of the game in progress; may go negative
extern std::int32_t comboLevel;     // quick follow-up pairs; a pair scores pairValue(comboLevel)
extern std::uint32_t lastMatchTime; // tick count (ms) of the last removed pair; 0: long ago
extern std::int32_t effectX;        // overlay pixel centre of the effect picture
extern std::int32_t effectY;
extern std::int32_t effectPicture; // the effect picture: BangSlot, ComboSlot or TurboSlot
extern Mahjong* board;             // the game in progress, owned here; null between games
extern std::int32_t layoutChoice;  // index into layoutFiles (LayoutTable.h)
extern std::int32_t tileSetChoice; // index into tileFiles, also the tile size option
extern bool autoShuffle;           // re-deal by itself when no open move is left
extern bool winnableDeals;         // DEALS option: deal only positions proven winnable
extern GLFont hudFont;             // the heads-up font, made on the first frame
extern GLFont bannerFont;          // the main menu's notices, made when a board is first cleared
extern Menu gameMenu;              // the main menu, loaded on the first frame
extern Menu optionsMenu;           // the options menu, loaded on the first frame
