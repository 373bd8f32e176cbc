#pragma once

#include "FontSet.h"
#include "PngFile.h"

#include <vector>

// The face of the tile the application icon shows: the red dragon, the
// game's most recognisable sign even at 16 pixels.
constexpr int appIconFace = 40;

// The desktop icon at each of the given sizes (square, transparent around
// it): one tile of the game standing up, its face drawn by the same code as
// the tile set and its body seen from the lower right, so it reads as a tile
// rather than a card. Drawn once large and shrunk to every size.
std::vector<CoveredPicture> appIcons(const std::vector<int>& sizes, const FontSet& fonts);
