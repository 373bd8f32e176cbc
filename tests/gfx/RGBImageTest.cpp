/*
 * Tests RGBImage's bitmap loader by writing BMP files with BmpFixture into the fixture folder and
 * reading them back. It checks that the pixel block keeps the file's blue, green, red order, that
 * swapRedBlue reorders each triple, and that a zero image size, a backslash path and a monochrome
 * colour table are handled. It also checks the range test in `holds`. Parameterised death tests
 * cut or corrupt files and expect the loader's stdout message and exit status 1, with stdout
 * redirected so EXPECT_EXIT can read it.
 */
#include "gfx/RGBImage.h"

#include "BmpFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>

#include <unistd.h>

namespace {

using Bgr = std::array<std::uint8_t, 3>;

// Blue, green and red differ in every pixel, so swaps and offsets show.
Bgr pattern(std::int32_t column, std::int32_t row) {
    // Blue is the column, green is the row and red is 200 + (column + row) mod 50. Up to 64 a
    // side, red (200 to 249) never equals blue or green.
    return {static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row),
            static_cast<std::uint8_t>(200 + (column + row) % 50)};
}

// The stdout message of an unreadable bitmap, and nothing else (no box text).
constexpr const char* unreadableOutput = "^Nepodarilo se otevrit soubor \\*\\.bmp\n$";

// Loads the file with standard output sent to standard error, where the death
// test reads it.
void loadWithStdoutOnStderr(const std::string& path) {
    // dup2 makes descriptor 1 refer to stderr. This runs only in the death-test process, where the
    // loader's message must reach stderr to be matched.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    // The constructor is expected to exit the process, so the image is never used.
    RGBImage image(path.c_str());
}

TEST(RGBImage, Loads64By64FileWithLowerLeftPixelFirst) {
    std::string path = fixtureFolder() + "/tile.bmp";
    // 12342 = 54 bytes of file and information headers + 64 x 64 x 3 = 12288 pixel bytes. A
    // 192-byte row needs no padding.
    BmpFixture::filled(64, 64, pattern).write(path);
    ASSERT_EQ(std::filesystem::file_size(path), 12342u);

    RGBImage image(path.c_str());
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 64);
    ASSERT_EQ(image.size(), 12288u);
    Bgr first = pattern(0, 0);
    EXPECT_EQ(image.pixels[0], first[0]);
    EXPECT_EQ(image.pixels[1], first[1]);
    EXPECT_EQ(image.pixels[2], first[2]);

    image.swapRedBlue();
    // Every pixel is now red, green, blue: check the first and the last one.
    EXPECT_EQ(image.pixels[0], first[2]);
    EXPECT_EQ(image.pixels[1], first[1]);
    EXPECT_EQ(image.pixels[2], first[0]);
    Bgr last = pattern(63, 63);
    // The last pixel's three bytes are 12288 - 3 to 12288 - 1.
    EXPECT_EQ(image.pixels[12285], last[2]);
    EXPECT_EQ(image.pixels[12286], last[1]);
    EXPECT_EQ(image.pixels[12287], last[0]);
}

TEST(RGBImage, ZeroImageSizeLoadsTheSameAsTheTrueSize) {
    std::string folder = fixtureFolder();
    BmpFixture withSize = BmpFixture::filled(64, 64, pattern);
    BmpFixture withoutSize = withSize;
    // With the image size field 0, the loader must work the block size out from width, height and
    // bit count, and get the same result.
    withoutSize.sizeImage = 0;
    withSize.write(folder + "/sized.bmp");
    withoutSize.write(folder + "/unsized.bmp");

    RGBImage sized((folder + "/sized.bmp").c_str());
    RGBImage unsized((folder + "/unsized.bmp").c_str());
    EXPECT_EQ(unsized.width, sized.width);
    EXPECT_EQ(unsized.height, sized.height);
    // Compares the two pixel vectors whole.
    EXPECT_EQ(unsized.pixels, sized.pixels);
}

TEST(RGBImage, BackslashDataPathOpensTheNativeFile) {
    std::string folder = fixtureFolder();
    std::filesystem::create_directories(folder + "/tex");
    BmpFixture::filled(2, 2, pattern).write(folder + "/tex/small.bmp");
    RGBImage image((folder + "\\tex\\small.bmp").c_str());
    EXPECT_EQ(image.size(), 12u);
}

TEST(RGBImage, MonochromeFileSkipsItsTwoEntryColourTable) {
    BmpFixture mono;
    mono.width = 8;
    mono.height = 1;
    mono.bitCount = 1;
    // Colour table (8 bytes), then one byte of pixels and row padding.
    mono.block = {0, 0, 0, 0, 255, 255, 255, 0, 0xA5, 0, 0, 0};
    std::string path = fixtureFolder() + "/mono.bmp";
    mono.write(path);

    RGBImage image(path.c_str());
    ASSERT_EQ(image.size(), 1u);
    EXPECT_EQ(image.pixels[0], 0xA5);
}

