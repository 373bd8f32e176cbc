/*
 * Tests RGBAImage's box blur, its create and destroy life cycle, copyFrom, and the exits on
 * misuse. Each blur case gives a size and the bytes before and after, written through the `pixels`
 * pointer and compared whole. A larger pseudo-random image is checked against a direct computation
 * of the clipped 3 x 3 sum over 9. The death tests send the message box display to stderr, so the
 * expected text includes the icon number.
 */
#include "gfx/RGBAImage.h"

#include "base/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The size check comes before the copy, so a case with the wrong byte count stops `fill` instead
// of writing past the end of `pixels`.
void fill(RGBAImage& image, const Bytes& bytes) {
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(image.width() * image.height() * 4));
    std::copy(bytes.begin(), bytes.end(), image.pixels);
}

Bytes contents(const RGBAImage& image) {
    return Bytes(image.pixels, image.pixels + image.width() * image.height() * 4);
}

// Gives four bytes per pixel, all equal; for example, uniform(9, 90) is 36 bytes of 90.
Bytes uniform(int pixels, std::uint8_t value) {
    return Bytes(pixels * 4, value);
}

struct BlurCase {
    const char* name;
    std::int32_t width, height;
    Bytes before, after;
};

// Lets gtest print a failing case by its name rather than by its byte vectors.
void PrintTo(const BlurCase& c, std::ostream* os) {
    *os << c.name;
}

class Blur : public ::testing::TestWithParam<BlurCase> {};

