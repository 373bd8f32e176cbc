#include "gfx/RGBAImage.h"

#include "base/MessageBox.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int channels = 4;

[[noreturn]] void fail(const char* text, const char* caption) {
    messageBox(text, caption, BoxIcon::Error);
    std::exit(1);
}

std::size_t byteCount(std::int32_t width, std::int32_t height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels;
}

} // namespace

RGBAImage::~RGBAImage() {
    if (created())
        destroy();
}

void RGBAImage::create(std::int32_t width, std::int32_t height) {
    if (created())
        fail("Obraz je uz vytvoren !", "RGBAImage creation ERROR");
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels = new std::uint8_t[byteCount(width_, height_)];
}

void RGBAImage::destroy() {
    if (!created())
        fail("Obraz jeste nebyl vytvoren !", "RGBAImage destroying ERROR");
    delete[] pixels;
    pixels = nullptr;
    width_ = 0;
    height_ = 0;
}

void RGBAImage::copyFrom(const RGBAImage& source) {
    create(source.width(), source.height());
    if (source.created())
        std::memcpy(pixels, source.pixels, byteCount(width_, height_));
}

// Each byte becomes the sum of its channel over the 3 x 3 neighbourhood that
// lies inside the image, divided by 9. The sum is taken in two steps, three
// rows down and then three columns across, which gives the same integers as
// adding the nine values one by one for a fraction of the work: the glow
// images of the menus are made this way at start-up.
void RGBAImage::blur() {
    if (!created())
        return;
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * channels;
    auto* result = new std::uint8_t[byteCount(width_, height_)];
    std::vector<unsigned> down(rowBytes); // per byte of a row: sum over the rows around it
    for (std::int32_t row = 0; row < height_; ++row) {
        std::fill(down.begin(), down.end(), 0u);
        for (std::int32_t r = std::max(0, row - 1); r <= std::min(height_ - 1, row + 1); ++r) {
            const std::uint8_t* source = pixels + static_cast<std::size_t>(r) * rowBytes;
            for (std::size_t i = 0; i < rowBytes; ++i)
                down[i] += source[i];
        }
        std::uint8_t* target = result + static_cast<std::size_t>(row) * rowBytes;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            unsigned sum = down[i];
            if (i >= channels)
                sum += down[i - channels];
            if (i + channels < rowBytes)
                sum += down[i + channels];
            target[i] = static_cast<std::uint8_t>(sum / 9u);
        }
    }
    delete[] pixels;
    pixels = result;
}

// Rows of 4-byte pixels meet every pixel-store alignment, so none is set here.
void RGBAImage::readPixels(std::int32_t x, std::int32_t y) {
    if (!created() || width_ == 0 || height_ == 0)
        return;
    glReadPixels(x, y, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void RGBAImage::drawPixels() const {
    if (!created() || width_ == 0 || height_ == 0)
        return;
    glDrawPixels(width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}
