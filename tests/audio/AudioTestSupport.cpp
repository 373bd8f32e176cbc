/*
 * Helpers for the audio tests. A scratch folder with a sound subfolder and a working-directory
 * switch are both undone by their destructors. Writers make a tracker module of a looping square
 * tone and 8-bit mono WAV files, including a set of named effect files. A reader pulls the 16-bit
 * samples out of a WAV file, and RMS and peak levels judge them. Other helpers start sound written
 * to a WAV file, watch a folder for the files opened in it, and set the playlist.
 */
#include "tests/audio/AudioTestSupport.h"

#include "audio/GameAudio.h"
#include "tools/sounds/ModWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <sys/inotify.h>
#include <unistd.h>

namespace audiotest {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "veldrin-audio-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so pattern then names the created folder.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder");
    root = pattern;
    fs::create_directory(sound());
}

ScratchFolder::~ScratchFolder() {
    // Errors are ignored so the destructor never throws. remove_all also takes whatever the tests
    // wrote into the folder.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

// The old current path is saved before the change so the destructor can restore it.
WorkingDirectory::WorkingDirectory(const fs::path& folder) : previous(fs::current_path()) {
    fs::current_path(folder);
}

WorkingDirectory::~WorkingDirectory() {
    std::error_code ignored;
    fs::current_path(previous, ignored);
}

namespace {
constexpr double secondsPerRow = 0.02; // one tick per row at 125 BPM

// The 64 bytes hold two periods of a square wave, 16 at +100 and then 16 at -100. Looping all 64
// bytes keeps the tone sounding for as long as the note lasts.
ModSample squareSample() {
    ModSample sample;
    sample.name = "square";
    for (int i = 0; i < 64; ++i)
        sample.data.push_back(static_cast<std::int8_t>(i % 32 < 16 ? 100 : -100));
    sample.loopStart = 0;
    sample.loopLength = 64;
    return sample;
}

void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads count bytes at `at`, starting from the last and shifting left, so bytes 0x10 0x27 give
// 0x2710 = 10000. Casting to uint8_t keeps bytes above 0x7F from sign-extending.
std::uint32_t littleEndian(const std::vector<char>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}
} // namespace

// Each pattern plays one note on row 0 with effect F01 (speed 1), and the orders list the patterns
// once, in sequence. With jumpBack, a B00 position jump on the last row sends play back to order
// 0, so the module does not end.
void writeToneModule(const fs::path& file, const std::string& title, int patterns, bool jumpBack) {
    ModModule module;
    module.title = title;
    module.samples.push_back(squareSample());
    module.patterns.resize(patterns);
    for (int p = 0; p < patterns; ++p) {
        module.patterns[p].at(0, 0) = {notePeriod(12), 1, 0xF, 0x01}; // speed 1
        module.orders.push_back(static_cast<std::uint8_t>(p));
    }
    if (jumpBack)
        module.patterns[patterns - 1].at(modRows - 1, 1) = {0, 0, 0xB, 0x00};
    const std::string error = writeModFile(module, file.string());
    ASSERT_EQ(error, "");
}

// The length of one pass, for example 2 patterns of 64 rows take 2 * 64 * 0.02 = 2.56 s.
double toneModuleSeconds(int patterns) {
    return patterns * modRows * secondsPerRow;
}

// The file is 8-bit mono at 10000 Hz with one byte per frame, so the RIFF size is 36 header bytes
// plus the frames. Twenty bytes at 0xF0 and twenty at 0x10 make a 250 Hz square, and 0.25 s gives
// 2500 frames.
void writeSquareWav(const fs::path& file, double seconds) {
    constexpr std::uint32_t rate = 10000;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    putLittleEndian(out, 36 + frames, 4);
    out.write("WAVEfmt ", 8);
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2); // PCM
    putLittleEndian(out, 1, 2); // mono
    putLittleEndian(out, rate, 4);
    putLittleEndian(out, rate, 4); // bytes per second
    putLittleEndian(out, 1, 2);    // block align
    putLittleEndian(out, 8, 2);    // bits
    out.write("data", 4);
    putLittleEndian(out, frames, 4);
    for (std::uint32_t i = 0; i < frames; ++i)
        out.put(static_cast<char>(i % 40 < 20 ? 0xF0 : 0x10)); // unsigned 8-bit
}

