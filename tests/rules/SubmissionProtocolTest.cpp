// The check value that signs a request, against md5sum outside our code.

#include "ExternalMd5.h"
#include "rules/CheckValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CheckValue, IsTheMd5OfTheCheckTextAsMd5sumSeesIt) {
    struct CheckCase {
        std::string name;
        std::int32_t score;
        std::int32_t r;
        std::string text;
    };
    const std::vector<CheckCase> cases = {
        {"Player1", 12345, 98765432, "113Player11234573815290b798765432"},
        {"A", 1, 0, "113A173815290b70"},
        {"ABCDEFGHIJKLMNOPQRS", 2147483647, 1073709056,
         "113ABCDEFGHIJKLMNOPQRS214748364773815290b71073709056"},
    };
    for (const CheckCase& c : cases) {
        EXPECT_EQ(checkText(c.name, c.score, c.r), c.text);
        const std::string outside = externalMd5(c.text);
        ASSERT_EQ(outside.size(), 32u) << "md5sum could not be run";
        EXPECT_EQ(checkValue(c.name, c.score, c.r), outside) << c.text;
    }
}
