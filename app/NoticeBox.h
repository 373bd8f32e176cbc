#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GLFont;

// A few lines of text on a black box at half opacity, in the pixel overlay
// (origin top-left): the game's word to the player beside the specified texts.

// The box's size for these lines: the widest line and a line height each, with
// a margin all round.
std::int32_t noticeBoxWidth(const GLFont& font, const std::vector<std::string>& lines);
std::int32_t noticeBoxHeight(const GLFont& font, const std::vector<std::string>& lines);

// Draws the box with its top-left corner at (left, top) and the lines in it,
// white. Expects the overlay with lighting and texturing off; leaves blending
// off and the colour opaque white.
void drawNoticeBox(const GLFont& font, std::int32_t left, std::int32_t top,
                   const std::vector<std::string>& lines);
