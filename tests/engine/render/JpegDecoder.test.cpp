/*
 * Tests decoding JPEG bytes into an RGBA Image. The encode() helper uses libjpeg itself to
 * compress pictures computed from a formula, so the expected pixels are known without any files.
 * The tests cover colour and grey input, input that must fail with a reason, and a picture whose
 * data ends early. Comparisons allow a small difference, because JPEG is lossy even at the highest
 * quality.
 */
#include "engine/render/JpegDecoder.h"

#include <cstdio>

#include <jpeglib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/Image.h"

namespace e2d::testing {
namespace {

// A picture of `components` channels per pixel (1 grey, 3 RGB, 4 CMYK) given
// by `sample`, compressed at the highest quality.
template <typename Sample>
std::vector<uint8_t> encode(int width, int height, int components, J_COLOR_SPACE space, Sample sample) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    // With the standard handler a libjpeg error ends the whole process, so a wrong setup here
    // stops the test program instead of failing one test.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer, libjpeg allocates the output with malloc and enlarges it as
    // needed; the caller has to free it.
    jpeg_mem_dest(&jpeg, &buffer, &size);
    jpeg.image_width = static_cast<JDIMENSION>(width);
    jpeg.image_height = static_cast<JDIMENSION>(height);
    jpeg.input_components = components;
    jpeg.in_color_space = space;
    // The defaults depend on in_color_space, so it must be set first, and the quality goes after
    // them because they would overwrite it.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, 100, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * components);
    // jpeg_write_scanlines() advances next_scanline, which serves as both the loop counter and the
    // y given to `sample`.
    while (jpeg.next_scanline < jpeg.image_height) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                row[static_cast<size_t>(x) * components + c] =
                    sample(x, static_cast<int>(jpeg.next_scanline), c);
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&jpeg, &pointer, 1);
    }
    jpeg_finish_compress(&jpeg);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&jpeg);
    // Destroying the compressor does not release the output buffer. The bytes were copied out
    // before this.
    std::free(buffer);
    return bytes;
}

// Changes slowly from pixel to pixel, so compression alters it little. At 24 x 16 with three
// channels the largest value is 40 + 92 + 30 + 60 = 222, which fits a byte; larger pictures can
// wrap around.
uint8_t smooth(int x, int y, int channel) {
    return static_cast<uint8_t>(40 + x * 4 + y * 2 + channel * 30);
}

TEST(JpegDecoder, ColourAndGreyPicturesComeOutAsOpaqueRgba) {
    const struct {
        const char* name;
        int components;
        J_COLOR_SPACE space;
    } cases[] = {{"colour", 3, JCS_RGB}, {"grey", 1, JCS_GRAYSCALE}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> jpeg = encode(24, 16, c.components, c.space, smooth);
        Image image;
        std::string error;
        ASSERT_TRUE(JpegDecoder::decode(jpeg.data(), jpeg.size(), image, error)) << c.name << ": " << error;
        ASSERT_EQ(image.getWidth(), 24) << c.name;
        ASSERT_EQ(image.getHeight(), 16) << c.name;
        for (int y = 0; y < 16; y += 5) {
            for (int x = 0; x < 24; x += 7) {
                const Color4B got = image.getPixel(x, y);
                const int channels[3] = {got.r, got.g, got.b};
                for (int k = 0; k < 3; ++k) {
                    // A grey picture has one channel, whose value must appear in red, green and
                    // blue alike.
                    const int expected = smooth(x, y, c.components == 1 ? 0 : k);
                    EXPECT_NEAR(channels[k], expected, 4)
                        << c.name << " at " << x << "," << y << " channel " << k;
                }
                EXPECT_EQ(got.a, 255) << c.name;
            }
        }
    }
}

TEST(JpegDecoder, WhatCannotBeDecodedFailsWithAReasonAndAnEmptyImage) {
    // The 40 byte cut in the table needs a real JPEG to start from.
    const std::vector<uint8_t> colour = encode(16, 8, 3, JCS_RGB, smooth);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"four-channel (CMYK)", encode(8, 8, 4, JCS_CMYK, smooth)},
        {"cut inside the header", std::vector<uint8_t>(colour.begin(), colour.begin() + 40)},
        {"not a JPEG", {0x89, 'P', 'N', 'G', 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Image image;
        // The image starts with pixels in it, so the check below proves that a failed decode
        // clears the old content.
        ASSERT_TRUE(image.initWithRawData(2, 2)) << c.name;
        std::string error;
        EXPECT_FALSE(JpegDecoder::decode(c.bytes.data(), c.bytes.size(), image, error)) << c.name;
        EXPECT_TRUE(image.isEmpty()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

// libjpeg fills what is missing instead of failing; the picture keeps its size.
TEST(JpegDecoder, APictureCutShortInItsScanStillDecodesWhole) {
    const std::vector<uint8_t> colour = encode(32, 32, 3, JCS_RGB, smooth);
    // Drops the last quarter of the bytes. The headers at the front stay whole, so the size is
    // still known.
    const std::vector<uint8_t> cut(colour.begin(), colour.begin() + colour.size() * 3 / 4);
    Image image;
    std::string error;
    ASSERT_TRUE(JpegDecoder::decode(cut.data(), cut.size(), image, error)) << error;
    EXPECT_EQ(image.getWidth(), 32);
    EXPECT_EQ(image.getHeight(), 32);
}

} // namespace
} // namespace e2d::testing
