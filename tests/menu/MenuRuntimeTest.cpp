// The menu runtime on items built from small pixel blocks: pointer choice,
// keyboard moves, reporting and toggle values. Drawing goes to whatever GL
// context is current; none is needed for the state checked here.
#include "gfx/GLFont.h"
#include "menu/Menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// An opaque white block: every channel of every pixel is 0xFF, so any pixel below 255 in its glow
// comes from softening.
std::unique_ptr<RGBAImage> blockOf(std::int32_t width, std::int32_t height) {
    auto image = std::make_unique<RGBAImage>();
    image->create(width, height);
    std::memset(image->pixels, 0xFF, static_cast<std::size_t>(width) * height * 4);
    return image;
}

// Builds an item from blocks instead of rendered text. The label and each value are white blocks
// of the same size, each given 3 as the glow pass count. A toggleCount of 0 passes an empty value
// list, which leaves the item without values.
MenuItem itemAt(std::int32_t left, std::int32_t bottom, std::int32_t width, std::int32_t height,
                std::int32_t toggleCount = 0, std::int32_t toggleOffset = 0) {
    MenuItem item;
    item.placeItem(left, bottom, blockOf(width, height), 3);
    std::vector<std::unique_ptr<RGBAImage>> values;
    for (std::int32_t i = 0; i < toggleCount; ++i)
        values.push_back(blockOf(width, height));
    item.setToggles(std::move(values), 3, toggleOffset);
    return item;
}

// Three items; the last two overlap in x 120..150, y 185..200.
Menu threeItemMenu() {
    std::vector<MenuItem> items;
    items.push_back(itemAt(100, 100, 50, 20));
    items.push_back(itemAt(100, 200, 50, 20, 3, 200));
    items.push_back(itemAt(120, 205, 50, 20, 2, 200));
    Menu menu;
    // The menu takes the items by move and starts on item 0.
    menu.setItems(std::move(items));
    return menu;
}

void expectOnlyCurrentHighlighted(const Menu& menu) {
    // Highlighting must follow currentItem exactly: the current item is lit and every other is
    // dark.
    for (std::int32_t i = 0; i < menu.itemCount(); ++i)
        EXPECT_EQ(menu.items[i].highlighted, i == menu.currentItem()) << "item " << i;
}

TEST(MenuItem, PlaceItemTakesTheImageSizeAndMakesAGlowCopyWhenFirstAsked) {
    MenuItem item = itemAt(30, 40, 12, 7);
    EXPECT_EQ(item.left, 30);
    EXPECT_EQ(item.bottom, 40);
    EXPECT_EQ(item.width, 12);
    EXPECT_EQ(item.height, 7);
    EXPECT_FALSE(item.highlighted);
    EXPECT_EQ(item.glowImage, nullptr) << "no glow before it is needed";
    const RGBAImage& glow = item.glow();
    ASSERT_TRUE(glow.created());
    EXPECT_EQ(&item.glow(), &glow) << "made once";
    EXPECT_EQ(glow.width(), 12);
    EXPECT_EQ(glow.height(), 7);
    // Three passes soften the corner: 255 * 4/9 three times over.
    EXPECT_LT(glow.pixels[0], 255);
    // The label's own pixels stay at full white; only the copy is softened.
    EXPECT_EQ(item.image->pixels[0], 255);
}

// One pointer position, and whether contains must accept it.
struct ContainsCase {
    const char* name;
    std::int32_t x;
    std::int32_t y;
    bool inside;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const ContainsCase& c, std::ostream* out) {
    *out << c.name;
}

class MenuItemContains : public testing::TestWithParam<ContainsCase> {};

// The item covers x 10..30 and y 40..50 (bottom 50, height 10); its value's
// image lies at x 60..80.
TEST_P(MenuItemContains, CountsEveryEdgeAsInside) {
    MenuItem item = itemAt(10, 50, 20, 10, 2, 50);
    EXPECT_EQ(item.contains(GetParam().x, GetParam().y), GetParam().inside);
}