TEST(RGBImage, SwapStopsAtTheEndOfAShortBlock) {
    // The header claims 4 x 4 pixels but the block holds only two of them.
    BmpFixture bmp = BmpFixture::filled(2, 1, pattern);
    // The header is rewritten to 4 x 4, but the block still holds 2 pixels (6 bytes). The loader
    // keeps the 6 bytes and swaps exactly those two triples.
    bmp.width = 4;
    bmp.height = 4;
    std::string path = fixtureFolder() + "/short.bmp";
    bmp.write(path);

    RGBImage image(path.c_str());
    image.swapRedBlue();
    ASSERT_EQ(image.size(), 6u);
    EXPECT_EQ((std::vector<std::uint8_t>{bmp.block[2], bmp.block[1], bmp.block[0], bmp.block[5],
                                         bmp.block[4], bmp.block[3]}),
              image.pixels);
}

TEST(RGBImage, HoldsAnswersWhetherARangeLiesInTheBlock) {
    std::string path = fixtureFolder() + "/four.bmp";
    BmpFixture::filled(2, 2, pattern).write(path); // 12 bytes
    RGBImage image(path.c_str());
    struct Case {
        std::size_t offset, bytes;
        bool inside;
    };
    // With 12 bytes, a range is inside only when offset + bytes <= 12. An empty range at offset 12
    // is inside, but one at offset 13 is not. The pair (1, SIZE_MAX) would wrap past zero if
    // simply added, and must still be false.
    for (Case c : std::vector<Case>{{0, 12, true},
                                    {0, 13, false},
                                    {12, 0, true},
                                    {6, 6, true},
                                    {6, 7, false},
                                    {13, 0, false},
                                    {1, SIZE_MAX, false}})
        EXPECT_EQ(image.holds(c.offset, c.bytes), c.inside) << c.offset << "+" << c.bytes;
}

// A case names itself for printing, builds the file, and gives how much of it to write.
struct UnreadableCase {
    const char* name;
    std::function<BmpFixture()> make; // null: no file at all
    std::size_t keep;                 // bytes of the file that are written
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableBitmapDeathTest : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableBitmapDeathTest, PrintsTheMessageAndExitsWithStatusOne) {
    std::string path = fixtureFolder() + "/picture.bmp";
    if (GetParam().make)
        GetParam().make().write(path, GetParam().keep);
    EXPECT_EXIT(loadWithStdoutOnStderr(path), ::testing::ExitedWithCode(1), unreadableOutput);
}

// 12342 bytes in all, the file that the cut cases shorten.
BmpFixture picture64() {
    return BmpFixture::filled(64, 64, pattern);
}

// Keeps the 48-byte block of a 4 x 4 picture but rewrites the header fields, so the header no
// longer matches the data.
BmpFixture withHeader(std::int32_t width, std::int32_t height, std::uint32_t sizeImage) {
    BmpFixture bmp = BmpFixture::filled(4, 4, pattern);
    bmp.width = width;
    bmp.height = height;
    bmp.sizeImage = sizeImage;
    return bmp;
}

// The cuts end at 10 (inside the 14-byte file header), 40 (inside the 40-byte information header
// ending at 54), 54 (headers only) and 54 + 12287 (one pixel byte short). The 6000-byte cut has a
// zero image size, so the computed block size must be checked against the file. The monochrome
// file stops at 58, halfway through its 8-byte colour table.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableBitmapDeathTest,
    ::testing::Values(
        UnreadableCase{"Missing", nullptr, SIZE_MAX}, UnreadableCase{"Empty", picture64, 0},
        UnreadableCase{"ShorterThanFileHeader", picture64, 10},
        UnreadableCase{"ShorterThanInformationHeader", picture64, 40},
        UnreadableCase{"HeadersOnly", picture64, 54},
        UnreadableCase{"PixelBlockCutShort", picture64, 54 + 12287},
        UnreadableCase{"PixelBlockCutShortWithZeroImageSize",
                       [] {
                           BmpFixture bmp = picture64();
                           bmp.sizeImage = 0;
                           return bmp;
                       },
                       54 + 6000},
        UnreadableCase{"MonochromeEndsInColourTable",
                       [] {
                           BmpFixture bmp = withHeader(8, 1, 0);
                           bmp.bitCount = 1;
                           return bmp;
                       },
                       58},
        UnreadableCase{"AbsurdImageSize", [] { return withHeader(4, 4, 0xFFFFFFF0u); }, SIZE_MAX},
        UnreadableCase{"AbsurdWidthAndHeight", [] { return withHeader(100000, 100000, 0); },
                       SIZE_MAX},
        UnreadableCase{"LargestWidthAndHeight",
                       [] { return withHeader(0x7FFFFFFF, 0x7FFFFFFF, 0); }, SIZE_MAX},
        // Width x height x bits per pixel is far beyond 64 bits.
        UnreadableCase{"NegativeWidthHugeHeightAndBitCount",
                       [] {
                           // The width is negative here too, besides the product overflowing.
                           BmpFixture bmp = withHeader(-2093654726, 1665209013, 0);
                           bmp.bitCount = 19727;
                           return bmp;
                       },
                       SIZE_MAX},
        UnreadableCase{"NegativeSizeFromTopDownRows", [] { return withHeader(4, -4, 0); },
                       SIZE_MAX}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
