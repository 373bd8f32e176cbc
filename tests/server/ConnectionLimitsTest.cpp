// The caps on open connections, in all and per client address.

#include "server/ConnectionLimits.h"

#include <gtest/gtest.h>

namespace {

using Verdict = ConnectionLimits::Verdict;

TEST(ConnectionLimits, CapsEachAddressAndAllAndFreesOnRelease) {
    ConnectionLimits limits(5, 2);
    EXPECT_EQ(limits.admit("a"), Verdict::admitted);
    EXPECT_EQ(limits.admit("a"), Verdict::admitted);
    EXPECT_EQ(limits.admit("a"), Verdict::tooManyFromAddress);
    EXPECT_EQ(limits.admit("b"), Verdict::admitted);
    EXPECT_EQ(limits.admit("b"), Verdict::admitted);
    EXPECT_EQ(limits.admit("c"), Verdict::admitted);
    EXPECT_EQ(limits.admit("d"), Verdict::tooManyInAll);
    EXPECT_EQ(limits.open(), 5u);
    limits.release("a");
    EXPECT_EQ(limits.admit("d"), Verdict::admitted) << "a release frees a place in all";
    EXPECT_EQ(limits.admit("a"), Verdict::tooManyInAll);
    limits.release("b");
    EXPECT_EQ(limits.admit("a"), Verdict::admitted) << "and one of its address";
    // Releasing an address that holds nothing changes nothing.
    limits.release("nobody");
    EXPECT_EQ(limits.open(), 5u);
}

TEST(ConnectionLimits, NoCapPerAddressWhenZero) {
    ConnectionLimits limits(3, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(limits.admit("proxy"), Verdict::admitted) << i;
    EXPECT_EQ(limits.admit("proxy"), Verdict::tooManyInAll);
}
} // namespace