// Each edge is tested on it and one pixel beyond it; for example x 30 is inside and x 31 outside.
const ContainsCase containsCases[] = {
    {"Centre", 20, 45, true},
    {"LeftEdge", 10, 45, true},
    {"RightEdge", 30, 45, true},
    {"TopEdge", 20, 40, true},
    {"BottomEdge", 20, 50, true},
    {"TopLeftCorner", 10, 40, true},
    {"BottomRightCorner", 30, 50, true},
    {"LeftOfIt", 9, 45, false},
    {"RightOfIt", 31, 45, false},
    {"AboveIt", 20, 39, false},
    {"BelowIt", 20, 51, false},
    {"OnTheValueImage", 70, 45, false},
};

INSTANTIATE_TEST_SUITE_P(Menu, MenuItemContains, testing::ValuesIn(containsCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The actions a scenario step can take: move the pointer, press next or previous, or draw.
enum class Action { Pointer, Next, Previous, Draw };

struct Step {
    Action action;
    std::int32_t x = 0; // pointer position for Action::Pointer
    std::int32_t y = 0;
    bool reported = false; // what drawItems returns for Action::Draw
    // The currentItem expected after this step, checked whatever the action.
    std::int32_t current = 0;
};

struct ScenarioCase {
    const char* name;
    std::vector<Step> steps;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const ScenarioCase& c, std::ostream* out) {
    *out << c.name;
}

class MenuScenario : public testing::TestWithParam<ScenarioCase> {};

TEST_P(MenuScenario, FollowsPointerAndKeys) {
    Menu menu = threeItemMenu();
    // The pointer starts far off every item, so only a Pointer step puts it over one.
    std::int32_t pointerX = -1000;
    std::int32_t pointerY = -1000;
    expectOnlyCurrentHighlighted(menu);
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const Step& step = GetParam().steps[i];
        switch (step.action) {
        case Action::Pointer:
            // Moving the pointer changes nothing until the next draw, so a Pointer step expects
            // the current item unchanged.
            pointerX = step.x;
            pointerY = step.y;
            break;
        case Action::Next:
            menu.selectNext();
            break;
        case Action::Previous:
            menu.selectPrevious();
            break;
        case Action::Draw:
            // drawItems first applies the pointer. It returns true only when the current item then
            // differs from the one last reported.
            EXPECT_EQ(menu.drawItems(pointerX, pointerY), step.reported);
            break;
        }
        EXPECT_EQ(menu.currentItem(), step.current);
        expectOnlyCurrentHighlighted(menu);
    }
}

// (120, 90) lies inside item 0, which spans x 100..150 and y 80..100; (600, 600) lies inside no
// item.
const Step overItem0{Action::Pointer, 120, 90, false, 0};
const Step nowhere{Action::Pointer, 600, 600, false, 0};

// Item 0 starts as both current and reported, so a first draw over it reports nothing. (160, 200)
// is in item 2 only, since item 1 ends at x 150. (130, 190) lies in both overlapping items, and
// item 2 wins. (105, 190) is left of item 2, so it goes to item 1. In the keyboard case the
// pointer still rests on item 1, so the draw pulls the choice back to 1 without reporting, because
// 1 was last reported.
const ScenarioCase scenarios[] = {
    {"FirstDrawOverItemZeroReportsNothing", {overItem0, {Action::Draw, 0, 0, false, 0}}},
    {"FirstDrawOverNoItemReportsNothing", {nowhere, {Action::Draw, 0, 0, false, 0}}},
    {"FirstDrawOverAnotherItemReportsItOnce",
     {{Action::Pointer, 160, 200}, {Action::Draw, 0, 0, true, 2}, {Action::Draw, 0, 0, false, 2}}},
    {"KeyboardMoveIsReportedByTheNextDraw",
     {{Action::Next, 0, 0, false, 1},
      {Action::Draw, 0, 0, true, 1},
      {Action::Draw, 0, 0, false, 1}}},
    {"PointerOverNoItemKeepsTheKeyboardChoice",
     {nowhere,
      {Action::Next, 0, 0, false, 1},
      {Action::Next, 0, 0, false, 2},
      {Action::Draw, 0, 0, true, 2},
      {Action::Draw, 0, 0, false, 2}}},
    {"PointerTakesOverFromTheKeys",
     {nowhere,
      {Action::Previous, 0, 0, false, 2},
      {Action::Draw, 0, 0, true, 2},
      {Action::Pointer, 110, 95, false, 2},
      {Action::Draw, 0, 0, true, 0}}},
    {"KeysMoveAwayFromThePointedItemUntilTheNextDraw",
     {{Action::Pointer, 110, 195},
      {Action::Draw, 0, 0, true, 1},
      {Action::Next, 0, 0, false, 2},
      {Action::Draw, 0, 0, false, 1}}},
    {"LaterItemInFileOrderWinsWhereItemsOverlap",
     {{Action::Pointer, 130, 190}, {Action::Draw, 0, 0, true, 2}}},
    {"OverlapOutsideTheLaterItemGoesToTheEarlierOne",
     {{Action::Pointer, 105, 190}, {Action::Draw, 0, 0, true, 1}}},
    {"NextWrapsFromTheLastItemToTheFirst",
     {{Action::Next, 0, 0, false, 1},
      {Action::Next, 0, 0, false, 2},
      {Action::Next, 0, 0, false, 0}}},
    {"PreviousWrapsFromTheFirstItemToTheLast",
     {{Action::Previous, 0, 0, false, 2},
      {Action::Previous, 0, 0, false, 1},
      {Action::Previous, 0, 0, false, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Menu, MenuScenario, testing::ValuesIn(scenarios),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// directions are passed to cycleToggle in turn.
struct ToggleCase {
    const char* name;
    std::int32_t valueCount;
    std::vector<std::int32_t> directions;
    std::vector<std::int32_t> shown; // currentToggle after each direction
};

// Names the case in test listings instead of its bytes.
void PrintTo(const ToggleCase& c, std::ostream* out) {
    *out << c.name;
}

class MenuToggles : public testing::TestWithParam<ToggleCase> {};

TEST_P(MenuToggles, StepThroughTheValues) {
    std::vector<MenuItem> items;
    items.push_back(itemAt(0, 20, 10, 10, GetParam().valueCount, 100));
    Menu menu;
    menu.setItems(std::move(items));
    // -1 marks an item without values; otherwise the first value is shown.
    EXPECT_EQ(menu.currentToggle(), GetParam().valueCount > 0 ? 0 : -1);
    for (std::size_t i = 0; i < GetParam().directions.size(); ++i) {
        menu.cycleToggle(GetParam().directions[i]);
        EXPECT_EQ(menu.currentToggle(), GetParam().shown[i]) << "after step " << i;
    }
}

// Only 1 and -1 step, and both wrap: forward from index 2 of 3 gives 0, and back from 0 gives 2.
// Directions 0, 2 and -2 are ignored.
const ToggleCase toggleCases[] = {
    {"ThreeValuesForward", 3, {1, 1, 1}, {1, 2, 0}},
    {"ThreeValuesBackward", 3, {-1, -1, -1}, {2, 1, 0}},
    {"TwoValuesBothWays", 2, {1, 1, -1, -1}, {1, 0, 1, 0}},
    {"OneValueStaysPut", 1, {1, -1}, {0, 0}},
    {"OtherDirectionsDoNothing", 3, {0, 2, -2, 1}, {0, 0, 0, 1}},
    {"NoValuesGiveMinusOne", 0, {1, -1}, {-1, -1}},
};

INSTANTIATE_TEST_SUITE_P(Menu, MenuToggles, testing::ValuesIn(toggleCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Without values, the step calls leave toggleIndex at 0 and toggleValue reports -1.
TEST(MenuItem, ToggleStepsWithoutValuesChangeNothing) {
    MenuItem item = itemAt(0, 20, 10, 10);
    item.nextToggle();
    item.previousToggle();
    EXPECT_FALSE(item.hasToggles);
    EXPECT_EQ(item.toggleIndex, 0);
    EXPECT_EQ(item.toggleValue(), -1);
}

TEST(MenuToggles, EachItemKeepsItsOwnValue) {
    Menu menu = threeItemMenu();
    menu.selectNext(); // item 1, three values
    menu.cycleToggle(1);
    menu.selectNext(); // item 2, two values
    // Item 2's index is untouched by the step taken on item 1.
    EXPECT_EQ(menu.currentToggle(), 0);
    menu.selectPrevious();
    // Returning to item 1 shows the value it was left on.
    EXPECT_EQ(menu.currentToggle(), 1);
    menu.selectPrevious(); // item 0, no values
    menu.cycleToggle(1);
    // Cycling an item without values changes nothing, and it still reads -1.
    EXPECT_EQ(menu.currentToggle(), -1);
}

TEST(Menu, NewMenuIsEmptyAndSafeToOperate) {
    Menu menu;
    EXPECT_EQ(menu.itemCount(), 0);
    EXPECT_EQ(menu.currentItem(), 0);
    // With no items, moves and cycles leave currentItem at 0, and a draw reports nothing.
    menu.selectNext();
    menu.selectPrevious();
    menu.cycleToggle(1);
    EXPECT_FALSE(menu.drawItems(0, 0));
    EXPECT_EQ(menu.currentToggle(), -1);
    EXPECT_EQ(menu.currentItem(), 0);
}

// Building from a definition places the items in window pixels. A font that
// was never created draws nothing but still gives every label its margin and
// height, so no display is needed.
TEST(MenuBuild, PlacesItemsAndValuesInWindowPixels) {
    constexpr std::int32_t windowWidth = 1280;
    constexpr std::int32_t windowHeight = 1024;
    MenuDefinition definition;
    definition.itemCount = 2;
    definition.items.push_back({"New game", 0.1f, 0.5f, false, 0.0f, {}});
    definition.items.push_back(
        {"Background", 0.25f, 0.75f, true, 0.3f, {" felt", " ocean", " none"}});
    GLFont font;
    font.pixelHeight = 10;
    Menu menu;
    // Positions are fractions times the window size: left 0.1 * 1280 = 128 and bottom 0.5 * 1024 =
    // 512. The second item gives 320 and 768, and its toggleOffset of 0.3 is scaled by the width,
    // giving 384.
    menu.build(definition, font, windowWidth, windowHeight);

    ASSERT_EQ(menu.itemCount(), 2);
    const MenuItem& first = menu.items[0];
    EXPECT_EQ(first.left, 128);
    EXPECT_EQ(first.bottom, 512);
    // With no glyphs drawn, width 4 is margin alone, and height 14 is the font's 10 pixels plus 4.
    EXPECT_EQ(first.width, 4);
    EXPECT_EQ(first.height, 14);
    EXPECT_FALSE(first.hasToggles);
    const MenuItem& second = menu.items[1];
    EXPECT_EQ(second.left, 320);
    EXPECT_EQ(second.bottom, 768);
    EXPECT_TRUE(second.hasToggles);
    EXPECT_EQ(second.toggleCount, 3);
    EXPECT_EQ(second.toggleOffset, 384);
    EXPECT_EQ(second.toggleIndex, 0);
    ASSERT_EQ(second.toggleGlowImages.size(), 3u); // each made when first needed
    EXPECT_EQ(menu.currentItem(), 0);
    // Nothing is pending for the starting item, since reportedItem already equals currentItem.
    EXPECT_EQ(menu.reportedItem, 0);
    expectOnlyCurrentHighlighted(menu);
}

TEST(MenuBuild, PixelsAreTruncatedFractionsOfTheWindow) {
    constexpr std::int32_t windowWidth = 1024;
    constexpr std::int32_t windowHeight = 768;
    MenuDefinition definition;
    definition.itemCount = 1;
    definition.items.push_back({"A", 0.333f, 0.999f, true, 0.0999f, {"x"}});
    GLFont font;
    Menu menu;
    // Each value is truncated toward zero, not rounded: 340.99 would round to 341, yet 340 is
    // expected. toggleOffset is scaled by the width like left.
    menu.build(definition, font, windowWidth, windowHeight);
    EXPECT_EQ(menu.items[0].left, 340);         // 340.99
    EXPECT_EQ(menu.items[0].bottom, 767);       // 767.23
    EXPECT_EQ(menu.items[0].toggleOffset, 102); // 102.29
}

} // namespace
