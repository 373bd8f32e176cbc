#include "gfx/GLFont.h"

#include "base/MessageBox.h"
#include "gfx/RGBAImage.h"
#include "platform/FontRaster.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int listCount = 256;
constexpr int glyphCount = 255; // codes 0..254 get glyphs; list 255 stays empty
constexpr std::size_t maxFaceName = 31;
// The fixed projection renderToImage draws in, whatever the window size.
constexpr double imageProjectionWidth = 1280.0;
constexpr double imageProjectionHeight = 1024.0;
constexpr std::size_t messageBufferSize = 256;

// Unicode of the Windows-1252 codes 0x80..0x9F; the five codes the code page
// leaves undefined map to the C1 control of the same value, as Windows does.
constexpr std::uint16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::uint32_t unicodeOf(int code) {
    return code >= 0x80 && code <= 0x9F ? cp1252High[code - 0x80]
                                        : static_cast<std::uint32_t>(code);
}

// Compiles list `list` to draw the glyph.
void compileGlyph(GLuint list, const GlyphBitmap& glyph) {
    // glBitmap puts the bitmap's lower left corner at the raster position
    // minus the origin: the baseline stays on the raster position.
    const GLfloat xOrigin = static_cast<GLfloat>(-glyph.left);
    const GLfloat yOrigin = static_cast<GLfloat>(glyph.rows - glyph.top);
    glNewList(list, GL_COMPILE);
    glBitmap(static_cast<GLsizei>(glyph.width), static_cast<GLsizei>(glyph.rows), xOrigin, yOrigin,
             static_cast<GLfloat>(glyph.advance), 0.0f,
             glyph.bits.empty() ? nullptr : glyph.bits.data());
    glEndList();
}

// Renders every code of `codes` into its list and fills the widths (0 for the
// codes left out). Returns the text of the first failure, null when every
// glyph was built.
const char* buildGlyphs(FontRaster& raster, std::int32_t height, GLuint listBase,
                        std::int32_t* widths, const CharacterCodes& codes) {
    if (const char* error = raster.setPixelHeight(height))
        return error;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    const char* firstError = nullptr;
    GlyphBitmap glyph;
    for (int code = 0; code < listCount; ++code) {
        if (!codes.test(static_cast<std::size_t>(code))) {
            widths[code] = 0;
            continue;
        }
        if (const char* error = raster.render(unicodeOf(code), glyph)) {
            firstError = firstError != nullptr ? firstError : error;
            widths[code] = 0;
            continue;
        }
        widths[code] = glyph.advance;
        // Code 255 keeps its width but its list stays empty.
        if (code < glyphCount && listBase != 0)
            compileGlyph(listBase + code, glyph);
    }
    glPopClientAttrib();
    return firstError;
}

void reportGlyphFailure(const char* faceName, std::int32_t height, const char* error) {
    char text[messageBufferSize];
    std::snprintf(text, sizeof text,
                  "Nepodarilo se vytvorit font %s %d!\nGL ERROR %d\nWindows ERROR %s", faceName,
                  height, static_cast<int>(glGetError()), error);
    messageBox(text, "CreateFont ERROR - wglUseFontBitmaps", BoxIcon::Error);
}

} // namespace

void GLFont::create(std::int32_t height, const char* faceName) {
    create(height, faceName, CharacterCodes().set());
}

void GLFont::create(std::int32_t height, const char* faceName, const CharacterCodes& codes) {
    if (listBase != 0)
        release();
    const std::string face =
        std::string(faceName != nullptr ? faceName : "").substr(0, maxFaceName);
    FontRaster raster;
    if (!raster.open(face))
        std::exit(1);
    pixelHeight = height;
    listBase = glGenLists(listCount);
    if (listBase == 0)
        messageBox("List arr neni vporadku ...", "CreateFont - wglUseFontBitmaps", BoxIcon::Error);
    // Without lists of its own the font builds none: list names from 1 up may
    // belong to someone else. The widths are measured all the same.
    if (const char* error = buildGlyphs(raster, height, listBase, charWidths, codes))
        reportGlyphFailure(faceName != nullptr ? faceName : "", height, error);
}

void GLFont::print(const char* text) const {
    if (listBase == 0 || text == nullptr)
        return;
    glListBase(listBase);
    glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    glListBase(0);
}

void GLFont::printf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(textBuffer, sizeof textBuffer, format, arguments);
    va_end(arguments);
    print(textBuffer);
}

std::int32_t GLFont::textWidth(const char* text) const {
    std::int32_t width = 0;
    for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c)
        width += charWidths[static_cast<unsigned char>(*c)];
    return width;
}

void GLFont::renderToImage(const char* text, std::int32_t margin, RGBAImage& image) const {
    drawForImage(text, margin, 0);
    readImage(text, margin, 0, image);
}

void GLFont::drawForImage(const char* text, std::int32_t margin, std::int32_t row) const {
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0.0, imageProjectionWidth, 0.0, imageProjectionHeight);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glRasterPos2i(margin, margin);
    if (row != 0)
        glBitmap(0, 0, 0.0f, 0.0f, 0.0f, static_cast<GLfloat>(row), nullptr);
    for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c)
        if (listBase != 0)
            glCallList(listBase + static_cast<unsigned char>(*c));
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void GLFont::readImage(const char* text, std::int32_t margin, std::int32_t row,
                       RGBAImage& image) const {
    image.create(textWidth(text) + 2 * margin, pixelHeight + 2 * margin);
    image.readPixels(0, row);
}

void GLFont::release() {
    if (listBase != 0)
        glDeleteLists(listBase, listCount);
    listBase = 0;
}
