#pragma once

// How the 42 tile faces are numbered, 1 to 42 in the order the board deals
// them: the one definition that the board's rules and the picture generator's
// atlas both follow. Plain constants, so the generator uses them without
// linking the board.

constexpr int faceKinds = 42;

// The first face of each group; a group ends where the next begins.
constexpr int firstDotsFace = 1;        // 1-9: one to nine circles
constexpr int firstBambooFace = 10;     // 10-18: one to nine bamboo
constexpr int firstCharactersFace = 19; // 19-27: the numerals one to nine
constexpr int firstFlowerFace = 28;     // 28-31: four flowers, any two of which match
constexpr int firstSeasonFace = 32;     // 32-35: four seasons, any two of which match
constexpr int firstWindFace = 36;       // 36-39: east, south, west, north
constexpr int firstDragonFace = 40;     // 40-42: red, green, white
