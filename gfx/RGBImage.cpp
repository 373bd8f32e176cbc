#include "gfx/RGBImage.h"

#include "base/DataPath.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

constexpr std::size_t fileHeaderBytes = 14;
constexpr std::size_t infoHeaderBytes = 40;
constexpr std::size_t monochromeColourTableBytes = 8;

std::int32_t readInt32(const std::uint8_t* bytes) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::uint32_t readUint32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(readInt32(bytes));
}

std::uint16_t readUint16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

// Bytes left between the read position and the end of the file; -1 if unknown.
long bytesLeft(std::FILE* file) {
    long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    long end = std::ftell(file);
    if (end < 0 || std::fseek(file, here, SEEK_SET) != 0)
        return -1;
    return end - here;
}

// The pixel block's length in bytes: the header's image size, or when that is 0
// width x height x bits per pixel / 8 (negative when the signs disagree). False
// when the product would not fit in 64 bits: no file is that long, and the
// multiplication itself would be undefined.
bool blockLength(std::int32_t width, std::int32_t height, std::uint16_t bitCount,
                 std::uint32_t sizeImage, long long& length) {
    if (sizeImage != 0) {
        length = sizeImage;
        return true;
    }
    // Two 32-bit factors: at most 2^62 in magnitude, so this product always fits.
    long long pixelCount = static_cast<long long>(width) * height;
    if (bitCount != 0 && std::llabs(pixelCount) > std::numeric_limits<long long>::max() / bitCount)
        return false;
    length = pixelCount * bitCount / 8;
    return true;
}

struct Bitmap {
    std::vector<std::uint8_t> pixels;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Reads headers and pixel block into `bitmap`; false if the file holds fewer
// bytes than they need. The block's length is checked against the file before
// anything is allocated, so an absurd header never asks for gigabytes.
bool readBitmap(std::FILE* file, Bitmap& bitmap) {
    std::uint8_t header[fileHeaderBytes + infoHeaderBytes];
    if (std::fread(header, 1, sizeof header, file) != sizeof header)
        return false;
    const std::uint8_t* info = header + fileHeaderBytes;
    std::int32_t width = readInt32(info + 4);
    std::int32_t height = readInt32(info + 8);
    std::uint16_t bitCount = readUint16(info + 14);
    std::uint32_t sizeImage = readUint32(info + 20);

    if (bitCount == 1) {
        std::uint8_t colourTable[monochromeColourTableBytes];
        if (std::fread(colourTable, 1, sizeof colourTable, file) != sizeof colourTable)
            return false;
    }
    long long length = 0;
    if (!blockLength(width, height, bitCount, sizeImage, length))
        return false;
    long left = bytesLeft(file);
    if (length < 0 || left < 0 || length > left)
        return false;

    bitmap.pixels.resize(static_cast<std::size_t>(length));
    if (std::fread(bitmap.pixels.data(), 1, bitmap.pixels.size(), file) != bitmap.pixels.size())
        return false;
    bitmap.width = width;
    bitmap.height = height;
    return true;
}

} // namespace

void bitmapUnreadable() {
    std::fputs("Nepodarilo se otevrit soubor *.bmp\n", stdout);
    std::fflush(stdout);
    std::exit(1);
}

bool readRGBImage(std::FILE* file, RGBImage& image) {
    Bitmap bitmap;
    if (!readBitmap(file, bitmap))
        return false;
    image.pixels = std::move(bitmap.pixels);
    image.width = bitmap.width;
    image.height = bitmap.height;
    return true;
}

RGBImage::RGBImage(const char* path) {
    std::FILE* file = openDataFile(path, "rb");
    if (file == nullptr)
        bitmapUnreadable();
    bool complete = readRGBImage(file, *this);
    std::fclose(file);
    if (!complete)
        bitmapUnreadable();
}

void RGBImage::swapRedBlue() {
    long long count = std::max(0LL, static_cast<long long>(width) * height);
    count = std::min(count, static_cast<long long>(pixels.size() / 3));
    for (long long i = 0; i < count; ++i)
        std::swap(pixels[i * 3], pixels[i * 3 + 2]);
}
