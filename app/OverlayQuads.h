#pragma once

#include <cstdint>

// Quads of the pixel overlay (origin top-left, y down). Corners go top-left,
// bottom-left, bottom-right, top-right: counter-clockwise on screen, so the
// culling of back faces keeps them.

// A textured quad with the picture upright: texture row 1 at the top edge.
void drawPictureQuad(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

// Binds a scene texture (0 background ... 4 help) and covers the whole window
// with it.
void drawFullScreenPicture(int sceneTextureSlot);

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

// A black panel at half opacity that darkens what lies under it. Expects
// blending on and texturing off; leaves the game's additive blending function
// (source alpha, one) in force and the colour at the panel's.
void drawShadedPanel(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
