#pragma once

#include "board/Solver.h"

#include <string>
#include <string_view>

// One line of the deal report ("deal:" then " layer,row,column,face" for every
// tile still standing), read against the layout it was dealt on.
//
// `layout` is the layout's fresh grid (SolverPosition::fromLayout). On success
// `position` holds the listed tiles with their faces; the layout's other tiles
// are gone, and the cover marks are those of the tiles that stand, as the
// board keeps them. On failure `why` says what is wrong and `position` is
// unchanged.
bool readDealLine(std::string_view line, const SolverPosition& layout, SolverPosition& position,
                  std::string& why);

// The line of the deal report that describes the position's present tiles.
std::string dealLineOf(const SolverPosition& position);

// The two positions agree in what the rules read: presence and face (or cover
// marks) of every cell, and the shifts of the tiles that stand.
bool sameStandingTiles(const SolverPosition& a, const SolverPosition& b);
