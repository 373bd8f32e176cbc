/*
 * Turns what the setup dialog's fields and lists hold into the values and text of config.cfg, and
 * finds the module files the playlist offers. The volume parser, the text builders and the mode
 * filter are pure functions. writeConfig joins configText to a file and removes an incomplete one,
 * and findModules scans a folder through error_code overloads so that it never throws.
 */
#include "setup/SetupConfig.h"

#include <cctype>
#include <cstdio>
#include <system_error>

std::int32_t readVolumeField(std::string_view field, std::int32_t previous) {
    constexpr std::size_t maxCharacters = 3;
    std::string head(field.substr(0, maxCharacters));
    int value = 0;
    // sscanf skips leading blanks and accepts a sign. "12a" gives 12, "-5" gives 0, "1234" is cut
    // to "123", and "ab" keeps previous.
    if (std::sscanf(head.c_str(), "%d", &value) != 1)
        return previous;
    return value < 0 ? 0 : value;
}

std::string modeLine(const DisplayMode& mode) {
    char line[64];
    // snprintf truncates rather than overflowing if the numbers are unusually long.
    std::snprintf(line, sizeof line, "%dx%d %dbpp", mode.width, mode.height, mode.bits);
    return line;
}

std::string statusLine(const DisplayMode& mode, std::int32_t music, std::int32_t sound) {
    char line[128];
    std::snprintf(line, sizeof line, "(%dx%d,%dbpp) Music:%d, Sound:%d", mode.width, mode.height,
                  mode.bits, music, sound);
    return line;
}

std::int32_t backgroundChoice(bool felt, bool water, bool off) {
    std::int32_t choice = NoBackground;
    // Each later true flag overwrites the earlier choice, so off beats water and water beats felt.
    // All false gives NoBackground.
    if (felt)
        choice = FeltBackground;
    if (water)
        choice = WaterBackground;
    if (off)
        choice = NoBackground;
    return choice;
}

std::vector<DisplayMode> keptModes(const std::vector<DisplayMode>& enumerated) {
    constexpr std::int32_t minimumBits = 16;
    std::vector<DisplayMode> kept;
    for (const DisplayMode& mode : enumerated)
        if (mode.bits >= minimumBits)
            kept.push_back(mode);
    return kept;
}

std::string configText(const SetupConfig& config) {
    char header[256];
    std::snprintf(header, sizeof header,
                  "RESOLUTION: %d %d %d\nMUSIC VOLUME: %d\nSFX VOLUME: %d\nBACKGROUND: %d\n"
                  "PLAYLIST: %d\n",
                  config.mode.width, config.mode.height, config.mode.bits, config.musicVolume,
                  config.sfxVolume, config.background, static_cast<int>(config.modules.size()));
    std::string text = header;
    for (const std::string& module : config.modules)
        text += "sound\\" + module + "\n";
    return text;
}

bool writeConfig(const std::filesystem::path& path, const SetupConfig& config) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        return false;
    std::string text = configText(config);
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose is written first so that it runs even when fwrite fell short. Its result counts too,
    // because buffered data may only fail to reach the file at the final flush.
    written = std::fclose(file) == 0 && written;
    std::error_code ignored;
    if (!written && std::filesystem::is_regular_file(path, ignored))
        std::filesystem::remove(path, ignored); // never a device such as /dev/full
    return written;
}

namespace {
bool endsWithModIgnoringCase(const std::string& name) {
    constexpr std::string_view moduleSuffix = ".mod";
    if (name.size() < moduleSuffix.size())
        return false;
    std::string_view tail = std::string_view(name).substr(name.size() - moduleSuffix.size());
    for (std::size_t i = 0; i < moduleSuffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != moduleSuffix[i])
            return false;
    return true;
}
} // namespace

std::vector<std::string> findModules(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error), end;
    // The loop stops at the first error while opening or advancing, and keeps the names found so
    // far.
    for (; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        // An entry whose status cannot be read is skipped, the same as a directory.
        if (!it->is_regular_file(statusError))
            continue;
        std::string name = it->path().filename().string();
        if (endsWithModIgnoringCase(name))
            names.push_back(std::move(name));
    }
    return names;
}