// skip is the index of the one file left out, so 1 omits min.wav. A value outside 0..7 writes all
// eight files.
void writeEffectFiles(const fs::path& soundFolder, int skip) {
    static const char* const names[] = {"fanfare.wav", "min.wav",          "blip2.wav", "beep.wav",
                                        "skid.wav",    "metal_crunch.wav", "flip.wav",  "max.wav"};
    for (int i = 0; i < 8; ++i)
        if (i != skip)
            writeSquareWav(soundFolder / names[i], 0.25);
}

std::vector<std::int16_t> readWavSamples(const fs::path& file) {
    // One read: the files are minutes of sound, and byte by byte through a
    // stream iterator they took most of a level test under the sanitizers.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    // Opening at the end lets tellg give the size. A failed open gives -1, which is clamped to 0,
    // and gcount trims the buffer to what was read.
    std::vector<char> bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    std::vector<std::int16_t> samples;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return samples;
    // The loop walks the chunks after the 12-byte header. The bits per sample sit 14 bytes into
    // the fmt body.
    std::size_t at = 12;
    int bits = 0;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = littleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && body + 16 <= bytes.size())
            bits = static_cast<int>(littleEndian(bytes, body + 14, 2));
        // Only 16-bit data is decoded. A data chunk that comes before fmt, or holds another width,
        // is skipped.
        if (std::memcmp(bytes.data() + at, "data", 4) == 0 && bits == 16) {
            // The writer patches the size on close; trust the bytes present.
            const std::size_t end = std::min(bytes.size(), body + std::size_t{size});
            samples.resize((end - body) / 2);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(littleEndian(bytes, body + 2 * i, 2));
            return samples;
        }
        // Chunks are padded to an even length, so an odd size skips one more byte.
        at = body + size + (size & 1);
    }
    return samples;
}

// The range is [from, to), with to clamped to the sample count. An empty or reversed range returns
// 0 instead of dividing by zero.
double rmsLevel(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    to = std::min(to, samples.size());
    if (from >= to)
        return 0;
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

int peakLevel(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(int{s}));
    return peak;
}

bool startDiskWriter(const fs::path& file) {
    // The setting overwrites any earlier VELDRIN_AUDIO value. Sound then starts with the game's
    // own frequency, voices and buffer length.
    const std::string setting = "wav:file=" + file.string();
    ::setenv("VELDRIN_AUDIO", setting.c_str(), 1);
    return initSound(gameMixFrequency, true, true, true, gameMusicVoices, gameEffectVoices,
                     gameBufferLength);
}

// Non-blocking, so opened() returns once nothing is pending. IN_OPEN reports each open in the
// folder together with the file's name.
OpenWatch::OpenWatch(const fs::path& folder) : fd(::inotify_init1(IN_NONBLOCK)) {
    if (fd < 0 || ::inotify_add_watch(fd, folder.c_str(), IN_OPEN) < 0)
        throw std::runtime_error("cannot watch " + folder.string());
}

OpenWatch::~OpenWatch() {
    ::close(fd);
}

// Reads until nothing is pending, stepping over the variable-length events by header size plus
// len. Names build up across calls without duplicates, in the order of their first open.
std::vector<std::string> OpenWatch::opened() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(fd, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const std::string name = event->len > 0 ? event->name : "";
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return names;
}

void setPlaylist(const std::vector<std::string>& entries) {
    playlist = entries;
    // The count is set from the same vector, so the two always agree.
    playlistCount = static_cast<std::int32_t>(entries.size());
}

} // namespace audiotest
