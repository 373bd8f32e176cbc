#pragma once

#include <bitset>
#include <cstdint>

class RGBAImage;

// A set of character codes (0..255), for a font that needs only some glyphs.
using CharacterCodes = std::bitset<256>;

// A system font turned into 256 OpenGL display lists, one a character code
// (0..255, read as Windows-1252). Each list draws its glyph as a bitmap with the
// baseline at the current raster position and moves that position on by the
// glyph's advance width. Made, used and released on the thread that owns the
// rendering context, only while that context exists.
class GLFont {
  public:
    // Builds the lists for `faceName` (first 31 characters) at `height` pixels
    // per em; the context must be current. Glyphs come from the font file, so
    // no window is named.
    // A face that is not installed gets the default sans-serif face. A font
    // that can't be opened at all ends the process with exit status 1 and no
    // message; a failure to build the lists is reported in a box and creation
    // goes on (the font then prints nothing).
    void create(std::int32_t height, const char* faceName);
    // The same, but only the codes in `codes` get glyphs and widths; every
    // other code keeps an empty list and width 0. For a font made to render a
    // few known texts: rendering all 255 glyphs was most of its making.
    void create(std::int32_t height, const char* faceName, const CharacterCodes& codes);

    // Draws a zero-terminated text at the current raster position in the
    // current raster colour (set the colour first, then the raster position).
    void print(const char* text) const;
    // Formats into `textBuffer` and prints; text beyond 255 characters is cut.
    void printf(const char* format, ...) __attribute__((__format__(__printf__, 2, 3)));

    // Draws `text` in opaque white with its baseline near (margin, margin) of a
    // fixed 1280 x 1024 projection and reads the covered rectangle, 2 x margin
    // plus the advance widths wide and height() + 2 x margin high, from window
    // position (0, 0) into `image`, which must not be created yet. The caller
    // clears the buffers and switches lighting and texturing off; the modelview
    // matrix is left at identity.
    void renderToImage(const char* text, std::int32_t margin, RGBAImage& image) const;
    // renderToImage in two steps, for several texts in one frame buffer: the
    // text drawn `row` window pixels higher up (the raster position moved by
    // whole pixels, so every pixel lands as it does at row 0), and later read
    // back from that row.
    void drawForImage(const char* text, std::int32_t margin, std::int32_t row) const;
    void readImage(const char* text, std::int32_t margin, std::int32_t row, RGBAImage& image) const;

    // The sum of the advance widths of the text's characters, pixels: how far
    // print moves the raster position.
    std::int32_t textWidth(const char* text) const;

    // Deletes the 256 lists; the font then prints nothing until created again.
    void release();

    // The pixel height the font was asked for (not measured).
    std::int32_t height() const { return pixelHeight; }

    std::uint32_t listBase = 0;        // first of the 256 lists; 0 while there are none
    std::int32_t pixelHeight = 0;      // requested height, pixels
    std::int32_t charWidths[256] = {}; // advance width of each character code, pixels
    char textBuffer[256] = {};         // where printf formats: 255 characters and the zero
};
