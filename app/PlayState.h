#pragma once

#include <string>
#include <vector>

// The frame step of a game in progress: camera after the pointer, the click,
// the pair reward, zoom, take-back and re-deal keys, the board, the heads-up
// display, the automatic re-deal, the combo decay and the effect picture. Sets
// `gameState` to GameOver when the board is cleared or Esc is pressed.
void runPlaying();

// Ends what a game keeps running in the background (its deal, the analysis of
// its position) and forgets its hint and notices. The game-over step calls it.
void endPlaying();

// The lines shown beside the panel in the last frame of a game: a word when
// the player is stuck, about a deal, about a hint.
const std::vector<std::string>& panelNotices();
