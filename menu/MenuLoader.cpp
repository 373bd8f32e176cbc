#include "base/DataPath.h"
#include "base/MessageBox.h"
#include "gfx/GLFont.h"
#include "menu/Menu.h"
#include "menu/MenuFileReader.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// Renders the texts and reads each back as an image (GLFont::renderToImage),
// as many at a time as fit up the window in rows with a row's height between
// them, where glyph parts that reach beyond their row land unread: one clear
// of the frame buffer and one wait for the drawing a batch. A clear and a
// read-back for each text made loading the menus a good share of the game's
// start-up under software rendering.
std::vector<std::unique_ptr<RGBAImage>>
renderLabels(const GLFont& font, const std::vector<std::string>& texts, std::int32_t windowHeight) {
    const std::int32_t rowHeight = font.height() + 2 * labelMargin;
    const std::int32_t pitch = 2 * rowHeight;
    const std::size_t perBatch =
        static_cast<std::size_t>(std::max(0, windowHeight - rowHeight) / std::max(1, pitch)) + 1;
    std::vector<std::unique_ptr<RGBAImage>> images;
    for (std::size_t first = 0; first < texts.size(); first += perBatch) {
        const std::size_t end = std::min(texts.size(), first + perBatch);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (std::size_t i = first; i < end; ++i)
            font.drawForImage(texts[i].c_str(), labelMargin,
                              static_cast<std::int32_t>(i - first) * pitch);
        for (std::size_t i = first; i < end; ++i) {
            auto image = std::make_unique<RGBAImage>();
            font.readImage(texts[i].c_str(), labelMargin,
                           static_cast<std::int32_t>(i - first) * pitch, *image);
            images.push_back(std::move(image));
        }
    }
    return images;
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
    std::vector<std::string> texts; // every label followed by its values
    for (const MenuItemDefinition& item : definition.items) {
        texts.push_back(item.text);
        texts.insert(texts.end(), item.toggles.begin(), item.toggles.end());
    }
    std::vector<std::unique_ptr<RGBAImage>> images = renderLabels(font, texts, windowHeight);
    auto next = images.begin();
    std::vector<MenuItem> built(definition.items.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        const MenuItemDefinition& item = definition.items[i];
        built[i].placeItem(toPixels(windowWidth, item.left), toPixels(windowHeight, item.bottom),
                           std::move(*next++), glowPasses);
        std::vector<std::unique_ptr<RGBAImage>> values;
        for (std::size_t v = 0; v < item.toggles.size(); ++v)
            values.push_back(std::move(*next++));
        if (item.hasToggles)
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
