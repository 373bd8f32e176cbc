#pragma once

#include <cstdint>

// How a game is scored: the value of a pair by the combo level it reaches, the
// windows in which a pair raises that level, and what the helping keys cost.
// The game plays by these; the score server reasons from them about what a
// game can reach.

// A pair this soon after the previous one raises `comboLevel` by 1 ...
constexpr std::uint32_t comboWindowMs = 5000;
// ... and this soon by 2.
constexpr std::uint32_t turboWindowMs = 1500;
// Once a pair is comboWindowMs old, a waning combo loses a level per this much time.
constexpr std::uint32_t decayStepMs = 1000;

constexpr std::int32_t takeBackCost = 30;
constexpr std::int32_t hintCost = takeBackCost; // a hint ends the chain like a take-back
constexpr std::int32_t redealCost = 100;
// Each further automatic re-deal first takes a pair back, and pays for both.
constexpr std::int32_t extraRedealCost = redealCost + takeBackCost;

// The score of one pair removal: the combo level it reaches, times 10, plus 20.
constexpr std::int32_t pairValue(std::int32_t level) {
    return level * 10 + 20;
}

// How soon a pair followed the previous one: after a pause (comboWindowMs or
// more), within comboWindowMs, or within turboWindowMs as well.
enum class PairPace { Pause, Combo, Turbo };

struct PairReward {
    std::int32_t comboLevel; // the level the pair reaches, and is scored at
    PairPace pace;
};

// The reward of a removed pair, the combo at `levelBefore` before it. `sinceLastMatch()`
// gives the milliseconds since the previous pair; it is read once for the
// combo window and, when the pair is within it, read again for the turbo
// window, so a pair right at the turbo edge counts by the later reading.
template <typename SinceLastMatch>
PairReward pairReward(std::int32_t levelBefore, SinceLastMatch sinceLastMatch) {
    if (sinceLastMatch() >= comboWindowMs)
        return {0, PairPace::Pause};
    if (sinceLastMatch() >= turboWindowMs)
        return {levelBefore + 1, PairPace::Combo};
    return {levelBefore + 2, PairPace::Turbo};
}

// A board of 144 tiles gives at most 72 pairs without take-backs.
constexpr std::int32_t pairsPerGame = 72;

// The score of `pairs` removals in one unbroken chain, each within
// turboWindowMs of the one before, the first of them reaching `firstLevel`.
constexpr std::int64_t chainScore(std::int32_t pairs, std::int32_t firstLevel) {
    std::int64_t total = 0;
    for (std::int32_t i = 0; i < pairs; ++i)
        total += pairValue(firstLevel + 2 * i);
    return total;
}

// A game without take-backs is best as one chain whose first pair already
// reaches level 2 (a new game keeps the time of the previous game's last pair,
// so its first pair can follow that within turboWindowMs).
constexpr std::int64_t bestGameWithoutTakeBack = chainScore(pairsPerGame, 2);
static_assert(bestGameWithoutTakeBack == 54000);

// A take-back puts one pair back on the board and ends the chain; the next
// chain starts at level 0. Removing 71 pairs in a chain, taking all 71 back
// and playing them again gains chainScore(71, 0) - 71 * takeBackCost = 48,990
// per round, so with enough take-backs a game's score has no bound below that
// of the game's 32-bit signed `highScore`.
constexpr std::int64_t takeBackRoundGain =
    chainScore(pairsPerGame - 1, 0) - (pairsPerGame - 1) * takeBackCost;
static_assert(takeBackRoundGain > 0);
