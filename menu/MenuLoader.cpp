#include "base/DataPath.h"
#include "base/MessageBox.h"
#include "gfx/GLFont.h"
#include "menu/Menu.h"
#include "menu/MenuFileReader.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::int32_t labelMargin = 2; // pixels around each rendered text
constexpr std::int32_t glowPasses = 3;  // box-blur passes of the highlighted images

[[noreturn]] void fail(const char* text, const char* caption, BoxIcon icon) {
    messageBox(text, caption, icon);
    std::exit(1);
}

// A fraction of a window extent in whole pixels, truncated towards zero.
std::int32_t toPixels(std::int32_t extent, float fraction) {
    return static_cast<std::int32_t>(static_cast<float>(extent) * fraction);
}

std::unique_ptr<RGBAImage> renderLabel(const GLFont& font, const std::string& text,
                                       std::int32_t windowWidth) {
    auto image = std::make_unique<RGBAImage>();
    // Only the strip along the bottom edge that the label is read back from
    // needs clearing; clearing the whole frame for every label made loading
    // the menus a good share of the game's start-up under software rendering.
    glScissor(0, 0, windowWidth, font.height() + 2 * labelMargin);
    glEnable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    font.renderToImage(text.c_str(), labelMargin, *image);
    return image;
}

// The character codes of every label and value: the only glyphs the menu's
// font has to render.
CharacterCodes codesOf(const MenuDefinition& definition) {
    CharacterCodes codes;
    auto add = [&codes](const std::string& text) {
        for (const char c : text)
            codes.set(static_cast<unsigned char>(c));
    };
    for (const MenuItemDefinition& item : definition.items) {
        add(item.text);
        for (const std::string& value : item.toggles)
            add(value);
    }
    return codes;
}

} // namespace

void Menu::build(const MenuDefinition& definition, const GLFont& font, std::int32_t windowWidth,
                 std::int32_t windowHeight) {
    std::vector<MenuItem> built(definition.items.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        const MenuItemDefinition& item = definition.items[i];
        built[i].placeItem(toPixels(windowWidth, item.left), toPixels(windowHeight, item.bottom),
                           renderLabel(font, item.text, windowWidth), glowPasses);
        if (!item.hasToggles)
            continue;
        std::vector<std::unique_ptr<RGBAImage>> values;
        for (const std::string& value : item.toggles)
            values.push_back(renderLabel(font, value, windowWidth));
        built[i].setToggles(std::move(values), glowPasses,
                            toPixels(windowWidth, item.toggleOffset));
    }
    setItems(std::move(built));
}

MenuDefinition readMenuFile(const char* path) {
    std::FILE* file = openDataFile(path, "r");
    if (file == nullptr)
        fail(menuOpenError, menuOpenCaption, BoxIcon::Warning);
    MenuReadResult result = readMenuDefinition(file);
    std::fclose(file);
    if (const auto* error = std::get_if<MenuFileError>(&result))
        fail(error->text.c_str(), error->caption, error->icon);
    return std::get<MenuDefinition>(std::move(result));
}

void Menu::load(const char* path, std::int32_t windowWidth, std::int32_t windowHeight) {
    load(readMenuFile(path), windowWidth, windowHeight);
}

void Menu::load(const MenuDefinition& definition, std::int32_t windowWidth,
                std::int32_t windowHeight) {
    GLFont font;
    font.create(toPixels(windowHeight, definition.heightFraction), definition.faceName.c_str(),
                codesOf(definition));
    build(definition, font, windowWidth, windowHeight);
    font.release();
}
