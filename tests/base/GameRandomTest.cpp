/*
 * Checks the game's random source: reseeding with one seed replays the same first 20 draws, raw
 * draws lie in 0..gameRandomMax, and drawUniform(limit) returns 0..limit−1 for every limit tried
 * from 1 to 32768.
 */
#include "base/GameRandom.h"

#include <gtest/gtest.h>

TEST(GameRandom, SameSeedSameSequenceWithinFifteenBits) {
    seedGameRandom(1234);
    int first[20];
    for (int& value : first) {
        value = drawGameRandom();
        EXPECT_GE(value, 0);
        EXPECT_LE(value, gameRandomMax);
    }
    seedGameRandom(1234);
    for (int value : first)
        EXPECT_EQ(drawGameRandom(), value);
}

TEST(GameRandom, UniformDrawStaysInRange) {
    seedGameRandom(99);
    for (int limit : {1, 2, 42, 32767, 32768})
        for (int i = 0; i < 1000; ++i) {
            int value = drawUniform(limit);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, limit);
        }
}
