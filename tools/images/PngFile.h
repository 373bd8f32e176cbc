#pragma once

#include "Canvas.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A picture with transparency as two canvases of one size: `colour` drawn over
// black (so its colours are already multiplied by their coverage) and
// `coverage`, the same shapes drawn in white over black, whose red channel is
// the opacity. Both shrink with `resampled` without dark fringes.
struct CoveredPicture {
    Canvas colour;
    Canvas coverage;
};

// One pixel as 8-bit red, green, blue and opacity, the colour straight (not
// multiplied by its opacity): how the PNG file and the window icon store it.
std::array<std::uint8_t, 4> straightRgba(const CoveredPicture& picture, int x, int y);

// The picture as a PNG file: 8-bit RGBA with straight (not multiplied)
// colours, one IDAT chunk of uncompressed deflate blocks, no other chunks.
std::vector<std::uint8_t> encodePng(const CoveredPicture& picture);

// Writes encodePng(picture) to path. On failure returns false and says why in error.
bool writePng(const std::string& path, const CoveredPicture& picture, std::string& error);
