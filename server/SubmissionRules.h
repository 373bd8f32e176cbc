#pragma once
// What the score server accepts as a submission: exactly the requests the
// game's high-score dialog can send, field by field.

#include "server/ScoreStore.h"

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>

// The query of a request, key to value, already percent-decoded; a repeated
// key appears once per occurrence.
using QueryFields = std::multimap<std::string, std::string>;

// The score of one pair removal: the combo level it reaches, times 10, plus 20.
// A pair within 1.5 s of the last raises the level by 2 before it is scored.
constexpr std::int64_t pairScore(std::int64_t comboLevel) {
    return comboLevel * 10 + 20;
}

// The score of `pairs` removals in one unbroken chain, each within 1.5 s of the
// one before, the first of them reaching `firstLevel`.
constexpr std::int64_t chainScore(std::int64_t pairs, std::int64_t firstLevel) {
    std::int64_t total = 0;
    for (std::int64_t i = 0; i < pairs; ++i)
        total += pairScore(firstLevel + 2 * i);
    return total;
}

// A game without take-backs removes at most 72 pairs. Its best is one chain
// whose first pair already reaches level 2 (a new game keeps the time of the
// previous game's last pair, so its first pair can follow that within 1.5 s).
constexpr std::int64_t bestGameWithoutTakeBack = chainScore(72, 2);
static_assert(bestGameWithoutTakeBack == 54000);

// A take-back (-30) puts one pair back on the board and ends the chain; the
// next chain starts at level 0. Removing 71 pairs in a chain, taking all 71
// back and playing them again gains chainScore(71, 0) - 71 * 30 = 48,990 per
// round, so with enough take-backs a game's score has no bound below that of
// the game's 32-bit signed `highScore`: the game can send any score up to it.
constexpr std::int64_t takeBackRoundGain = chainScore(71, 0) - 71 * 30;
static_assert(takeBackRoundGain > 0);
constexpr std::int64_t maxSubmittedScore = std::numeric_limits<std::int32_t>::max();

// r = a * b + c from three draws of 0 to 32767 each.
constexpr std::int64_t maxSubmittedRand = 32767LL * 32767 + 32767;

// The longest name and e-mail address the dialog reads back, in characters.
constexpr std::size_t maxPlayerLength = 19;
constexpr std::size_t maxEmailLength = 59;

// A number as "%d" writes a value from 0 to `max`: digits only, no sign, no
// leading zero (except "0" itself). Empty when the text is anything else.
std::optional<std::int64_t> parseDecimal(const std::string& text, std::int64_t max);

// The outcome of checking one request: the submission, or the first field that
// is wrong and a sentence for the player that says why.
struct SubmissionVerdict {
    std::optional<ScoreSubmission> submission; // set when accepted
    std::string field;                         // the wrong field's key, when refused
    std::string reason;                        // plain English, when refused
};

// Checks the query of GET /score2003.php: the keys gid, player, score, email,
// rand and check, each exactly once and nothing else, each value as the game
// writes it, and the check value over the other fields. `submittedAt` is copied
// into an accepted submission.
SubmissionVerdict checkSubmission(const QueryFields& query, std::int64_t submittedAt);
