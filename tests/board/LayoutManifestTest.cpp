/*
 * Tests the layout manifest reader. Each line that is neither blank nor a comment names a
 * lower-case .tab file, a quoted upper-case name, a rating and a dealing word. Any bad line makes
 * the whole read fail with an error kind and its line number, and no layouts are kept. Cases are
 * fed in as in-memory files, so each one is just a string.
 */
#include "board/LayoutManifest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

ManifestResult readText(const std::string& text) {
    // Mode "r" only reads the buffer; fmemopen's parameter is not const, hence the cast.
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (text.empty()) // fmemopen refuses a buffer of no bytes
        file = std::tmpfile();
    // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_NE(file, nullptr);
    ManifestResult result = readLayoutManifest(file);
    std::fclose(file);
    return result;
}

TEST(LayoutManifest, ReadsEveryLineInOrderSkippingCommentsAndBlankLines) {
    // The input mixes tab separators, a CRLF ending and a last line without a newline; all of
    // these must be accepted.
    const ManifestResult result = readText("# the layouts\n"
                                           "classic.tab \"CLASSIC\" MEDIUM RANDOM\n"
                                           "\n"
                                           "   # indented comment\n"
                                           "\tcube.tab\t\"CUBE\"\tHARD\tRANDOM\r\n"
                                           "far-away_2.tab \"FAR AWAY 2\" EXPERT WINNABLE");
    ASSERT_EQ(result.error, ManifestError::None);
    ASSERT_EQ(result.layouts.size(), 3u);
    EXPECT_EQ(result.layouts[0].file, "classic.tab");
    // dataPath puts the file under the mahjong folder in the backslash data form.
    EXPECT_EQ(result.layouts[0].dataPath(), "mahjong\\classic.tab");
    EXPECT_EQ(result.layouts[0].name, "CLASSIC");
    EXPECT_EQ(result.layouts[0].rating, LayoutRating::Medium);
    EXPECT_FALSE(result.layouts[0].winnableByDefault);
    EXPECT_EQ(result.layouts[0].menuText(), "CLASSIC");
    EXPECT_EQ(result.layouts[1].rating, LayoutRating::Hard);
    EXPECT_EQ(result.layouts[2].name, "FAR AWAY 2");
    EXPECT_EQ(result.layouts[2].rating, LayoutRating::Expert);
    EXPECT_TRUE(result.layouts[2].winnableByDefault);
    // WINNABLE dealing shows in the menu as a trailing star; RANDOM adds nothing.
    EXPECT_EQ(result.layouts[2].menuText(), "FAR AWAY 2*");
    EXPECT_STREQ(ratingText(LayoutRating::Easy), "EASY");
}

struct ManifestCase {
    const char* name;
    std::string text;
    ManifestError error;
    int line;
};

class ManifestErrors : public testing::TestWithParam<ManifestCase> {};

TEST_P(ManifestErrors, AreRefusedWithTheLineTheyAreOn) {
    const ManifestCase& c = GetParam();
    const ManifestResult result = readText(c.text);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.line, c.line);
    // Even lines read correctly before the bad one are dropped.
    EXPECT_TRUE(result.layouts.empty());
}

const std::string good = "classic.tab \"CLASSIC\" EASY RANDOM\n";

