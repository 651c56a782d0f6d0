/*
 * Checks that the format and size of a picture can be read from its first bytes and judged against
 * limits before any decoding. Small builders put together PNG and JPEG byte strings that hold a
 * header but no pixel data, so sizes such as 65535 x 65535 cost nothing to test. A table runs them
 * through ImageHeader::read(), and the last two tests go through Image to show that the limits
 * apply there and that ordinary pictures pass.
 */
#include "engine/render/ImageHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderTestKit.h"

namespace e2d::testing {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes the highest byte first, as PNG requires: 13 becomes 0, 0, 0, 13.
void put32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// A PNG's chunk frame (CRCs are not checked by the header reader).
void chunk(Bytes& out, const char* type, uint32_t declaredLength, size_t actualLength) {
    // The declared length is written separately from the real payload, so a chunk can claim more
    // bytes than follow it.
    put32(out, declaredLength);
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), actualLength, 0);
    put32(out, 0);
}

// Signature, then an IHDR of 13 bytes: width, height and five bytes of pixel format. An
// extraChunkLength of 0 means no extra chunk; any other value is only declared, with six bytes
// actually present.
Bytes png(uint32_t width, uint32_t height, bool withEnd = true, uint32_t extraChunkLength = 0) {
    Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    put32(out, 13);
    out.insert(out.end(), {'I', 'H', 'D', 'R'});
    put32(out, width);
    put32(out, height);
    out.insert(out.end(), {8, 6, 0, 0, 0});
    put32(out, 0);
    if (extraChunkLength) chunk(out, "bKGD", extraChunkLength, 6);
    if (withEnd) chunk(out, "IEND", 0, 0);
    return out;
}

// Cutting png() at 20 keeps the 8 byte signature, chunk length, type and width, but loses the
// height.
Bytes cut(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

// SOI, an APP0 segment to step over, then a baseline frame header.
Bytes jpeg(uint16_t width, uint16_t height, uint8_t frameMarker = 0xC0) {
    // Segment lengths count their own two bytes: 4 covers "JF", and 0x0B covers the nine bytes
    // after it. JPEG stores the height before the width.
    return Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J', 'F', 0xFF, 0xFF, frameMarker, 0x00, 0x0B, 8,
                 static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height),
                 static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width), 1, 1, 0x11, 0};
}

TEST(ImageHeader, ReadsTheDeclaredSizeAndJudgesItAgainstTheLimits) {
    using F = ImageHeader::Format;
    struct Case {
        const char* name;
        Bytes bytes;
        F format;
        int width;
        int height;
        bool withinLimits;
    };
    // A file whose structure fails keeps its format but reports 0 x 0, while an oversized one
    // keeps its size, so it can be named in the log. 8192 x 4096 passes the side limit and fails
    // on area alone, and a side beyond int is clamped to the largest int.
    const Case cases[] = {
        {"small png", png(22, 22), F::PNG, 22, 22, true},
        {"png at the side limit", png(8192, 16), F::PNG, 8192, 16, true},
        {"png past the side limit", png(8193, 16), F::PNG, 8193, 16, false},
        {"png past the area limit", png(8192, 4096), F::PNG, 8192, 4096, false},
        {"65535 x 65535 png", png(65535, 65535), F::PNG, 65535, 65535, false},
        {"png side beyond int", png(0xFFFFFFFFu, 1), F::PNG, 0x7FFFFFFF, 1, false},
        {"png without IEND", png(22, 22, false), F::PNG, 0, 0, false},
        {"png chunk longer than the file", png(22, 22, true, 1u << 30), F::PNG, 0, 0, false},
        {"png cut inside IHDR", cut(png(22, 22), 20), F::PNG, 0, 0, false},
        {"baseline jpeg", jpeg(80, 60), F::JPEG, 80, 60, true},
        {"progressive jpeg", jpeg(80, 60, 0xC2), F::JPEG, 80, 60, true},
        {"jpeg past the limit", jpeg(65535, 65535), F::JPEG, 65535, 65535, false},
        {"jpeg with no height", jpeg(80, 0), F::JPEG, 80, 0, false},
        {"jpeg with no frame", Bytes{0xFF, 0xD8, 0xFF, 0xD9}, F::JPEG, 0, 0, false},
        {"bitmap", Bytes{'B', 'M', 0, 0, 0, 0}, F::UNKNOWN, 0, 0, false},
        {"empty", Bytes{}, F::UNKNOWN, 0, 0, false},
    };
    for (const Case& c : cases) {
        const ImageHeader header = ImageHeader::read(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(header.format, c.format) << c.name;
        EXPECT_EQ(header.width, c.width) << c.name;
        EXPECT_EQ(header.height, c.height) << c.name;
        EXPECT_EQ(header.withinLimits(), c.withinLimits) << c.name;
    }
}

TEST(ImageHeader, AnOversizedPictureIsRefusedBeforeDecodingWithALogLine) {
    const Bytes hostile = png(65535, 65535);
    LogCounter log;
    Image image;
    EXPECT_FALSE(image.initWithImageData(hostile.data(), hostile.size()));
    EXPECT_TRUE(image.isEmpty());
    // The exact size in the message shows that the refusal came from the header check.
    EXPECT_EQ(log.count("[image] picture of 65535x65535 pixels is past the limit"), 1u);

    const Bytes notAPicture{'B', 'M', 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(image.initWithImageData(notAPicture.data(), notAPicture.size()));
    EXPECT_EQ(log.count("[image] not a PNG or JPEG picture"), 1u);
}

TEST(ImageHeader, AShippedSizePictureStillDecodes) {
    const Bytes encoded = makePicture(300, 200, [](int x, int y) {
                              return Color4B(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255);
                          }).encodePNG();
    Image image;
    ASSERT_TRUE(image.initWithImageData(encoded.data(), encoded.size()));
    EXPECT_EQ(image.getWidth(), 300);
    EXPECT_EQ(image.getHeight(), 200);
    // Red and green repeat the coordinates, so a shifted or flipped picture would give other
    // values here.
    EXPECT_EQ(image.getPixel(17, 9), Color4B(17, 9, 0, 255));
}

} // namespace
} // namespace e2d::testing
