/*
 * Writes a mono 16-bit PCM WAV file from a float signal and reads format facts back out of WAV
 * bytes. Writing builds the 44-byte header and the samples in one buffer and passes it to
 * writeByteFile. Reading walks the RIFF chunks, takes fields from the format chunk, and stops at
 * the first data chunk to work out the frame count, duration and peak level.
 */
#include "tools/sounds/WavFile.h"

#include "tools/sounds/ByteFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Appends the lowest `bytes` bytes of value, least significant first.
void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reads count bytes at at as little-endian: 0x34 0x12 give 0x1234. The caller keeps at + count
// within bytes.
std::uint32_t little(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + i];
    return value;
}

double peakOfData(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t size,
                  int bits) {
    double peak = 0;
    // 8-bit samples are unsigned around 128 and 16-bit samples are signed; any other depth gives a
    // peak of 0. All channels are scanned together.
    if (bits == 8) {
        for (std::size_t i = 0; i < size; ++i)
            peak = std::max(peak, std::abs(int(bytes[at + i]) - 128) / 128.0);
    } else if (bits == 16) {
        // The i + 1 bound skips a trailing odd byte.
        for (std::size_t i = 0; i + 1 < size; i += 2)
            peak =
                std::max(peak, std::abs(double(std::int16_t(little(bytes, at + i, 2)))) / 32768.0);
    }
    return peak;
}

} // namespace

std::string writeWavFile(const std::string& path, int rate, const Signal& signal) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(signal.size() * 2);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    for (char c : std::string("RIFF"))
        bytes.push_back(static_cast<std::uint8_t>(c));
    // The RIFF size counts everything after these 8 bytes: 36 header bytes plus the data.
    putLittle(bytes, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt "))
        bytes.push_back(static_cast<std::uint8_t>(c));
    putLittle(bytes, 16, 4);       // format chunk size
    putLittle(bytes, 1, 2);        // PCM
    putLittle(bytes, 1, 2);        // mono
    putLittle(bytes, rate, 4);     // samples per second
    putLittle(bytes, rate * 2, 4); // bytes per second
    putLittle(bytes, 2, 2);        // bytes per frame
    putLittle(bytes, 16, 2);       // bits per sample
    for (char c : std::string("data"))
        bytes.push_back(static_cast<std::uint8_t>(c));
    putLittle(bytes, dataBytes, 4);
    for (float value : signal) {
        // Scaling and clamping come before rounding, so 1.0 and 2.0 both give 32767 and -1.0 gives
        // -32767; negative values keep their two's-complement low 16 bits, so -1 becomes 0xFFFF.
        const long sample = std::lround(std::clamp(value * 32767.0, -32768.0, 32767.0));
        putLittle(bytes, static_cast<std::uint32_t>(sample), 2);
    }
    return writeByteFile(path, bytes);
}

std::string readWavInfo(const std::vector<std::uint8_t>& bytes, WavInfo& info) {
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        return "not a RIFF WAVE file";
    WavInfo read;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.begin() + at, bytes.begin() + at + 4);
        const std::size_t size = little(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // The check is written as a subtraction, which cannot underflow because the loop condition
        // keeps body at or below bytes.size().
        if (size > bytes.size() - body)
            return "chunk \"" + id + "\" runs past the end of the file";
        if (id == "fmt ") {
            if (size < 16)
                return "format chunk shorter than 16 bytes";
            read.format = int(little(bytes, body, 2));
            read.channels = int(little(bytes, body + 2, 2));
            read.rate = int(little(bytes, body + 4, 4));
            // Bits per sample sits at offset 14, past the byte rate and block align fields, which
            // are not read.
            read.bitsPerSample = int(little(bytes, body + 14, 2));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return "data chunk before the format chunk";
            // Bits round up to whole bytes: 24-bit stereo gives 6 bytes per frame.
            const int frameBytes = read.channels * ((read.bitsPerSample + 7) / 8);
            if (frameBytes <= 0 || read.rate <= 0)
                return "format chunk names no channels, bits or rate";
            read.frames = size / frameBytes;
            read.seconds = double(read.frames) / read.rate;
            read.peak = peakOfData(bytes, body, size, read.bitsPerSample);
            // info is written only here, so every failure leaves it unchanged.
            info = read;
            return {};
        }
        at = body + size + (size & 1); // chunks are padded to even length
    }
    return haveFormat ? "no data chunk" : "no format chunk";
}
