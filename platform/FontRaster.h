#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

// One glyph as a one-bit bitmap.
struct GlyphBitmap {
    int width = 0;   // pixels
    int rows = 0;    // pixels
    int left = 0;    // from the pen position right to the bitmap's left edge, pixels
    int top = 0;     // from the baseline up to the bitmap's top row, pixels
    int advance = 0; // how far the pen moves on, pixels
    // The rows bottom-up, one bit a pixel, most significant bit first, each row
    // padded to whole bytes: the layout glBitmap takes with an unpack alignment of 1.
    std::vector<std::uint8_t> bits;
};

// A system font (fontconfig finds it, FreeType draws it) that renders glyphs
// into plain bitmaps.
class FontRaster {
  public:
    FontRaster() = default;
    ~FontRaster();
    FontRaster(const FontRaster&) = delete;
    FontRaster& operator=(const FontRaster&) = delete;

    // Opens the font for a face name: a font whose full name is the face
    // ("DejaVu Sans Bold"), else an installed stand-in for a face a Linux
    // desktop seldom has (Impact), else the installed family of that name, else
    // the default sans-serif face. False when no font file can be found or opened.
    bool open(const std::string& face);
    // Sets the size of the glyphs rendered from now on, in pixels per em.
    // Null on success, else the text of what failed.
    const char* setPixelHeight(std::int32_t height);
    // Renders the character with that Unicode value into `glyph`. Null on
    // success, else the text of what failed (`glyph` is then left alone).
    const char* render(std::uint32_t unicode, GlyphBitmap& glyph);

  private:
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
};

// Whether fontconfig knows a family of exactly that name (not a substitute).
bool fontFamilyInstalled(const char* family);
