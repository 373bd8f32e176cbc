/*
 * Checks that nativePath swaps every backslash in a data path for a forward slash, keeps names
 * without one as they are, and turns empty or null input into an empty string.
 */
#include "base/DataPath.h"

#include <gtest/gtest.h>

TEST(DataPath, BackslashesBecomeTheNativeSeparator) {
    struct Case {
        const char* data;
        const char* native;
    } cases[] = {
        {"tex\\bang.bmp", "tex/bang.bmp"},
        {"mahjong\\tile64.bmp", "mahjong/tile64.bmp"},
        {"config.cfg", "config.cfg"},
        {"sound\\sub\\x.mod", "sound/sub/x.mod"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nativePath(c.data), c.native) << c.data;
    EXPECT_EQ(nativePath(nullptr), "");
}
