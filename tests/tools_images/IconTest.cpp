// The PNG writer, read back by an independent decoder (ImageMagick), and the
// desktop icon drawn with it.
#include "AppIcon.h"
#include "PngFile.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// A decoded pixel as four 0 to 255 channel values; the defaulted == lets EXPECT_EQ compare whole
// pixels, and the operator<< below prints them when a check fails.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgba& p) {
    return out << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

// Each process gets its own scratch folder, named from its process id, so parallel test runs do
// not share files; TearDown removes the folder and everything in it.
class PngFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch = std::filesystem::temp_directory_path() /
                  ("veldrin_png_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(scratch);
    }
    void TearDown() override { std::filesystem::remove_all(scratch); }

    // Writes the picture and reads pixel (x, y) back through ImageMagick.
    Rgba decodedPixel(const CoveredPicture& picture, int x, int y) {
        // Every call overwrites the same picture.png, so the last file written stays there for
        // later checks such as the identify call in the large-picture test.
        const std::string path = (scratch / "picture.png").string();
        std::string error;
        EXPECT_TRUE(writePng(path, picture, error)) << error;
        // convert crops the one pixel at (x, y) and prints each channel scaled to 0..255 and
        // rounded, separated by spaces, which the stream below reads in order.
        const ProgramRun decoded = runCommand(
            "convert '" + path + "' -crop 1x1+" + std::to_string(x) + "+" + std::to_string(y) +
            " -depth 8 -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)] "
            "%[fx:int(255*a+.5)]' info:");
        EXPECT_EQ(decoded.status, 0) << decoded.output;
        // Starting at -1 means a failed or short parse shows up as a mismatch instead of passing
        // by accident.
        Rgba p{-1, -1, -1, -1};
        std::istringstream(decoded.output) >> p.r >> p.g >> p.b >> p.a;
        return p;
    }

    std::filesystem::path scratch;
};

// The coverage is written into all three channels of the second canvas; the PNG writer reads only
// its red channel as opacity.
CoveredPicture pictureOf(int width, int height, Color colour, float coverage) {
    return {Canvas(width, height, colour), Canvas(width, height, {coverage, coverage, coverage})};
}

TEST_F(PngFileTest, StoresStraightColoursWithTheirOpacity) {
    struct PixelCase {
        const char* what;
        Color drawnOverBlack;
        float coverage;
        Rgba expected;
    };
    // Worked values: half covered stores 128/255 over 128/255 alpha, which divides back to 1, so
    // 255 red with alpha 128; out of range clamps coverage to 1, then 2.0 becomes 255, -1 becomes
    // 0 and 0.5 times 255 rounds to 128; zero coverage forces the colour to black.
    const std::vector<PixelCase> cases = {
        {"opaque", rgb(10, 200, 30), 1, {10, 200, 30, 255}},
        {"transparent", {}, 0, {0, 0, 0, 0}},
        // Half covered red was drawn over black as half red.
        {"half covered", rgb(128, 0, 0), 128 / 255.0f, {255, 0, 0, 128}},
        {"out of range", {2.0f, -1.0f, 0.5f}, 1.5f, {255, 0, 128, 255}},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.what);
        // (2, 1) is the bottom-right pixel of the 3 x 2 picture, the last four bytes of the image
        // data.
        EXPECT_EQ(decodedPixel(pictureOf(3, 2, c.drawnOverBlack, c.coverage), 2, 1), c.expected);
    }
}

