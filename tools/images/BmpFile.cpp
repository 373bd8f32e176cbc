/*
 * Encodes a canvas as an uncompressed 24-bit BMP: a 54-byte header, then the rows from bottom to
 * top, each pixel stored as blue, green, red and each row padded to a multiple of four bytes;
 * writeBmp passes the bytes to writeFileBytes.
 */
#include "BmpFile.h"

#include "FileBytes.h"

namespace {

// 14 bytes of file header plus a 40-byte information header.
constexpr std::uint32_t headerBytes = 14 + 40;

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

std::vector<std::uint8_t> encodeBmp(const Canvas& canvas) {
    // Rounds width times 3 up to a multiple of 4: a width of 5 gives 15 bytes, and (15 + 3) & ~3
    // gives 16, so there is one pad byte.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(canvas.width()) * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * canvas.height();
    std::vector<std::uint8_t> out;
    out.reserve(headerBytes + imageBytes);
    // File header.
    out.push_back('B');
    out.push_back('M');
    put32(out, headerBytes + imageBytes);
    put32(out, 0); // reserved
    put32(out, headerBytes);
    // Information header.
    put32(out, 40);
    put32(out, canvas.width());
    put32(out, canvas.height()); // positive: bottom row first
    put16(out, 1);               // planes
    put16(out, 24);              // bits per pixel
    put32(out, 0);               // no compression
    put32(out, imageBytes);
    put32(out, 2835); // 72 dpi, in pixels per metre
    put32(out, 2835);
    put32(out, 0); // no colour table
    put32(out, 0);
    // A positive height in the header means the file stores the bottom row first, so the loop runs
    // y downwards.
    for (int y = canvas.height() - 1; y >= 0; --y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const Color c = canvas.pixel(x, y);
            out.push_back(channelByte(c.b));
            out.push_back(channelByte(c.g));
            out.push_back(channelByte(c.r));
        }
        for (std::uint32_t pad = canvas.width() * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

bool writeBmp(const std::string& path, const Canvas& canvas, std::string& error) {
    return writeFileBytes(path, encodeBmp(canvas), error);
}
