#pragma once

#include "BoardFixture.h"
#include "GameView.h"

#include <optional>

// What the player sees along a ray of the game's view.

// The centre of a tile's top face, where its picture is drawn.
Vec3 topCentre(const Tile& tile);

// Where the ray first enters a tile's drawn box [x, x+2] x [y, y+3] x [z-0.1, z+1];
// infinity when it misses.
double entryAlong(const Ray& ray, const Tile& tile);

// The present tile whose box the ray meets first, if any, and how far along.
std::optional<Cell> firstTileHit(const Mahjong& board, const Ray& ray, double* entry = nullptr);

// The ray meets `cell` before every other tile, and through its top face.
bool seesTopOf(const Mahjong& board, const Ray& ray, const Cell& cell);
