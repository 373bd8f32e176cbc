// The menu file format read without a display: what a file says and which
// files are turned away with which message.
#include "menu/MenuFileReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

MenuReadResult readText(const std::string& text) {
    // fmemopen (POSIX) serves the string as a read-only stream, so the reader runs on text without
    // touching the disk. The cast only satisfies its non-const buffer parameter.
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    // EXPECT is used rather than ASSERT because gtest's fatal assertions can only appear in
    // functions returning void.
    EXPECT_NE(file, nullptr);
    MenuReadResult result = readMenuDefinition(file);
    std::fclose(file);
    return result;
}

// This is the smallest valid header: one item announced, a face name, and a label height as a
// fraction of the window.
const std::string header1 = "POCET POLOZEK 1\nFONT DejaVuSans\nVYSKA 0.05\n";

// One item the reader must produce. toggleOffset is compared only when toggles is non-empty.
struct ItemExpectation {
    std::string text;
    float left;
    float bottom;
    std::vector<std::string> toggles; // empty: no toggles
    float toggleOffset;
};

// One accepted file, with the face name, height fraction and items it must yield.
struct ReadCase {
    const char* name;
    std::string file;
    std::string face;
    float heightFraction;
    std::vector<ItemExpectation> items;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class MenuFileReads : public testing::TestWithParam<ReadCase> {};

TEST_P(MenuFileReads, GivesTheDefinition) {
    const ReadCase& c = GetParam();
    MenuReadResult result = readText(c.file);
    // MenuReadResult holds either a definition or an error. The streamed error text is only
    // evaluated when the check fails, so std::get cannot throw when the file is accepted.
    ASSERT_TRUE(std::holds_alternative<MenuDefinition>(result))
        << std::get<MenuFileError>(result).text;
    const auto& menu = std::get<MenuDefinition>(result);
    EXPECT_EQ(menu.faceName, c.face);
    EXPECT_FLOAT_EQ(menu.heightFraction, c.heightFraction);
    // itemCount is the header's announced number, and it must agree with the items actually read.
    EXPECT_EQ(menu.itemCount, static_cast<std::int32_t>(c.items.size()));
    // ASSERT before the loop, so a short item list stops the test instead of indexing past it.
    ASSERT_EQ(menu.items.size(), c.items.size());
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        SCOPED_TRACE(i);
        const MenuItemDefinition& got = menu.items[i];
        const ItemExpectation& want = c.items[i];
        EXPECT_EQ(got.text, want.text);
        EXPECT_FLOAT_EQ(got.left, want.left);
        EXPECT_FLOAT_EQ(got.bottom, want.bottom);
        EXPECT_EQ(got.hasToggles, !want.toggles.empty());
        EXPECT_EQ(got.toggles, want.toggles);
        if (got.hasToggles) {
            EXPECT_FLOAT_EQ(got.toggleOffset, want.toggleOffset);
        }
    }
}

