#include "platform/FontRaster.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cctype>
#include <cstring>
#include <optional>

namespace {

// Larger glyphs than any display shows would only eat memory: 255 one-bit
// bitmaps of this size already take 130 MB.
constexpr std::int32_t maxPixelHeight = 2048;

// FreeType's own texts for its error codes (its error-string option is off in
// the distribution's build).
const char* freeTypeErrorText(FT_Error error) {
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s)                                                                       \
    case v:                                                                                        \
        return s;
#define FT_ERROR_START_LIST switch (error) {
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
    return "unknown error";
}

struct FontFile {
    std::string path;
    int index = 0;
};

std::optional<FontFile> fileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return FontFile{reinterpret_cast<const char*>(file), index};
}

// Names compare the way fontconfig compares families: blanks and the case of
// ASCII letters don't count.
bool sameName(const char* a, const char* b) {
    for (;;) {
        while (*a == ' ')
            ++a;
        while (*b == ' ')
            ++b;
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
        if (*a == '\0')
            return true;
        ++a;
        ++b;
    }
}

// A font whose full name is the face name ("DejaVu Sans Bold"), blanks and
// letter case aside, the way a face name may also name one style of a family.
std::optional<FontFile> findByFullName(const std::string& face) {
    FcPattern* scalable = FcPatternBuild(nullptr, FC_SCALABLE, FcTypeBool, FcTrue, nullptr);
    FcObjectSet* objects = FcObjectSetBuild(FC_FULLNAME, FC_FILE, FC_INDEX, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, scalable, objects);
    std::optional<FontFile> found;
    for (int i = 0; fonts != nullptr && i < fonts->nfont && !found; ++i) {
        FcChar8* name = nullptr;
        for (int n = 0;
             !found && FcPatternGetString(fonts->fonts[i], FC_FULLNAME, n, &name) == FcResultMatch;
             ++n)
            if (sameName(reinterpret_cast<const char*>(name), face.c_str()))
                found = fileOf(fonts->fonts[i]);
    }
    if (fonts != nullptr)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(scalable);
    return found;
}

// The installed family of that name, else the default sans-serif face. Without
// the explicit sans-serif fallback fontconfig's chain for some well-known
// display faces ends in a dingbat font, which would print symbols for letters.
std::optional<FontFile> findByFamily(const std::string& face) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::optional<FontFile> found;
    if (match != nullptr) {
        found = fileOf(match);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

// Faces the game names that a Linux desktop seldom has, with the installed face
// closest in shape. Impact is a heavy condensed sans: the heads-up panel is
// sized for its narrow figures, which a regular-width face would overrun.
struct StandIn {
    const char* face;
    const char* fullName;
};
constexpr StandIn standIns[] = {{"Impact", "Nimbus Sans Narrow Bold"},
                                {"Impact", "DejaVu Sans Condensed Bold"}};

// The first installed stand-in, tried in the table's order.
std::optional<FontFile> findStandIn(const std::string& face) {
    for (const StandIn& standIn : standIns)
        if (sameName(face.c_str(), standIn.face) && !fontFamilyInstalled(face.c_str()))
            if (std::optional<FontFile> file = findByFullName(standIn.fullName))
                return file;
    return std::nullopt;
}

std::optional<FontFile> findFontFile(const std::string& face) {
    if (!FcInit())
        return std::nullopt;
    if (std::optional<FontFile> file = findByFullName(face))
        return file;
    if (std::optional<FontFile> file = findStandIn(face))
        return file;
    return findByFamily(face);
}

// FreeType's bitmap in the layout of GlyphBitmap::bits.
std::vector<std::uint8_t> bottomUpBits(const FT_Bitmap& bitmap) {
    const unsigned rowBytes = (bitmap.width + 7) / 8;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(rowBytes) * bitmap.rows, 0);
    const int pitch = bitmap.pitch;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const unsigned char* source = pitch >= 0
                                          ? bitmap.buffer + static_cast<std::size_t>(row) * pitch
                                          : bitmap.buffer + (bitmap.rows - 1 - row) * -pitch;
        std::uint8_t* target =
            bits.data() + static_cast<std::size_t>(bitmap.rows - 1 - row) * rowBytes;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            std::memcpy(target, source, rowBytes);
            continue;
        }
        // Embedded grey bitmaps: a pixel counts when at least half covered.
        for (unsigned x = 0; x < bitmap.width; ++x)
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && source[x] >= 128)
                target[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    return bits;
}

} // namespace

FontRaster::~FontRaster() {
    if (face_ != nullptr)
        FT_Done_Face(face_);
    if (library_ != nullptr)
        FT_Done_FreeType(library_);
}

bool FontRaster::open(const std::string& face) {
    std::optional<FontFile> file = findFontFile(face);
    if (!file || (library_ == nullptr && FT_Init_FreeType(&library_) != 0))
        return false;
    if (face_ != nullptr) {
        FT_Done_Face(face_);
        face_ = nullptr;
    }
    if (FT_New_Face(library_, file->path.c_str(), file->index, &face_) != 0) {
        face_ = nullptr;
        return false;
    }
    FT_Select_Charmap(face_, FT_ENCODING_UNICODE); // fonts without one keep their own
    return true;
}

const char* FontRaster::setPixelHeight(std::int32_t height) {
    if (height < 1 || height > maxPixelHeight)
        return freeTypeErrorText(FT_Err_Invalid_Pixel_Size);
    if (FT_Error error = FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(height)))
        return freeTypeErrorText(error);
    return nullptr;
}

const char* FontRaster::render(std::uint32_t unicode, GlyphBitmap& glyph) {
    FT_UInt glyphIndex = FT_Get_Char_Index(face_, unicode);
    if (FT_Error error = FT_Load_Glyph(face_, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO))
        return freeTypeErrorText(error);
    const FT_GlyphSlot slot = face_->glyph;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.rows = static_cast<int>(slot->bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.bits = bottomUpBits(slot->bitmap);
    return nullptr;
}

bool fontFamilyInstalled(const char* family) {
    if (!FcInit())
        return false;
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString,
                                        reinterpret_cast<const FcChar8*>(family), nullptr);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool installed = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return installed;
}
