#include "app/Config.h"

#include "app/GLWindow.h"
#include "app/Settings.h"
#include "config/BackgroundChoice.h"

#include <cctype>
#include <cstdarg>

namespace {
// One "%s" conversion without a width limit: skip white space, then take
// everything up to the next white space. Empty at end of file.
std::string readToken(std::FILE* file) {
    int c = std::fgetc(file);
    while (c != EOF && std::isspace(c))
        c = std::fgetc(file);
    std::string token;
    while (c != EOF && !std::isspace(c)) {
        token.push_back(static_cast<char>(c));
        c = std::fgetc(file);
    }
    if (c != EOF)
        std::ungetc(c, file);
    return token;
}

// One line's read. Each read is positioned by its own pattern, and a field it
// does not match keeps its default, so the count of matched fields is not used.
[[gnu::format(scanf, 2, 3)]] void scanLine(std::FILE* file, const char* format, ...) {
    std::va_list fields;
    va_start(fields, format);
    [[maybe_unused]] const int matched = std::vfscanf(file, format, fields);
    va_end(fields);
}
} // namespace

ConfigValues parseConfig(std::FILE* file) {
    ConfigValues values;
    int count = 0;
    // Each line is its own read: fscanf stops at the first mismatch, and the
    // next line's read starts where it stopped. A value no read reached keeps
    // its default.
    scanLine(file, "RESOLUTION: %d %d %d\n", &values.width, &values.height, &values.bits);
    scanLine(file, "MUSIC VOLUME: %d\n", &values.musicVolume);
    scanLine(file, "SFX VOLUME: %d\n", &values.sfxVolume);
    scanLine(file, "BACKGROUND: %d\n", &values.background);
    scanLine(file, "PLAYLIST: %d\n", &count);
    for (int i = 0; i < count; ++i) {
        std::string entry = readToken(file);
        if (entry.empty())
            break; // fewer entries than announced: keep only the real ones
        values.playlist.push_back(std::move(entry));
    }
    return values;
}

bool readConfigFile(const char* path) {
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr)
        return false;
    ConfigValues values = parseConfig(file);
    std::fclose(file);

    window.width = values.width;
    window.height = values.height;
    window.bits = values.bits;
    musicVolume = values.musicVolume;
    sfxVolume = values.sfxVolume;
    background = values.background;
    backgroundOn = backgroundShown(background);
    playlist = std::move(values.playlist);
    playlistCount = static_cast<std::int32_t>(playlist.size());
    return true;
}
