#pragma once

// The background picture over the whole window, with depth writes off. Drawn
// `First`, over a cleared frame, it needs no depth test. Drawn `BehindBoard`,
// after the board, it lies at the far end of the depth range and so fills only
// the pixels no tile covers: the same picture as drawing it first, without
// shading the board's share of the screen twice (the costliest part of a
// frame under software rendering).
enum class BackgroundPass { First, BehindBoard };
void drawBackground(BackgroundPass pass);
// True in a frame whose state step draws the board: the background is then
// drawn behind it (BehindBoard) instead of first.
bool boardDrawnFirst();
