// One action per key press, as the frame code takes the keys it acts on once.

#include "app/Input.h"
#include "platform/VirtualKeys.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
void clearKeys() {
    std::memset(keys, 0, sizeof keys);
    endFrameInput(); // no tap left over from another test
}
} // namespace

TEST(KeyPress, APressIsTakenOnceUntilTheNextKeyDown) {
    clearKeys();
    recordKeyDown(VK_KEY_B);
    EXPECT_TRUE(consumeKey(VK_KEY_B));
    EXPECT_FALSE(consumeKey(VK_KEY_B)) << "still held, but already taken";
    EXPECT_EQ(keys[VK_KEY_B], 0);
    recordKeyDown(VK_KEY_B); // the key's auto-repeat
    EXPECT_TRUE(consumeKey(VK_KEY_B));
    EXPECT_FALSE(consumeKey(VK_KEY_S)) << "never pressed";
}

TEST(KeyPress, CodesOutsideTheKeyTableAreNeverDown) {
    clearKeys();
    std::memset(keys, 1, sizeof keys);
    for (int code : {-1, 256, 100000})
        EXPECT_FALSE(consumeKey(code)) << code;
    clearKeys();
}
