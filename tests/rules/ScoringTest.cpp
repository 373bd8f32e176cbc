// How a game is scored, without a window: the pair reward by how soon a pair
// follows the last, what the helping keys cost, and what a game can reach.

#include "rules/Scoring.h"
#include "rules/SubmissionProtocol.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace {

// A clock that answers the readings of one pair in turn and counts them.
struct Readings {
    std::vector<std::uint32_t> answers;
    std::size_t taken = 0;
    std::uint32_t operator()() { return answers.at(taken++); }
};

struct RewardCase {
    const char* what;
    std::int32_t levelBefore;
    std::vector<std::uint32_t> readings; // milliseconds since the previous pair
    std::int32_t levelAfter;
    PairPace pace;
    std::int32_t value; // what the pair adds to the score
};

const std::vector<RewardCase> rewardCases = {
    {"a first pair long after anything", 0, {4000000000u}, 0, PairPace::Pause, 20},
    {"a pause ends a high combo", 9, {5000}, 0, PairPace::Pause, 20},
    {"just inside the combo window", 3, {4999, 4999}, 4, PairPace::Combo, 60},
    {"just outside the turbo window", 3, {1500, 1500}, 4, PairPace::Combo, 60},
    {"just inside the turbo window", 3, {1499, 1499}, 5, PairPace::Turbo, 70},
    {"at once", 0, {0, 0}, 2, PairPace::Turbo, 40},
    // The second reading decides the turbo window: time goes on between them.
    {"the turbo edge passes between the readings", 1, {1499, 1500}, 2, PairPace::Combo, 40},
};

} // namespace

TEST(Scoring, APairIsRewardedByHowSoonItFollowsTheLast) {
    for (const RewardCase& c : rewardCases) {
        SCOPED_TRACE(c.what);
        Readings clock{c.readings};
        const PairReward reward = pairReward(c.levelBefore, std::ref(clock));
        EXPECT_EQ(reward.comboLevel, c.levelAfter);
        EXPECT_EQ(reward.pace, c.pace);
        EXPECT_EQ(pairValue(reward.comboLevel), c.value);
        EXPECT_EQ(clock.taken, c.readings.size()) << "readings of the time since the last pair";
    }
}

TEST(Scoring, HelpingKeysCostFixedAmounts) {
    // The windows nest: a turbo pair is also a combo pair.
    EXPECT_LT(turboWindowMs, comboWindowMs);
    EXPECT_EQ(takeBackCost, 30);
    EXPECT_EQ(hintCost, takeBackCost);
    EXPECT_EQ(redealCost, 100);
    EXPECT_EQ(extraRedealCost, 130);
}

TEST(Scoring, ScoreBoundFollowsThePairRewards) {
    // Pairs scored at combo levels 2, 4, ..., 144: 40 + 60 + ... + 1460.
    EXPECT_EQ(pairValue(0), 20);
    EXPECT_EQ(pairValue(2), 40);
    EXPECT_EQ(chainScore(1, 0), 20);
    EXPECT_EQ(chainScore(2, 0), 20 + 40);
    EXPECT_EQ(chainScore(3, 2), 40 + 60 + 80);
    EXPECT_EQ(bestGameWithoutTakeBack, 54000);
    // The same game whose first pair starts the chain from level 0.
    EXPECT_EQ(chainScore(72, 0), 52560);
    // One round of 71 pairs, 71 take-backs and the same 71 pairs again already
    // passes the best game without take-backs: no bound below the game's int32.
    EXPECT_EQ(takeBackRoundGain, 48990);
    const std::int64_t oneRound = chainScore(71, 2) - 71 * 30 + chainScore(72, 0);
    EXPECT_EQ(oneRound, 102970);
    EXPECT_GT(oneRound, bestGameWithoutTakeBack);
    EXPECT_EQ(maxSubmittedScore, 2147483647);
    EXPECT_EQ(maxSubmittedRand, 1073709056);
}
