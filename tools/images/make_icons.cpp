// make_icons: draws the desktop icon of the game at the sizes desktops ask for.
//
//   make_icons FOLDER NAME SIZE...
//
// writes FOLDER/SIZExSIZE/apps/NAME.png for each size (1 to 1024 pixels), the
// layout of an icon theme (hicolor). Exits with 1 and a message on standard error when a font is
// missing or a file cannot be written.
#include "AppIcon.h"
#include "FontSet.h"

#include <cstdio>
#include <filesystem>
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

} // namespace

int main(int argc, char** argv) {
    std::vector<int> iconSizes;
    if (argc < 4 || argv[2][0] == '\0' || !parseSizes(argc - 3, argv + 3, iconSizes))
        return fail("usage: make_icons FOLDER NAME SIZE... (sizes 1 to 1024)");
    const std::filesystem::path root = argv[1];
    FontSet fonts;
    std::string error;
    if (!fonts.load(error))
        return fail(error + " (scripts/install-deps.sh installs the fonts)");
    const std::vector<CoveredPicture> icons = appIcons(iconSizes, fonts);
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
