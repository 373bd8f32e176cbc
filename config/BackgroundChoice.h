#pragma once

#include <cstdint>

// The BACKGROUND value of config.cfg, written by setup and read by the game:
// which picture stands behind the board. Plain constants, so setup shares them
// without linking anything of the game.

constexpr std::int32_t FeltBackground = 0;  // "tex\background2.bmp", setup's first radio button
constexpr std::int32_t WaterBackground = 1; // "tex\background.bmp", setup's second
constexpr std::int32_t NoBackground = 2;    // plain black behind the board

// Background pictures by BACKGROUND value (FeltBackground, WaterBackground).
constexpr const char* backgroundFiles[2] = {"tex\\background2.bmp", "tex\\background.bmp"};

// The picture of a BACKGROUND value, or nullptr for NoBackground and for any
// value outside 0 to 2.
constexpr const char* backgroundFile(std::int32_t value) {
    return value == FeltBackground || value == WaterBackground ? backgroundFiles[value] : nullptr;
}

// Whether a background picture is drawn: for every value but NoBackground,
// values outside 0 to 2 included.
constexpr bool backgroundShown(std::int32_t value) {
    return value != NoBackground;
}
