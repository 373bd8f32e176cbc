#include "app/NoticeBox.h"

#include "app/OverlayQuads.h"
#include "gfx/GLFont.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr std::int32_t margin = 8;   // pixels between the box's edge and its text
constexpr double lineSpacing = 1.25; // a line's height per pixel of the font's height

std::int32_t lineHeight(const GLFont& font) {
    return static_cast<std::int32_t>(font.height() * lineSpacing);
}

} // namespace

std::int32_t noticeBoxWidth(const GLFont& font, const std::vector<std::string>& lines) {
    std::int32_t widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, font.textWidth(line.c_str()));
    return widest + 2 * margin;
}

std::int32_t noticeBoxHeight(const GLFont& font, const std::vector<std::string>& lines) {
    return static_cast<std::int32_t>(lines.size()) * lineHeight(font) + 2 * margin;
}

void drawNoticeBox(const GLFont& font, std::int32_t left, std::int32_t top,
                   const std::vector<std::string>& lines) {
    if (lines.empty())
        return;
    glEnable(GL_BLEND);
    drawShadedPanel(left, top, left + noticeBoxWidth(font, lines),
                    top + noticeBoxHeight(font, lines));
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1); // the raster colour is taken when the position is set
    std::int32_t baseline = top + margin + font.height();
    for (const std::string& line : lines) {
        glRasterPos2i(left + margin, baseline);
        font.print(line.c_str());
        baseline += lineHeight(font);
    }
}
