#pragma once

class Mahjong;

// Deals the board's faces (Mahjong::deal) and reports the deal (reportDeal).
void dealAndReport(Mahjong& board);

// When the environment variable VELDRIN_DEAL_REPORT is set and not empty,
// writes the board's deal to standard error as one line: "deal:" followed by
// " layer,row,column,face" for every tile on the board. The game shows no
// positions of its own, so this is how a test driving the real program from
// outside learns where the tiles are. Every deal put down is reported, the
// board's own draw and a winnable deal alike.
void reportDeal(const Mahjong& board);
