/*
 * Tests the image tools. It covers BMP layout and write errors, area-averaging resampling, signed
 * distances of drawing shapes, the numbering of tile faces into suits, and font lookup and
 * rendering. Each test builds its own canvas or font, so the tests share no state.
 */
#include "BmpBytes.h"

#include "BmpFile.h"
#include "Canvas.h"
#include "FaceSuits.h"
#include "Font.h"
#include "Shapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each row holds width * 3 bytes rounded up to a multiple of 4. For example, width 1 gives 3
// rounded to 4, width 5 gives 15 rounded to 16, and width 64 gives exactly 192.
TEST(BmpEncoding, PadsRowsToFourBytesAndFillsInTheSizes) {
    struct SizeCase {
        int width;
        int height;
        size_t rowBytes;
    };
    const std::vector<SizeCase> cases = {
        {1, 1, 4}, {3, 2, 12}, {4, 1, 12}, {5, 3, 16}, {64, 64, 192}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::vector<std::uint8_t> bytes = encodeBmp(Canvas(c.width, c.height));
        const size_t pixelBytes = c.rowBytes * c.height;
        ASSERT_EQ(bytes.size(), bmpHeader + pixelBytes);
        // Offset 2 holds the whole file size, and biSizeImage holds only the padded pixel rows.
        EXPECT_EQ(le32(bytes, 2), bytes.size());
        EXPECT_EQ(le32(bytes, biSizeImage), pixelBytes);
        EXPECT_EQ(static_cast<int>(le32(bytes, biWidth)), c.width);
        EXPECT_EQ(static_cast<int>(le32(bytes, biHeight)), c.height);
    }
}

