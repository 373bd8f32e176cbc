#pragma once

#include "board/Solver.h"

#include <cstdint>
#include <optional>
#include <string>

class Mahjong;

// The H key's hint: for about two seconds a free pair is framed on the board,
// one whose removal keeps the position winnable when the solver finds one,
// else any free pair, framed in another colour and said so on the panel.

constexpr std::uint32_t hintShowMs = 2000;

// H was pressed: true when it was taken (some pair is free), and then the hint
// shows as soon as the position's verdict is known. The caller charges it.
bool askForHint(const Mahjong& board);
// Every frame after followPosition: shows an asked-for hint once the verdict
// is in, and ends a hint whose time is up or whose position has changed.
void updateHint(const Mahjong& board);
// Drops any hint (the game ended).
void forgetHint();

struct ShownHint {
    TilePair pair;
    bool keepsWinnable = false; // false: any free pair, no better one known
};
// The hint on show this frame, if any.
const std::optional<ShownHint>& shownHint();
// What the panel says about the hint this frame, or nothing.
std::optional<std::string> hintNotice();