TEST_F(PngFileTest, PicturesLargerThanOneDeflateBlockKeepEveryRow) {
    // 200 x 100 RGBA is 80,100 bytes of rows: two stored blocks.
    CoveredPicture picture = pictureOf(200, 100, rgb(0, 0, 255), 1);
    // The bottom-right pixel lies at the very end of the second stored block, just before the
    // Adler-32 checksum.
    picture.colour.setPixel(199, 99, rgb(255, 255, 0));
    // Rows are 801 bytes (a filter byte and 200 pixels), so the first block
    // ends at byte 65,535 inside pixel 163 of row 81.
    picture.colour.setPixel(163, 81, rgb(0, 255, 0));
    EXPECT_EQ(decodedPixel(picture, 199, 99), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(decodedPixel(picture, 163, 81), (Rgba{0, 255, 0, 255}));
    // A pixel that was not changed shows that the blue fill survived on both sides of the block
    // boundary.
    EXPECT_EQ(decodedPixel(picture, 100, 50), (Rgba{0, 0, 255, 255}));
    // Reads the size from the file left by the last decodedPixel call.
    const ProgramRun size =
        runCommand("identify -format '%w %h' '" + (scratch / "picture.png").string() + "'");
    EXPECT_EQ(size.output, "200 100");
}

TEST(AppIcon, IsATileWithATransparentSurroundAndTheRedSign) {
    FontSet fonts;
    std::string error;
    // The test needs the system fonts that FontSet looks for and stops at once if any is missing.
    ASSERT_TRUE(fonts.load(error)) << error;
    const std::vector<int> sizes = {16, 48, 256};
    const std::vector<CoveredPicture> icons = appIcons(sizes, fonts);
    ASSERT_EQ(icons.size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const int size = sizes[i];
        SCOPED_TRACE("size " + std::to_string(size));
        const CoveredPicture& icon = icons[i];
        ASSERT_EQ(icon.colour.width(), size);
        ASSERT_EQ(icon.coverage.height(), size);
        // The four corners must be fully transparent, because the tile is drawn smaller than the
        // square picture.
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(icon.coverage.pixel(x, y).r, 0) << "corner " << x << "," << y;
        // The middle pixel lies on the tile face, so its coverage must be close to fully opaque.
        EXPECT_NEAR(icon.coverage.pixel(size / 2, size / 2).r, 1, 1e-3);
        // The red dragon's sign: clearly red pixels in the middle of the face.
        int redPixels = 0;
        // Scans the central half of the icon: for size 48 that is x and y from 12 to 35.
        for (int y = size / 4; y < size * 3 / 4; ++y)
            for (int x = size / 4; x < size * 3 / 4; ++x) {
                const Color c = icon.colour.pixel(x, y);
                redPixels += c.r > 0.5f && c.g < 0.4f && c.b < 0.4f;
            }
        // The red threshold grows with the size: 2 pixels at 16, 6 at 48, 32 at 256.
        EXPECT_GE(redPixels, size / 8);
    }
}

// Each malformed command line must end with status 1 and a usage message; only the last case, with
// two valid sizes, writes files, and the loop after the cases checks them.
TEST(MakeIcons, WritesTheThemeLayoutOrEndsWithAMessage) {
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("make_icons_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    // The program path and the output folder are wrapped in single quotes so that spaces in them
    // survive the shell.
    const std::string program = std::string("'") + MAKE_ICONS + "' ";
    const std::string out = "'" + scratch.string() + "/theme' ";
    struct ArgumentCase {
        std::string arguments;
        int status;
    };
    const std::vector<ArgumentCase> cases = {
        {"", 1},
        {out, 1},
        {out + "name", 1},
        {out + "'' 16", 1},
        {out + "name 0", 1},
        {out + "name 1025", 1},
        {out + "name 16x", 1},
        {out + "name 16 22", 0},
    };
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE("arguments: " + c.arguments);
        const ProgramRun result = runCommand(program + c.arguments);
        EXPECT_EQ(result.status, c.status) << result.output;
        if (c.status != 0) {
            EXPECT_NE(result.output.find("make_icons: usage:"), std::string::npos) << result.output;
        }
    }
    // The successful run must have written theme/<size>x<size>/apps/name.png for each size, each
    // with the width asked for.
    for (const char* size : {"16", "22"}) {
        const std::string path =
            (scratch / "theme" / (std::string(size) + "x" + size) / "apps" / "name.png").string();
        EXPECT_EQ(runCommand("identify -format '%w' '" + path + "'").output, size);
    }
    std::filesystem::remove_all(scratch);
}

} // namespace
