/*
 * Tests Image as a pixel store and as a reader and writer of PNG. Pictures built in memory are
 * encoded to bytes or saved to a file, loaded again and compared pixel by pixel. The other tests
 * feed it bad bytes, sizes, names and coordinates, and expect a false result or no effect instead
 * of a crash.
 */
#include "engine/render/Image.h"

#include "engine/render/RenderTestKit.h"

namespace e2d::testing {
namespace {

// Column 0 has alpha 0 but a blue of 77, so colour lost under transparent pixels would show up.
// The unequal sides reveal swapped axes.
Image gradient() {
    return makePicture(7, 5, [](int x, int y) {
        return Color4B(static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 50), 77,
                       static_cast<uint8_t>(x * 40));
    });
}

void expectSamePixels(const Image& a, const Image& b) {
    ASSERT_EQ(a.getWidth(), b.getWidth());
    ASSERT_EQ(a.getHeight(), b.getHeight());
    for (int y = 0; y < a.getHeight(); ++y) {
        for (int x = 0; x < a.getWidth(); ++x)
            ASSERT_EQ(a.getPixel(x, y), b.getPixel(x, y)) << x << "," << y;
    }
}

TEST(Image, PngRoundTripKeepsStraightAlphaPixelsExactly) {
    Image source = gradient();
    std::vector<uint8_t> png = source.encodePNG();
    ASSERT_FALSE(png.empty());
    Image decoded;
    ASSERT_TRUE(decoded.initWithImageData(png.data(), png.size()));
    expectSamePixels(source, decoded);
}

TEST(Image, SavesAndLoadsFiles) {
    TestFolder folder;
    Image source = gradient();
    // Nothing here creates the "sub" folder, so saving has to do it.
    ASSERT_TRUE(source.saveToFile(folder / "sub/picture.png"));
    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(folder / "sub/picture.png"));
    expectSamePixels(source, loaded);
}

TEST(Image, BadInputGivesAnEmptyImageAndALogLine) {
    LogCounter log;
    const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    Image image;
    EXPECT_FALSE(image.initWithImageData(garbage, sizeof garbage));
    EXPECT_TRUE(image.isEmpty());
    EXPECT_FALSE(image.initWithImageFile("/nonexistent/picture.png"));
    EXPECT_FALSE(image.initWithRawData(0, 3));
    EXPECT_GE(log.count("[image]"), 3u);
}

TEST(Image, RefusesToSaveAnythingButPngOrAnEmptyImage) {
    TestFolder folder;
    LogCounter log;
    EXPECT_FALSE(gradient().saveToFile(folder / "picture.jpg"));
    EXPECT_FALSE(Image().saveToFile(folder / "empty.png"));
    // A refused save must not leave an empty file behind either.
    EXPECT_TRUE(folder.listNames().empty());
}

TEST(Image, PixelAccessOutsideTheImageIsHarmless) {
    Image image = solidPicture(2, 2, Color4B::WHITE);
    image.setPixel(-1, 0, Color4B::BLACK);
    // The last pixel is (1, 1), so (2, 2) is just outside in both directions.
    image.setPixel(2, 2, Color4B::BLACK);
    EXPECT_EQ(image.getPixel(5, 5), Color4B::TRANSPARENT_BLACK);
    EXPECT_EQ(image.getPixel(1, 1), Color4B::WHITE);
}

} // namespace
} // namespace e2d::testing