// These cases pin the reader's edge rules. A value is everything after the word TOGGLE, leading
// blanks and tabs included, so "TOGGLE felt" gives " felt". The last character of a line is
// dropped as its line break, so a final line without one loses a real character ("off" becomes "
// of"); a carriage return before the break is dropped as well. Item text and values of 99
// characters are accepted, a 200-character face name is read whole, and bytes above ASCII pass
// through unchanged.
const ReadCase readCases[] = {
    {"QuotedTextWithBlanksAndTwoFractions",
     header1 + "POLOZKA \"New game now\" 0.1 0.5\n",
     "DejaVuSans",
     0.05f,
     {{"New game now", 0.1f, 0.5f, {}, 0}}},
    {"BlanksBeforeTheOpeningQuote",
     header1 + "POLOZKA      \"Quit\"   0.25   0.75\n",
     "DejaVuSans",
     0.05f,
     {{"Quit", 0.25f, 0.75f, {}, 0}}},
    {"ThreeTogglesWithTheirOffset",
     header1 +
         "POLOZKA \"Background\" 0.1 0.5\nTOGGLES 3 0.3\nTOGGLE felt\nTOGGLE ocean\nTOGGLE none\n",
     "DejaVuSans",
     0.05f,
     {{"Background", 0.1f, 0.5f, {" felt", " ocean", " none"}, 0.3f}}},
    {"ValueKeepsEveryLeadingBlank",
     header1 + "POLOZKA \"Music\" 0.1 0.2\nTOGGLES 2 0.5\nTOGGLE    on\nTOGGLE\toff\n",
     "DejaVuSans",
     0.05f,
     {{"Music", 0.1f, 0.2f, {"    on", "\toff"}, 0.5f}}},
    {"LastLineWithoutLineBreakLosesItsLastCharacter",
     header1 + "POLOZKA \"Music\" 0.1 0.2\nTOGGLES 2 0.5\nTOGGLE on\nTOGGLE off",
     "DejaVuSans",
     0.05f,
     {{"Music", 0.1f, 0.2f, {" on", " of"}, 0.5f}}},
    {"EmptyValue",
     header1 + "POLOZKA \"Music\" 0.1 0.2\nTOGGLES 1 0.5\nTOGGLE\n",
     "DejaVuSans",
     0.05f,
     {{"Music", 0.1f, 0.2f, {""}, 0.5f}}},
    {"WindowsLineBreaksInValues",
     header1 + "POLOZKA \"Music\" 0.1 0.2\r\nTOGGLES 2 0.5\r\nTOGGLE on\r\nTOGGLE off\r\n",
     "DejaVuSans",
     0.05f,
     {{"Music", 0.1f, 0.2f, {" on", " off"}, 0.5f}}},
    {"KeywordsSeparatedByBlankLinesAndIndentation",
     "POCET POLOZEK 2\n\nFONT   Serif\n\n\nVYSKA 0.1\n\n   POLOZKA \"A\" 0 0\n\n\n\t TOGGLES 2 "
     "0.25\n"
     "\n   TOGGLE x\n\nTOGGLE y\n\n\n      POLOZKA \"B\" 1 1\n\n\n",
     "Serif",
     0.1f,
     {{"A", 0, 0, {" x", " y"}, 0.25f}, {"B", 1, 1, {}, 0}}},
    {"ItemTextOfNinetyNineCharacters",
     header1 + "POLOZKA \"" + std::string(99, 'x') + "\" 0.1 0.1\n",
     "DejaVuSans",
     0.05f,
     {{std::string(99, 'x'), 0.1f, 0.1f, {}, 0}}},
    {"ValueOfNinetyNineCharacters",
     header1 + "POLOZKA \"A\" 0 0\nTOGGLES 1 0.5\nTOGGLE" + std::string(99, 'v') + "\n",
     "DejaVuSans",
     0.05f,
     {{"A", 0, 0, {std::string(99, 'v')}, 0.5f}}},
    {"LongFaceNameReadWhole",
     "POCET POLOZEK 1\nFONT " + std::string(200, 'F') + "\nVYSKA 0.05\nPOLOZKA \"A\" 0 0\n",
     std::string(200, 'F'),
     0.05f,
     {{"A", 0, 0, {}, 0}}},
    {"BytesAboveAsciiKeptAsTheyAre",
     header1 + "POLOZKA \"Caf\xE9 \x80\" 0.5 0.5\n",
     "DejaVuSans",
     0.05f,
     {{"Caf\xE9 \x80", 0.5f, 0.5f, {}, 0}}},
};

