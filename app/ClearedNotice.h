#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A cleared board is celebrated on the main menu that follows it: "BOARD
// CLEARED" and the game's score, for a few seconds or until the first key or
// click, whichever comes first. The key or click still does what it does in
// the main menu.

// Called by the game-over step of a game whose board was cleared.
void celebrateClearedBoard(std::int32_t finalScore);

// Called by the main menu every frame before it reads its keys: ends the
// notice on any key down or click, or once its time is up, and otherwise draws
// it. Expects the overlay with lighting and texturing off.
void showClearedNotice();

// The notice is still up, and its lines.
bool clearedNoticeShowing();
std::vector<std::string> clearedNoticeLines();
// How long the notice stays without a key or click, milliseconds.
constexpr std::uint32_t clearedNoticeMs = 5000;
