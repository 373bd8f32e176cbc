#pragma once

// Draws one whole frame and moves the game from screen to screen. Called by the
// main loop with the context current; the loop swaps the buffers afterwards.
void runFrame();

// Makes the fonts and the menus and moves the game from Starting to the main
// menu; nothing in any other state. The loop calls it before its first frame,
// so that the first frame it shows is the main menu rather than a cleared
// screen; a frame that runs in Starting (as the in-process tests drive it)
// does it itself. Draws into the frame buffer and clears it afterwards.
void prepareScreens();

// Starts a game: a new board from the chosen layout with the chosen tile set,
// dealt, and the combo level back at 0.
void startGame();
