#include "PngFile.h"

#include "FileBytes.h"

#include <algorithm>
#include <array>

namespace {

using Bytes = std::vector<std::uint8_t>;

// PNG stores its numbers big-endian.
void putBig32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back((v >> shift) & 0xFF);
}

std::uint32_t crc32(const std::uint8_t* data, size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const Bytes& data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// Length, type, data and the CRC over type and data.
void putChunk(Bytes& out, const char* type, const Bytes& data) {
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBig32(out, crc32(out.data() + typeAt, out.size() - typeAt));
}

// The rows, each after filter byte 0 (none), in RGBA with straight colours.
Bytes scanlines(const CoveredPicture& picture) {
    Bytes raw;
    raw.reserve(static_cast<size_t>(picture.colour.height()) * (picture.colour.width() * 4 + 1));
    for (int y = 0; y < picture.colour.height(); ++y) {
        raw.push_back(0);
        for (int x = 0; x < picture.colour.width(); ++x) {
            const std::array<std::uint8_t, 4> pixel = straightRgba(picture, x, y);
            raw.insert(raw.end(), pixel.begin(), pixel.end());
        }
    }
    return raw;
}

// A zlib stream of stored (uncompressed) deflate blocks: icons are small, and
// this needs no compression library.
Bytes storedZlib(const Bytes& raw) {
    constexpr size_t blockMax = 65535;
    Bytes out = {0x78, 0x01}; // deflate, 32 KiB window, no dictionary, check bits
    size_t at = 0;
    do {
        const size_t size = std::min(blockMax, raw.size() - at);
        const bool last = at + size == raw.size();
        out.push_back(last ? 1 : 0); // BFINAL, BTYPE 00
        out.push_back(size & 0xFF);
        out.push_back(size >> 8);
        out.push_back(~size & 0xFF);
        out.push_back((~size >> 8) & 0xFF);
        out.insert(out.end(), raw.begin() + at, raw.begin() + at + size);
        at += size;
    } while (at < raw.size());
    putBig32(out, adler32(raw));
    return out;
}

} // namespace

std::array<std::uint8_t, 4> straightRgba(const CoveredPicture& picture, int x, int y) {
    const float alpha = clamp01(picture.coverage.pixel(x, y).r);
    const Color c = picture.colour.pixel(x, y);
    // Colour drawn over black is colour times coverage: divide it out.
    const Color straight = alpha > 0 ? c * (1 / alpha) : Color{};
    return {channelByte(straight.r), channelByte(straight.g), channelByte(straight.b),
            channelByte(alpha)};
}

std::vector<std::uint8_t> encodePng(const CoveredPicture& picture) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putBig32(header, picture.colour.width());
    putBig32(header, picture.colour.height());
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, filter 0, no interlace
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", storedZlib(scanlines(picture)));
    putChunk(out, "IEND", {});
    return out;
}

bool writePng(const std::string& path, const CoveredPicture& picture, std::string& error) {
    return writeFileBytes(path, encodePng(picture), error);
}