// gtest test names may hold only letters, digits and underscores, which every case name here does.
INSTANTIATE_TEST_SUITE_P(Menu, MenuFileReads, testing::ValuesIn(readCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// One rejected file, with the message text, box caption and icon the error must carry.
struct RejectCase {
    const char* name;
    std::string file;
    std::string text;
    // caption is a C string, so it is compared by contents with EXPECT_STREQ.
    const char* caption;
    BoxIcon icon;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const RejectCase& c, std::ostream* out) {
    *out << c.name;
}

class MenuFileRejects : public testing::TestWithParam<RejectCase> {};

TEST_P(MenuFileRejects, WithTheLoadersMessage) {
    const RejectCase& c = GetParam();
    MenuReadResult result = readText(c.file);
    // ASSERT first, because std::get on the wrong alternative would throw.
    ASSERT_TRUE(std::holds_alternative<MenuFileError>(result));
    const auto& error = std::get<MenuFileError>(result);
    EXPECT_EQ(error.text, c.text);
    EXPECT_STREQ(error.caption, c.caption);
    EXPECT_EQ(error.icon, c.icon);
}

// Announces two items, for files that end after fewer.
const std::string header2 = "POCET POLOZEK 2\nFONT DejaVuSans\nVYSKA 0.05\n";
// Caption for format errors, shown with the Warning icon in every case below.
const char* source = "Menu load ERROR";
// Caption for an unexpected word, paired with the Error icon. Its text ends with the word followed
// by a space.
const char* wordErrorCaption = "MENU load ERROR";

// A word is named in the message only when it is no keyword, and keywords match case exactly. A
// cut word loses its trailing space, because the 28-character prefix plus 227 W's already makes
// 255 characters. Height must be positive, finite and below the window, and a position needs two
// finite values near it. A huge item count gets the same message as a file that ends early, a huge
// value count the same as a missing TOGGLE, and a missing toggle offset is reported as a bad value
// count.
const RejectCase rejectCases[] = {
    // The loader's own checks, in the order they are made.
    {"NothingAfterPolozka", header1 + "POLOZKA", "Chyba ve zdrojovem souboru.", source,
     BoxIcon::Warning},
    {"NoOpeningQuote", header1 + "POLOZKA New game 0.1 0.5\n",
     "Chyba ve zdrojovem souboru.\n Nenalezen nazev polozky.", source, BoxIcon::Warning},
    {"TextOnTheNextLine", header1 + "POLOZKA\n\"New game\" 0.1 0.5\n",
     "Chyba ve zdrojovem souboru.\n Nenalezen nazev polozky.", source, BoxIcon::Warning},
    {"NoClosingQuote", header1 + "POLOZKA \"New game 0.1 0.5\n",
     "Chyba ve zdrojovem souboru.\n Chyba v nazvu polozky.", source, BoxIcon::Warning},
    {"UnexpectedWordAfterTheHeader", header1 + "POLOZKY \"A\" 0 0\n",
     "Nacten neocekavany retezec: POLOZKY ", wordErrorCaption, BoxIcon::Error},
    {"KeywordsAreCaseSensitive", header1 + "polozka \"A\" 0 0\n",
     "Nacten neocekavany retezec: polozka ", wordErrorCaption, BoxIcon::Error},
    {"StrayTextAfterAnItem", header1 + "POLOZKA \"A\" 0 0\nextra\n",
     "Nacten neocekavany retezec: extra ", wordErrorCaption, BoxIcon::Error},
    // A word longer than the message buffer is shown cut, never overrunning it.
    {"VeryLongUnexpectedWord", header1 + std::string(5000, 'W') + "\n",
     "Nacten neocekavany retezec: " + std::string(255 - 28, 'W'), wordErrorCaption, BoxIcon::Error},
    // Files that break the format's rules.
    {"ItemTextOfHundredCharacters", header1 + "POLOZKA \"" + std::string(100, 'x') + "\" 0 0\n",
     "Chyba ve zdrojovem souboru.\n Chyba v nazvu polozky.", source, BoxIcon::Warning},
    {"MissingHeader", "POLOZKA \"A\" 0 0\n", "Chyba ve zdrojovem souboru.\n Chybna hlavicka.",
     source, BoxIcon::Warning},
    {"EmptyFile", "", "Chyba ve zdrojovem souboru.\n Chybna hlavicka.", source, BoxIcon::Warning},
    {"CountNotANumber", "POCET POLOZEK many\nFONT A\nVYSKA 0.05\n",
     "Chyba ve zdrojovem souboru.\n Chybna hlavicka.", source, BoxIcon::Warning},
    {"FontLineMissing", "POCET POLOZEK 1\nVYSKA 0.05\nPOLOZKA \"A\" 0 0\n",
     "Chyba ve zdrojovem souboru.\n Chybna hlavicka.", source, BoxIcon::Warning},
    {"HeightMissing", "POCET POLOZEK 1\nFONT A\nPOLOZKA \"A\" 0 0\n",
     "Chyba ve zdrojovem souboru.\n Chybna hlavicka.", source, BoxIcon::Warning},
    {"FaceNameLongerThanItsBuffer",
     "POCET POLOZEK 1\nFONT " + std::string(256, 'F') + "\nVYSKA 0.05\n",
     "Chyba ve zdrojovem souboru.\n Chybna hlavicka.", source, BoxIcon::Warning},
    {"HeightZero", "POCET POLOZEK 1\nFONT A\nVYSKA 0\nPOLOZKA \"A\" 0 0\n",
     "Chyba ve zdrojovem souboru.\n Chybna hlavicka.", source, BoxIcon::Warning},
    {"HeightNegative", "POCET POLOZEK 1\nFONT A\nVYSKA -0.05\nPOLOZKA \"A\" 0 0\n",
     "Chyba ve zdrojovem souboru.\n Chybna hlavicka.", source, BoxIcon::Warning},
    {"HeightAboveTheWindow", "POCET POLOZEK 1\nFONT A\nVYSKA 1e30\nPOLOZKA \"A\" 0 0\n",
     "Chyba ve zdrojovem souboru.\n Chybna hlavicka.", source, BoxIcon::Warning},
    {"HeightNotANumber", "POCET POLOZEK 1\nFONT A\nVYSKA nan\nPOLOZKA \"A\" 0 0\n",
     "Chyba ve zdrojovem souboru.\n Chybna hlavicka.", source, BoxIcon::Warning},
    {"ZeroItems", "POCET POLOZEK 0\nFONT A\nVYSKA 0.05\n",
     "Chyba ve zdrojovem souboru.\n Chybny pocet polozek.", source, BoxIcon::Warning},
    {"NegativeItemCount", "POCET POLOZEK -3\nFONT A\nVYSKA 0.05\nPOLOZKA \"A\" 0 0\n",
     "Chyba ve zdrojovem souboru.\n Chybny pocet polozek.", source, BoxIcon::Warning},
    {"HugeItemCount", "POCET POLOZEK 2000000000\nFONT A\nVYSKA 0.05\nPOLOZKA \"A\" 0 0\n",
     "Chyba ve zdrojovem souboru.\n Chybi polozky.", source, BoxIcon::Warning},
    {"FewerItemsThanAnnounced", header2 + "POLOZKA \"A\" 0 0\n",
     "Chyba ve zdrojovem souboru.\n Chybi polozky.", source, BoxIcon::Warning},
    {"MoreItemsThanAnnounced", header1 + "POLOZKA \"A\" 0 0\nPOLOZKA \"B\" 0 0\n",
     "Chyba ve zdrojovem souboru.\n Prilis mnoho polozek.", source, BoxIcon::Warning},
    {"PositionMissing", header1 + "POLOZKA \"A\"\n",
     "Chyba ve zdrojovem souboru.\n Chybna poloha polozky.", source, BoxIcon::Warning},
    {"OnePositionOnly", header1 + "POLOZKA \"A\" 0.5\n",
     "Chyba ve zdrojovem souboru.\n Chybna poloha polozky.", source, BoxIcon::Warning},
    {"PositionInfinite", header1 + "POLOZKA \"A\" inf 0.5\n",
     "Chyba ve zdrojovem souboru.\n Chybna poloha polozky.", source, BoxIcon::Warning},
    {"PositionFarOutside", header1 + "POLOZKA \"A\" 0.5 1e12\n",
     "Chyba ve zdrojovem souboru.\n Chybna poloha polozky.", source, BoxIcon::Warning},
    {"TogglesBeforeTheFirstItem",
     header1 + "TOGGLES 2 0.5\nTOGGLE a\nTOGGLE b\nPOLOZKA \"A\" 0 0\n",
     "Chyba ve zdrojovem souboru.\n TOGGLES bez polozky.", source, BoxIcon::Warning},
    {"TwoToggleBlocksForOneItem",
     header1 + "POLOZKA \"A\" 0 0\nTOGGLES 1 0.5\nTOGGLE a\nTOGGLES 1 0.5\nTOGGLE b\n",
     "Chyba ve zdrojovem souboru.\n Druhy blok TOGGLES u polozky.", source, BoxIcon::Warning},
    {"ZeroToggles", header1 + "POLOZKA \"A\" 0 0\nTOGGLES 0 0.5\n",
     "Chyba ve zdrojovem souboru.\n Chybny pocet hodnot.", source, BoxIcon::Warning},
    {"NegativeToggleCount", header1 + "POLOZKA \"A\" 0 0\nTOGGLES -1 0.5\nTOGGLE a\n",
     "Chyba ve zdrojovem souboru.\n Chybny pocet hodnot.", source, BoxIcon::Warning},
    {"ToggleOffsetMissing", header1 + "POLOZKA \"A\" 0 0\nTOGGLES 1\nTOGGLE a\n",
     "Chyba ve zdrojovem souboru.\n Chybny pocet hodnot.", source, BoxIcon::Warning},
    {"HugeToggleCount", header1 + "POLOZKA \"A\" 0 0\nTOGGLES 2000000000 0.5\nTOGGLE a\n",
     "Chyba ve zdrojovem souboru.\n Chybna hodnota TOGGLE.", source, BoxIcon::Warning},
    {"FewerValuesThanAnnounced",
     header2 + "POLOZKA \"A\" 0 0\nTOGGLES 3 0.5\nTOGGLE a\nPOLOZKA \"B\" 0 0\n",
     "Chyba ve zdrojovem souboru.\n Chybna hodnota TOGGLE.", source, BoxIcon::Warning},
    {"ValueWordMisspelt", header1 + "POLOZKA \"A\" 0 0\nTOGGLES 1 0.5\nTOGLE a\n",
     "Chyba ve zdrojovem souboru.\n Chybna hodnota TOGGLE.", source, BoxIcon::Warning},
    {"ValueOfHundredCharacters",
     header1 + "POLOZKA \"A\" 0 0\nTOGGLES 1 0.5\nTOGGLE" + std::string(100, 'v') + "\n",
     "Chyba ve zdrojovem souboru.\n Chybna hodnota TOGGLE.", source, BoxIcon::Warning},
    {"ToggleWordAtTheEndOfTheFile", header1 + "POLOZKA \"A\" 0 0\nTOGGLES 1 0.5\nTOGGLE",
     "Chyba ve zdrojovem souboru.\n Chybna hodnota TOGGLE.", source, BoxIcon::Warning},
};

// Same naming rule as the accepted cases. Names may repeat across the two suites because each
// suite has its own prefix.
INSTANTIATE_TEST_SUITE_P(Menu, MenuFileRejects, testing::ValuesIn(rejectCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace

namespace {

// Reads a shipped menu file from VELDRIN_DATA_DIR. A missing or rejected file records a failure
// and yields an empty definition, so the caller's size ASSERT then stops the test.
MenuDefinition readDataFile(const char* name) {
    const std::string path = std::string(VELDRIN_DATA_DIR) + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "r");
    EXPECT_NE(file, nullptr) << path;
    // Returning early keeps a null stream away from the reader.
    if (file == nullptr)
        return {};
    MenuReadResult result = readMenuDefinition(file);
    std::fclose(file);
    EXPECT_TRUE(std::holds_alternative<MenuDefinition>(result)) << path;
    // The definition is returned by copy from the variant; a rejected file gives a default
    // definition.
    return std::holds_alternative<MenuDefinition>(result) ? std::get<MenuDefinition>(result)
                                                          : MenuDefinition{};
}

// The game flow gives each item and value index a fixed meaning.
TEST(GameMenuFiles, MainMenuHasNewGameOptionsAndQuit) {
    MenuDefinition menu = readDataFile("game.mnu");
    ASSERT_EQ(menu.items.size(), 3u);
    EXPECT_EQ(menu.items[0].text, "NEW GAME");
    EXPECT_EQ(menu.items[1].text, "OPTIONS");
    EXPECT_EQ(menu.items[2].text, "QUIT");
    for (const MenuItemDefinition& item : menu.items)
        EXPECT_FALSE(item.hasToggles);
}

TEST(GameMenuFiles, OptionValuesComeInTheOrderTheGameFlowReadsThem) {
    MenuDefinition menu = readDataFile("options.mnu");
    // ASSERT first, so a shorter file stops the test before items[7] is read.
    ASSERT_EQ(menu.items.size(), 8u);
    using Values = std::vector<std::string>;
    // Index 1 switches sound and music off; layouts and tile sets follow their
    // file tables; the backgrounds are background2.bmp (felt), background.bmp
    // (water) and none. Automatic re-deal starts off, and the first activation
    // both shows the next value and switches it on, so "ON" comes second.
    EXPECT_EQ(menu.items[0].toggles, (Values{" ON", " OFF"}));
    // Each value begins with the blank that follows TOGGLE in the file, because the reader keeps
    // it.
    EXPECT_EQ(menu.items[1].toggles, (Values{" ON", " OFF"}));
    EXPECT_EQ(menu.items[2].toggles, (Values{" CLASSIC", " CUBE"}));
    EXPECT_EQ(menu.items[3].toggles, (Values{" NORMAL", " LARGE"}));
    EXPECT_EQ(menu.items[4].toggles, (Values{" FELT", " WATER", " NONE"}));
    EXPECT_EQ(menu.items[5].toggles, (Values{" OFF", " ON"}));
    // Index 6 is the plain BACK entry, sitting between the valued options and DEALS.
    EXPECT_FALSE(menu.items[6].hasToggles);
    EXPECT_EQ(menu.items[6].text, "BACK");
    // Added after the seven: the specified random dealing first, the default.
    EXPECT_EQ(menu.items[7].text, "DEALS");
    EXPECT_EQ(menu.items[7].toggles, (Values{" RANDOM", " WINNABLE"}));
}

} // namespace
