#pragma once

#include "board/LayoutManifest.h"

#include <cstdint>
#include <vector>

struct MenuDefinition;

// The layouts of this run, `layoutChoice` indexing them: read from
// mahjong\layouts.txt on the first frame, classic (0) and cube (1) first.
extern std::vector<LayoutEntry> layoutFiles;

// Reads the list. A missing or malformed list shows the construct message
// ("MAHJONG CONSTRUCT") and ends the process with exit code 1.
void loadLayoutFiles();

// The data path of the layout at `choice`, which must be an index of layoutFiles.
std::string layoutPath(std::int32_t choice);

// A game on this layout is dealt only winnable positions by default: few of
// its random deals can be cleared. False for an index outside the list.
bool layoutWantsWinnableDeals(std::int32_t choice);

// Gives the menu item at `item` the layouts' names as its values, in list
// order, when the file gave it values at all.
void fillLayoutValues(MenuDefinition& menu, std::size_t item);