std::string manyLayouts(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += "a.tab \"L" + std::to_string(i) + "\" EASY RANDOM\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Board, ManifestErrors,
    testing::Values(
        ManifestCase{"Empty", "", ManifestError::NoLayouts, 0},
        ManifestCase{"OnlyComments", "# nothing\n\n", ManifestError::NoLayouts, 2},
        ManifestCase{"NoSuffix", "classic \"CLASSIC\" EASY RANDOM\n", ManifestError::BadFile, 1},
        ManifestCase{"OnlySuffix", ".tab \"X\" EASY RANDOM\n", ManifestError::BadFile, 1},
        ManifestCase{"PathInName", good + "../x.tab \"X\" EASY RANDOM\n", ManifestError::BadFile,
                     2},
        ManifestCase{"Backslash", "mahjong\\x.tab \"X\" EASY RANDOM\n", ManifestError::BadFile, 1},
        ManifestCase{"CapitalFile", "X.tab \"X\" EASY RANDOM\n", ManifestError::BadFile, 1},
        ManifestCase{"LongFile", std::string(40, 'a') + ".tab \"X\" EASY RANDOM\n",
                     ManifestError::BadFile, 1},
        ManifestCase{"NoName", "x.tab EASY RANDOM\n", ManifestError::BadName, 1},
        ManifestCase{"UnclosedName", "x.tab \"X EASY RANDOM\n", ManifestError::BadName, 1},
        ManifestCase{"EmptyName", "x.tab \"\" EASY RANDOM\n", ManifestError::BadName, 1},
        ManifestCase{"LowerCaseName", "x.tab \"Cat\" EASY RANDOM\n", ManifestError::BadName, 1},
        ManifestCase{"NameTooLong", "x.tab \"ABCDEFGHIJK\" EASY RANDOM\n", ManifestError::BadName,
                     1},
        ManifestCase{"NameWithEdgeBlank", "x.tab \" CAT\" EASY RANDOM\n", ManifestError::BadName,
                     1},
        ManifestCase{"NameWithDoubleBlank", "x.tab \"A  B\" EASY RANDOM\n", ManifestError::BadName,
                     1},
        ManifestCase{"NameGluedToRating", "x.tab \"CAT\"EASY RANDOM\n", ManifestError::BadName, 1},
        ManifestCase{"NoRating", "x.tab \"CAT\"\n", ManifestError::BadRating, 1},
        ManifestCase{"LowerCaseRating", "x.tab \"CAT\" easy RANDOM\n", ManifestError::BadRating, 1},
        ManifestCase{"UnknownRating", "x.tab \"CAT\" DEADLY RANDOM\n", ManifestError::BadRating, 1},
        ManifestCase{"NoDealing", "x.tab \"CAT\" HARD\n", ManifestError::BadDealing, 1},
        ManifestCase{"UnknownDealing", "x.tab \"CAT\" HARD SOMETIMES\n", ManifestError::BadDealing,
                     1},
        ManifestCase{"ExtraWord", good + good.substr(0, good.size() - 1) + " YES\n",
                     ManifestError::ExtraText, 2},
        ManifestCase{"DuplicateName", good + "other.tab \"CLASSIC\" HARD RANDOM\n",
                     ManifestError::DuplicateName, 2},
        ManifestCase{"LineTooLong",
                     good + "x.tab \"CAT\" EASY RANDOM" + std::string(200, ' ') + "\n",
                     ManifestError::LineTooLong, 2},
        ManifestCase{"NulByte", good + std::string("x.tab \"CAT\"\0 EASY RANDOM\n", 24),
                     ManifestError::LineTooLong, 2},
        ManifestCase{"TooManyLayouts", manyLayouts(maxLayouts + 1), ManifestError::TooManyLayouts,
                     static_cast<int>(maxLayouts + 1)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The path is given in the backslash data form that the reader is expected to convert.
TEST(LayoutManifest, MissingFileCannotBeOpened) {
    const ManifestResult result = readLayoutManifest("mahjong\\no-such-list.txt");
    EXPECT_EQ(result.error, ManifestError::CannotOpen);
}

// Both limits are inclusive: maxLayouts lines, and a line exactly maxManifestLineLength characters
// long before its newline, built from the longest name allowed and padded with blanks.
TEST(LayoutManifest, AcceptsExactlyTheLimits) {
    EXPECT_EQ(readText(manyLayouts(maxLayouts)).layouts.size(), maxLayouts);
    const std::string longest = "x.tab \"ABCDEFGHIJ\" EASY RANDOM";
    const std::string padded = longest + std::string(maxManifestLineLength - longest.size(), ' ');
    EXPECT_EQ(readText(padded + "\n").error, ManifestError::None);
}

} // namespace
