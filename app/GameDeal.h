#pragma once

#include <cstdint>
#include <optional>
#include <string>

class Mahjong;

// The game's deals as the DEALS option says. RANDOM: the board's own draw, at
// once. WINNABLE: faces drawn on a snapshot in the background until the solver
// proves the position winnable, then put on the board by the main thread in a
// later frame; meanwhile the board takes no input. Every deal put down is
// reported (VELDRIN_DEAL_REPORT).

// How long a winnable deal may take before the game gives up on it.
constexpr std::uint32_t winnableDealBudgetMs = 5000;

// Deals the board: a new game (`newGame`: its faces are not set yet), the S
// key or the automatic re-deal.
void startDeal(Mahjong& board, bool newGame = false);

enum class DealProgress {
    Settled,  // no deal is being worked out
    Pending,  // a winnable deal is being worked out; the board keeps its faces
    Placed,   // a winnable deal was put on the board in this call
    NoneFound // no winnable deal of these tiles exists or was found in time;
              // the board is unchanged and the caller decides what follows
};
// Every frame of a game, before the board is used.
DealProgress settleDeal(Mahjong& board);
// A winnable deal is being worked out.
bool dealPending();
// The first deal of the game has not been put down yet: its faces are not set.
bool awaitingFirstDeal();
// Cancels a deal being worked out (the game ended).
void abandonDeal();
// No deal is running in the background (tests wait for it before they look).
bool dealWorkSettled();

// After NoneFound: puts the board's own random draw down, reports it and says
// on the panel for a few seconds why.
void dealAtRandomInstead(Mahjong& board);
// What the panel says about dealing this frame, or nothing.
std::optional<std::string> dealNotice();