TEST_P(Blur, DividesTheNeighbourhoodSumByNine) {
    const BlurCase& c = GetParam();
    RGBAImage image;
    image.create(c.width, c.height);
    fill(image, c.before);
    image.blur();
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
    EXPECT_EQ(contents(image), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Images, Blur,
    ::testing::Values(
        // The single pixel only sees itself: each channel divided by 9.
        BlurCase{"OneByOne", 1, 1, {90, 9, 255, 17}, {10, 1, 28, 1}},
        // Ends see two pixels, the middle all three; channels stay apart.
        BlurCase{"ThreeByOne",
                 3,
                 1,
                 {90, 0, 9, 255, 45, 18, 9, 255, 0, 36, 9, 255},
                 {15, 2, 2, 56, 15, 6, 3, 85, 5, 6, 2, 56}},
        // A uniform 90: inner pixel 90, edges 60, corners 40.
        BlurCase{"UniformThreeByThree", 3, 3, uniform(9, 90), {40, 40, 40, 40, 60, 60, 60, 60, 40,
                                                               40, 40, 40, 60, 60, 60, 60, 90, 90,
                                                               90, 90, 60, 60, 60, 60, 40, 40, 40,
                                                               40, 60, 60, 60, 60, 40, 40, 40, 40}},
        // Sums of nine full channels (2295) must not wrap in a byte.
        BlurCase{"SaturatedCentreOfThreeByThree", 3, 3, uniform(9, 255),
                 [] {
                     // A uniform 255 gives 4 x 255 / 9 = 113 at the corners, 6 x 255 / 9 = 170 on
                     // the edges and 2295 / 9 = 255 in the centre (bytes 16 to 19).
                     Bytes b = uniform(9, 170);
                     for (int corner : {0, 2, 6, 8})
                         std::fill_n(b.begin() + corner * 4, 4, 113);
                     std::fill_n(b.begin() + 16, 4, 255);
                     return b;
                 }()},
        // A lone bright pixel spreads a ninth of itself to every neighbour, rows
        // and columns alike (the image is wider than high, so a row/column mix-up shows).
        BlurCase{"SpotInFourByThree", 4, 3,
                 [] {
                     Bytes b = uniform(12, 0);
                     // Pixel (row 1, column 1) of a 4-wide image starts at byte (1 x 4 + 1) x 4 =
                     // 20.
                     std::fill_n(b.begin() + (1 * 4 + 1) * 4, 4, 90);
                     return b;
                 }(),
                 [] {
                     // 90 / 9 = 10 lands on rows 0 to 2 and columns 0 to 2. Column 3 lies outside
                     // the neighbourhood and stays 0.
                     Bytes b = uniform(12, 0);
                     for (int row = 0; row < 3; ++row)
                         for (int column = 0; column < 3; ++column)
                             std::fill_n(b.begin() + (row * 4 + column) * 4, 4, 10);
                     return b;
                 }()},
        BlurCase{"Empty", 0, 0, {}, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(RGBAImage, CreateRecordsTheSizeAndDestroyMarksNotCreated) {
    RGBAImage image;
    EXPECT_FALSE(image.created());
    image.create(5, 3);
    EXPECT_TRUE(image.created());
    EXPECT_EQ(image.width(), 5);
    EXPECT_EQ(image.height(), 3);
    image.destroy();
    EXPECT_FALSE(image.created());
    EXPECT_EQ(image.pixels, nullptr);
    image.create(2, 2); // a destroyed image may be created again
    EXPECT_TRUE(image.created());
}

// A larger image of varied bytes against the definition itself: every byte
// the sum of its channel over the 3 x 3 neighbourhood inside the image, over 9.
TEST(RGBAImage, BlurOfALargerImageFollowsTheDefinition) {
    constexpr int width = 37, height = 23;
    RGBAImage image;
    image.create(width, height);
    std::vector<std::uint8_t> bytes(width * height * 4);
    // A fixed seed with a linear congruential step gives the same bytes on every run. Unsigned
    // arithmetic wraps instead of overflowing, and each byte takes bits 16 to 23 of the state.
    unsigned state = 12345;
    for (std::uint8_t& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(state >> 16);
    }
    fill(image, bytes);
    image.blur();
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            for (int channel = 0; channel < 4; ++channel) {
                // Only positions inside the image are summed, but the divisor stays 9. Edge and
                // corner pixels therefore come out darker, as in the uniform case.
                unsigned sum = 0;
                for (int r = row - 1; r <= row + 1; ++r)
                    for (int c = column - 1; c <= column + 1; ++c)
                        if (r >= 0 && r < height && c >= 0 && c < width)
                            sum += bytes[(r * width + c) * 4 + channel];
                // ASSERT stops at the first wrong byte, so a broken blur reports once instead of
                // for every byte of the image.
                ASSERT_EQ(image.pixels[(row * width + column) * 4 + channel], sum / 9)
                    << "row " << row << ", column " << column << ", channel " << channel;
            }
}

// A negative width is stored as 0 while the height keeps its value. Blurring such an image must
// return normally and leave it created.
TEST(RGBAImage, NegativeSizeCreatesAnEmptyImage) {
    RGBAImage image;
    image.create(-3, 4);
    EXPECT_TRUE(image.created());
    EXPECT_EQ(image.width(), 0);
    EXPECT_EQ(image.height(), 4);
    image.blur();
    EXPECT_TRUE(image.created());
}

TEST(RGBAImage, CopyFromTakesSizeAndBytes) {
    RGBAImage source;
    source.create(2, 1);
    fill(source, {1, 2, 3, 4, 5, 6, 7, 8});
    RGBAImage copy;
    copy.copyFrom(source);
    EXPECT_EQ(copy.width(), 2);
    EXPECT_EQ(copy.height(), 1);
    EXPECT_EQ(contents(copy), contents(source));
    // The copy owns its own buffer, not the source's pointer.
    EXPECT_NE(copy.pixels, source.pixels);

    // Copying from an image that was never created still gives a created image of 0 x 0.
    RGBAImage never;
    RGBAImage copyOfNothing;
    copyOfNothing.copyFrom(never);
    EXPECT_TRUE(copyOfNothing.created());
    EXPECT_EQ(copyOfNothing.width(), 0);
    EXPECT_EQ(copyOfNothing.height(), 0);
}

// Writes the box's icon next to its text, so a death test sees both.
void reportIcon(const char*, const char*, BoxIcon icon) {
    // The icon is printed as its integer, so the death-test patterns can match it on the line
    // after the message.
    std::fprintf(stderr, "icon %d\n", static_cast<int>(icon));
}

TEST(RGBAImageDeathTest, MisuseShowsTheErrorBoxAndExits) {
    // The display is set before the death statements, so the process that runs each of them
    // reports through reportIcon. Each pattern is anchored and expects exactly the message line
    // followed by the icon line.
    setMessageBoxDisplay(reportIcon);
    const std::string errorIcon = "icon " + std::to_string(static_cast<int>(BoxIcon::Error));
    EXPECT_EXIT(
        {
            RGBAImage image;
            image.create(2, 2);
            image.create(2, 2);
        },
        ::testing::ExitedWithCode(1),
        "^RGBAImage creation ERROR: Obraz je uz vytvoren !\n" + errorIcon + "\n$");
    EXPECT_EXIT(
        {
            RGBAImage source;
            source.create(1, 1);
            RGBAImage target;
            target.create(1, 1);
            target.copyFrom(source);
        },
        ::testing::ExitedWithCode(1),
        "^RGBAImage creation ERROR: Obraz je uz vytvoren !\n" + errorIcon + "\n$");
    EXPECT_EXIT(
        {
            RGBAImage image;
            image.create(2, 2);
            image.destroy();
            image.destroy();
        },
        ::testing::ExitedWithCode(1),
        "^RGBAImage destroying ERROR: Obraz jeste nebyl vytvoren !\n" + errorIcon + "\n$");
    EXPECT_EXIT(
        {
            RGBAImage image;
            image.destroy();
        },
        ::testing::ExitedWithCode(1),
        "^RGBAImage destroying ERROR: Obraz jeste nebyl vytvoren !\n" + errorIcon + "\n$");
    // Puts back the default display for the tests that run after this one in this process.
    setMessageBoxDisplay(nullptr);
}

TEST(RGBAImageDeathTest, DeletingImagesThatAreNotCreatedIsSilent) {
    // The statement must end the process for EXPECT_EXIT, hence std::exit(0). Exit status 0 with
    // empty stderr shows that destroying a never-created image, or one already destroyed, reports
    // nothing.
    EXPECT_EXIT(
        {
            { RGBAImage never; }
            {
                RGBAImage destroyed;
                destroyed.create(1, 1);
                destroyed.destroy();
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^$");
}

} // namespace
