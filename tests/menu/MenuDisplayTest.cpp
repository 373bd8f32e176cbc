// The game's own menu files loaded and drawn on a real OpenGL context.
#include "GLTestWindow.h"

#include "app/GLWindow.h"
#include "app/Input.h"
#include "menu/Menu.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Paths resolve under the data directory given at build time as VELDRIN_DATA_DIR, so these tests
// load the game's own menu files.
std::string dataFile(const char* name) {
    return std::string(VELDRIN_DATA_DIR) + "/" + name;
}

// Pixel counts that tell crisp text from a glow: a glow spreads a label's light, so it has fewer
// full-white pixels but more non-black ones.
struct Ink {
    std::int32_t white = 0; // pixels at full brightness
    std::int32_t lit = 0;   // pixels brighter than black
    int brightest = 0;
};

// The buffer holds count pixels of four bytes each in R, G, B, A order. A pixel's value is its
// largest colour channel and alpha is ignored, so (255, 10, 0, 0) counts as both white and lit and
// raises brightest to 255.
Ink inkOf(const std::uint8_t* pixels, std::size_t count) {
    Ink ink;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = pixels + i * 4;
        const int value = std::max({p[0], p[1], p[2]});
        ink.white += value == 255 ? 1 : 0;
        ink.lit += value > 0 ? 1 : 0;
        ink.brightest = std::max(ink.brightest, value);
    }
    return ink;
}

Ink inkOf(const RGBAImage& image) {
    // Width is widened before the multiply, so the pixel count is computed in size_t.
    return inkOf(image.pixels, static_cast<std::size_t>(image.width()) * image.height());
}

// The frame buffer under an item's label, read after drawing.
Ink inkUnder(const MenuItem& item) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(item.width) * item.height * 4);
    // GL rows count up from the window's bottom, while item.bottom counts down from its top, so
    // the read starts at window.height - item.bottom. In a 1024-row window, an item with bottom
    // 768 is read from row 256 upward.
    glReadPixels(item.left, window.height - item.bottom, item.width, item.height, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());
    return inkOf(pixels.data(), pixels.size() / 4);
}

using MenuDisplay = GLTest<1280, 1024>;

// The expected item count is toggleCounts.size(), with one entry per item in file order.
struct MenuFileCase {
    const char* file;
    std::vector<std::int32_t> toggleCounts; // 0: no values
};

// Names the case in test listings instead of its bytes.
void PrintTo(const MenuFileCase& c, std::ostream* out) {
    *out << c.file;
}

class GameMenuFile : public MenuDisplay, public testing::WithParamInterface<MenuFileCase> {};

TEST_P(GameMenuFile, LoadsWithReadableLabelsAndSofterGlows) {
    Menu menu;
    menu.load(dataFile(GetParam().file).c_str(), window.width, window.height);
    ASSERT_EQ(menu.itemCount(), static_cast<std::int32_t>(GetParam().toggleCounts.size()));
    EXPECT_EQ(menu.currentItem(), 0);
    for (std::int32_t i = 0; i < menu.itemCount(); ++i) {
        SCOPED_TRACE(i);
        MenuItem& item = menu.items[i];
        EXPECT_EQ(item.highlighted, i == 0);
        EXPECT_EQ(item.toggleCount, GetParam().toggleCounts[i]);
        EXPECT_EQ(item.hasToggles, GetParam().toggleCounts[i] > 0);
        // Labels stay on screen and clear of the value column.
        EXPECT_GE(item.left, 0);
        EXPECT_LE(item.left + item.width, testWindowWidth);
        EXPECT_GE(item.bottom - item.height, 0);
        EXPECT_LE(item.bottom, testWindowHeight);
        if (item.hasToggles) {
            // toggleOffset is measured from item.left, as the value bounds check below adds them,
            // so a label narrower than the offset ends before its value begins.
            EXPECT_LT(item.width, item.toggleOffset);
        }
        // Index 0 pairs the label with its glow and each later index pairs a value with its glow,
        // so the comparisons below match every sharp image to its own softened copy.
        std::vector<const RGBAImage*> sharp = {item.image.get()};
        std::vector<const RGBAImage*> glow = {&item.glow()};
        for (std::int32_t v = 0; v < item.toggleCount; ++v) {
            sharp.push_back(item.toggleImages[v].get());
            glow.push_back(&item.toggleGlow(v));
            EXPECT_LE(item.left + item.toggleOffset + item.toggleImages[v]->width(),
                      testWindowWidth);
        }
        for (std::size_t k = 0; k < sharp.size(); ++k) {
            const Ink text = inkOf(*sharp[k]);
            const Ink soft = inkOf(*glow[k]);
            // More than 20 white pixels shows that real glyphs were rendered. The glow must then
            // lose white pixels yet light more pixels than the sharp image.
            EXPECT_GT(text.white, 20) << "image " << k;
            EXPECT_LT(soft.white, text.white) << "image " << k;
            EXPECT_GT(soft.lit, text.lit) << "image " << k;
        }
    }
}

// The naming lambda drops the extension, so "options.mnu" gives the test name "options".
INSTANTIATE_TEST_SUITE_P(Data, GameMenuFile,
                         testing::Values(MenuFileCase{"game.mnu", {0, 0, 0}},
                                         MenuFileCase{"options.mnu", {2, 2, 2, 2, 3, 2, 0, 2}}),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST_F(MenuDisplay, DrawsTheCurrentItemWithItsGlowAndOthersSharp) {
    Menu menu;
    menu.load(dataFile("options.mnu").c_str(), window.width, window.height);
    // A pointer at (-1, -1) is over no item, so the draw keeps the keyboard choice.
    mouseX = -1;
    mouseY = -1;
    menu.selectNext(); // the music item
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window.beginOverlay();
    glEnable(GL_BLEND);
    // Additive blending with source alpha adds each label onto the black clear colour, so every
    // lit pixel read back comes from the menu.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // The draw returns true because the current item has moved away from the one last reported.
    EXPECT_TRUE(menu.drawItems(mouseX, mouseY));
    glDisable(GL_BLEND);
    window.endOverlay();

    const Ink current = inkUnder(menu.items[1]);
    const Ink other = inkUnder(menu.items[2]);
    EXPECT_GT(other.white, 20);
    // The current item is drawn as its glow, so it shows under half the white pixels of a sharp
    // neighbour yet still some light.
    EXPECT_LT(current.white, other.white / 2);
    EXPECT_GT(current.lit, 20);
}

TEST_F(MenuDisplay, PointerOverALabelMakesItCurrent) {
    Menu menu;
    menu.load(dataFile("game.mnu").c_str(), window.width, window.height);
    const MenuItem& quit = menu.items[2];
    // The pointer sits in the centre of the third label, with y measured downward from the top as
    // item.bottom is.
    mouseX = quit.left + quit.width / 2;
    mouseY = quit.bottom - quit.height / 2;
    window.beginOverlay();
    EXPECT_TRUE(menu.drawItems(mouseX, mouseY));
    window.endOverlay();
    // Drawing under the pointer made that item current.
    EXPECT_EQ(menu.currentItem(), 2);
}

} // namespace
