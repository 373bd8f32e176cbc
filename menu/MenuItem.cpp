/*
 * Draws a menu item's label, and its shown value to the right, at OpenGL raster positions,
 * swapping in blurred copies while the item is highlighted. glowOf builds each blurred copy on
 * first use and caches it in the item's own pointer. placeItem and setToggles clear those caches,
 * so a replaced image never shows a stale glow.
 */
#include "menu/MenuItem.h"

#include <GL/gl.h>

namespace {

// The source's glow copy in `glow`, made with `passes` blur passes unless it is
// there already.
const RGBAImage& glowOf(const RGBAImage& source, std::unique_ptr<RGBAImage>& glow,
                        std::int32_t passes) {
    // A null slot means no copy has been made yet; the copy, once made, is reused on every later
    // draw.
    if (glow == nullptr) {
        glow = std::make_unique<RGBAImage>();
        glow->copyFrom(source);
        for (std::int32_t i = 0; i < passes; ++i)
            glow->blur();
    }
    return *glow;
}

// The image's bottom row lands on the raster position and its rows go up the
// screen.
void drawAt(std::int32_t x, std::int32_t y, const RGBAImage& image) {
    glRasterPos2i(x, y);
    image.drawPixels();
}

} // namespace

void MenuItem::placeItem(std::int32_t itemLeft, std::int32_t itemBottom,
                         std::unique_ptr<RGBAImage> label, std::int32_t blurPasses) {
    left = itemLeft;
    bottom = itemBottom;
    width = label->width();
    height = label->height();
    glowPasses = blurPasses;
    // Drops the old glow so that glow() blurs the new label rather than returning the replaced
    // one's copy.
    glowImage = nullptr;
    image = std::move(label);
    highlighted = false;
}

void MenuItem::setToggles(std::vector<std::unique_ptr<RGBAImage>> images, std::int32_t blurPasses,
                          std::int32_t offset) {
    glowPasses = blurPasses;
    hasToggles = !images.empty();
    toggleOffset = offset;
    toggleCount = static_cast<std::int32_t>(images.size());
    toggleImages = std::move(images);
    toggleGlowImages.clear();
    // Gives one empty slot per value, so toggleGlow can index by value exactly as toggleImages
    // does.
    toggleGlowImages.resize(toggleImages.size());
    // Keeps the shown value in range when the new list is shorter: index 3 with two values goes
    // back to 0.
    if (toggleIndex >= toggleCount)
        toggleIndex = 0;
}

const RGBAImage& MenuItem::glow() {
    return glowOf(*image, glowImage, glowPasses);
}

const RGBAImage& MenuItem::toggleGlow(std::int32_t v) {
    return glowOf(*toggleImages[v], toggleGlowImages[v], glowPasses);
}

void MenuItem::draw() {
    if (image != nullptr)
        drawAt(left, bottom, highlighted ? glow() : *image);
    if (hasToggles && toggleImages[toggleIndex] != nullptr)
        drawAt(left + toggleOffset, bottom,
               highlighted ? toggleGlow(toggleIndex) : *toggleImages[toggleIndex]);
}

bool MenuItem::contains(std::int32_t px, std::int32_t py) const {
    // Rows grow downwards, so the image covers y from bottom - height to bottom, both edges
    // included.
    return left <= px && px <= left + width && bottom - height <= py && py <= bottom;
}

void MenuItem::nextToggle() {
    // Wraps with modulo: with three values, index 2 steps to 0.
    if (hasToggles)
        toggleIndex = (toggleIndex + 1) % toggleCount;
}

void MenuItem::previousToggle() {
    // Steps back from 0 to the last value instead of going negative.
    if (hasToggles)
        toggleIndex = toggleIndex == 0 ? toggleCount - 1 : toggleIndex - 1;
}
