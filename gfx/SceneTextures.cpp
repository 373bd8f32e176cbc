/*
 * Turns BMP pictures into OpenGL RGB textures: loadTexture uploads one square from the start of a
 * picture's pixel block, and loadFaceTextures cuts the tile atlas into square faces. Each upload
 * first checks that the block holds every byte it will read, ending the process through
 * bitmapUnreadable if not, then swaps red and blue so the file's BGR bytes match GL_RGB.
 */
#include "gfx/SceneTextures.h"

#include "gfx/RGBImage.h"

#include <GL/gl.h>

#include <cstddef>

namespace {

std::size_t faceBytes(int size) {
    // Example: size 64 gives 64 * 64 * 3 = 12288 bytes; the size_t casts keep the product out of
    // int arithmetic.
    return static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 3;
}

// Uploads a size x size RGB texture into the bound name from `pixels`.
void uploadBound(const std::uint8_t* pixels, int size) {
    glTexImage2D(GL_TEXTURE_2D, 0, 3, size, size, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

} // namespace

int faceSize(int tileSize) {
    return tileSize == 1 ? 128 : 64;
}

void loadTexture(const char* path, std::uint32_t name, int size) {
    RGBImage image(path);
    // A size of zero or less is rejected before faceBytes would turn it into a huge unsigned
    // count.
    if (size <= 0 || !image.holds(0, faceBytes(size)))
        bitmapUnreadable();
    image.swapRedBlue();
    glBindTexture(GL_TEXTURE_2D, name);
    uploadBound(image.pixels.data(), size);
}

void loadFaceTextures(Mahjong& board, const char* path, int tileSize) {
    faceTextureRelease = releaseFaceTextures;
    const int size = faceSize(tileSize);
    board.faceAtlas = new RGBImage(path);
    RGBImage& atlas = *board.faceAtlas;
    if (!atlas.holds(0, faceBytes(size) * faceKinds))
        bitmapUnreadable();
    atlas.swapRedBlue();
    glGenTextures(faceKinds, board.faceTextures);
    for (int i = 0; i < faceKinds; ++i) {
        // The block runs bottom row first, so face i + 1 sits (41 - i) faces in.
        glBindTexture(GL_TEXTURE_2D, board.faceTextures[i]);
        // With 64-pixel faces, face 1 (i = 0) starts 41 * 12288 = 503808 bytes into the block.
        uploadBound(atlas.pixels.data() + (faceKinds - 1 - i) * faceBytes(size), size);
    }
    // GL holds its own copy once glTexImage2D returns, so the atlas is only needed during the
    // uploads.
    delete board.faceAtlas;
    board.faceAtlas = nullptr;
}

void releaseFaceTextures(const std::uint32_t names[faceKinds]) {
    glDeleteTextures(faceKinds, names);
}
