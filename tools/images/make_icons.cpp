// make_icons: draws the desktop icon of the game at the sizes desktops ask for.
//
//   make_icons FOLDER NAME SIZE...
//   make_icons --window-icon FILE SIZE
//
// The first writes FOLDER/SIZExSIZE/apps/NAME.png for each size (1 to 1024
// pixels), the layout of an icon theme (hicolor). The second writes FILE, a
// C++ source that defines the game window's icon (`gameWindowIcon`, see
// app/GameWindowIcon.h) at that size, so the game carries its icon without a
// file to find at run time. Exits with 1 and a message on standard error when
// a font is missing or a file cannot be written.
#include "AppIcon.h"
#include "FontSet.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

constexpr int largestSize = 1024;

// The sizes from the command line; false when one is not a whole number from
// 1 to largestSize.
bool parseSizes(int count, char** texts, std::vector<int>& sizes) {
    for (int i = 0; i < count; ++i) {
        const std::string text = texts[i];
        if (text.empty() || text.size() > 4 ||
            text.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const int size = std::stoi(text);
        if (size < 1 || size > largestSize)
            return false;
        sizes.push_back(size);
    }
    return true;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "make_icons: %s\n", message.c_str());
    return 1;
}

// The icon as the source of an array of 0xAARRGGBB words, rows from the top.
bool writeWindowIconSource(const std::string& path, const CoveredPicture& icon) {
    std::ofstream out(path);
    const int size = icon.colour.width();
    out << "// Drawn by make_icons --window-icon; not edited by hand.\n"
        << "#include \"app/GameWindowIcon.h\"\n\nnamespace {\n"
        << "const std::uint32_t pixels[" << size * size << "] = {\n";
    char word[16];
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::array<std::uint8_t, 4> p = straightRgba(icon, x, y);
            std::snprintf(word, sizeof word, "0x%02x%02x%02x%02xu,", p[3], p[0], p[1], p[2]);
            out << (x % 6 == 0 ? "    " : " ") << word << (x % 6 == 5 || x == size - 1 ? "\n" : "");
        }
    }
    out << "};\n} // namespace\n\nconst WindowIcon gameWindowIcon{" << size << ", pixels};\n";
    out.close();
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> iconSizes;
    const bool windowIcon = argc == 4 && std::string(argv[1]) == "--window-icon";
    if (argc < 4 || argv[2][0] == '\0' || !parseSizes(argc - 3, argv + 3, iconSizes))
        return fail("usage: make_icons FOLDER NAME SIZE... | make_icons --window-icon FILE SIZE"
                    " (sizes 1 to 1024)");
    FontSet fonts;
    std::string error;
    if (!fonts.load(error))
        return fail(error + " (scripts/install-deps.sh installs the fonts)");
    const std::vector<CoveredPicture> icons = appIcons(iconSizes, fonts);
    if (windowIcon)
        return writeWindowIconSource(argv[2], icons[0])
                   ? 0
                   : fail(std::string("cannot write ") + argv[2]);
    const std::filesystem::path root = argv[1];
    for (size_t i = 0; i < icons.size(); ++i) {
        const std::string size = std::to_string(iconSizes[i]);
        const std::filesystem::path folder = root / (size + "x" + size) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec)
            return fail("cannot create " + folder.string() + ": " + ec.message());
        if (!writePng((folder / (std::string(argv[2]) + ".png")).string(), icons[i], error))
            return fail(error);
    }
    return 0;
}