TEST(BmpEncoding, StoresTheBottomRowFirstInBlueGreenRedOrder) {
    Canvas canvas(3, 2);                        // odd width: each row carries 3 bytes of padding
    canvas.setPixel(0, 0, rgb(10, 20, 30));     // top left
    canvas.setPixel(2, 1, rgb(40, 50, 60));     // bottom right
    canvas.setPixel(1, 1, {2.0f, -1.0f, 0.5f}); // out of range: clamped
    const std::vector<std::uint8_t> bytes = encodeBmp(canvas);
    // With 3 bytes of pixels plus 3 of padding per pixel, each row is 12 bytes. Bottom-row-first
    // order puts the bottom row at bytes 54..65 and the top row after it.
    const std::vector<std::uint8_t> bottomRow(bytes.begin() + 54, bytes.begin() + 66);
    const std::vector<std::uint8_t> topRow(bytes.begin() + 66, bytes.end());
    // Pixel 1's {2, -1, 0.5} is stored blue first. Blue 0.5 becomes 128, green -1 clamps to 0 and
    // red 2 clamps to 255. Pixel 2 is rgb(40, 50, 60) reversed to 60, 50, 40.
    EXPECT_EQ(bottomRow, (std::vector<std::uint8_t>{0, 0, 0, 128, 0, 255, 60, 50, 40, 0, 0, 0}));
    EXPECT_EQ(topRow, (std::vector<std::uint8_t>{30, 20, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// The error must name the path and carry the system's "No such file" message. The test checks for
// that English wording.
TEST(BmpEncoding, WritingIntoAMissingFolderFailsWithTheReason) {
    std::string error;
    const std::string path = "/nonexistent-folder-for-test/x.bmp";
    EXPECT_FALSE(writeBmp(path, Canvas(4, 4), error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

// A canvas whose pixels are given row by row as grey values.
Canvas greys(int width, int height, const std::vector<float>& values) {
    Canvas canvas(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float v = values[y * width + x];
            canvas.setPixel(x, y, {v, v, v});
        }
    return canvas;
}

TEST(Resampling, AveragesTheAreaEachTargetPixelCovers) {
    struct ResampleCase {
        const char* what;
        Canvas source;
        int width;
        int height;
        std::vector<float> expected;
    };
    // For "three to two across", target pixel 0 covers source 0..1.5, giving (0 + 0.6 * 0.5) / 1.5
    // = 0.2. Target pixel 1 covers 1.5..3, giving (0.6 * 0.5 + 0.9) / 1.5 = 0.8.
    const std::vector<ResampleCase> cases = {
        {"checker halved",
         greys(4, 4, {0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0}),
         2,
         2,
         {0.5f, 0.5f, 0.5f, 0.5f}},
        {"three to two across", greys(3, 1, {0, 0.6f, 0.9f}), 2, 1, {0.2f, 0.8f}},
        {"stretch keeps values", greys(2, 1, {0.25f, 0.75f}), 4, 1, {0.25f, 0.25f, 0.75f, 0.75f}},
        {"nine by fourteen to one", Canvas(9, 14, {0.4f, 0.4f, 0.4f}), 1, 1, {0.4f}},
    };
    for (const ResampleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Canvas out = resampled(c.source, c.width, c.height);
        ASSERT_EQ(out.width(), c.width);
        ASSERT_EQ(out.height(), c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // Only the red and blue channels are compared. The test takes equal values there
                // to mean the grey was kept.
                EXPECT_NEAR(out.pixel(x, y).r, c.expected[y * c.width + x], 1e-5f) << x << "," << y;
                EXPECT_NEAR(out.pixel(x, y).b, c.expected[y * c.width + x], 1e-5f) << x << "," << y;
            }
    }
}

TEST(Shapes, DistancesAreNegativeInsideAndZeroOnTheOutline) {
    struct DistanceCase {
        const char* what;
        float distance;
        float expected;
    };
    const std::vector<Point> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The circle and ellipse cases take a centre and radii, with the ellipse turn in degrees. The
    // capsule case takes segment ends and a radius, and the box case takes half-sizes and a corner
    // radius. The capsule side gives 3 - 1 = 2. In the rounded box corner, the corner circle is
    // centred at (3, 1), so (4, 2) lies sqrt(2) - 1 outside it.
    const std::vector<DistanceCase> cases = {
        {"circle centre", circleDistance({0, 0}, {0, 0}, 5), -5},
        {"circle outside", circleDistance({8, 0}, {0, 0}, 5), 3},
        {"ellipse end of long axis", ellipseDistance({10, 0}, {0, 0}, 10, 4, 0), 0},
        {"ellipse turned upright", ellipseDistance({0, 10}, {0, 0}, 10, 4, 90), 0},
        {"capsule side", capsuleDistance({5, 3}, {0, 0}, {10, 0}, 1), 2},
        {"capsule end", capsuleDistance({13, 0}, {0, 0}, {10, 0}, 1), 2},
        {"box edge", boxDistance({4, 0}, {0, 0}, 4, 2, 0), 0},
        {"box inside", boxDistance({0, 0}, {0, 0}, 4, 2, 0), -2},
        {"rounded box corner", boxDistance({4, 2}, {0, 0}, 4, 2, 1), std::sqrt(2.0f) - 1},
        {"polygon inside", polygonDistance({5, 4}, square), -4},
        {"polygon outside", polygonDistance({13, 5}, square), 3},
        {"empty polygon is far", polygonDistance({0, 0}, {}) > 1e6f ? 1.0f : 0.0f, 1},
    };
    for (const DistanceCase& c : cases)
        EXPECT_NEAR(c.distance, c.expected, 1e-4f) << c.what;
}

TEST(FaceKinds, NumberTheSuitsInDealingOrder) {
    struct KindCase {
        int face;
        Suit suit;
        int rank;
    };
    // Faces 1..27 are three suits of nine ranks each. Flowers, seasons and winds take four faces
    // apiece, and dragons take 40..42. The rank is the face minus the first face of its suit, plus
    // one.
    const std::vector<KindCase> cases = {
        {1, Suit::Dots, 1},     {9, Suit::Dots, 9},        {10, Suit::Bamboo, 1},
        {18, Suit::Bamboo, 9},  {19, Suit::Characters, 1}, {27, Suit::Characters, 9},
        {28, Suit::Flowers, 1}, {31, Suit::Flowers, 4},    {32, Suit::Seasons, 1},
        {35, Suit::Seasons, 4}, {36, Suit::Winds, 1},      {39, Suit::Winds, 4},
        {40, Suit::Dragons, 1}, {42, Suit::Dragons, 3},
    };
    for (const KindCase& c : cases) {
        const FaceKind kind = faceKind(c.face);
        EXPECT_EQ(kind.suit, c.suit) << "face " << c.face;
        EXPECT_EQ(kind.rank, c.rank) << "face " << c.face;
    }
}

TEST(Fonts, AMissingFamilyIsNamedInsteadOfReplaced) {
    std::string error;
    // A missing family must produce no font and an error that names it, rather than quietly
    // falling back to some other family.
    EXPECT_EQ(Font::find({"No Such Family Veldrin", false}, error), nullptr);
    EXPECT_NE(error.find("\"No Such Family Veldrin\" is not installed"), std::string::npos)
        << error;
}

TEST(Fonts, RenderedTextHasInkWithinTheMask) {
    std::string error;
    // Needs DejaVu Sans installed on the machine that runs the tests.
    const auto font = Font::find({"DejaVu Sans", false}, error);
    ASSERT_NE(font, nullptr) << error;
    // A result of 0 means every character of the sample text can be drawn.
    EXPECT_EQ(font->missingCharacter(U"Keys 123"), 0u);
    const TextMask mask = font->render(U"Hi", 40);
    EXPECT_LT(mask.inkLeft, mask.inkRight);
    EXPECT_LT(mask.inkTop, mask.inkBottom);
    EXPECT_LE(mask.inkBottom, mask.baseline + 1); // no descenders in "Hi"
    EXPECT_GT(mask.advance, 20);
    // The advance recorded by render must agree with measure for the same text and size.
    EXPECT_NEAR(mask.advance, font->measure(U"Hi", 40), 0.01f);
    float ink = 0;
    for (float v : mask.coverage)
        ink += v;
    // The summed coverage must be large enough to show that glyphs were really drawn.
    EXPECT_GT(ink, 100);
}

} // namespace
