/*
 * Builds tiny PNGs in memory with libpng and checks that PngDecoder turns them into eight-bit RGBA
 * pixels, or fails and leaves nothing behind. A recipe describes the file to write, encode turns
 * it into bytes, and the test decodes those bytes and compares them with pixels worked out by
 * hand. The damage test takes the first case of the same table and spoils its bytes, so that entry
 * has to stay a picture that encodes properly.
 */
#include "engine/render/PngDecoder.h"

#include <png.h>

#include <gtest/gtest.h>

#include <csetjmp>
#include <utility>
#include <vector>

#include "engine/render/Image.h"

namespace e2d::testing {
namespace {

// How one small PNG is written: its colour type and depth, the packed bytes
// of each row as PNG stores them, and the optional palette and transparency.
struct PngRecipe {
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    int width = 2;
    // The number of rows is the picture's height, and each row needs enough bytes for the width at
    // the given depth: three four-bit pixels take two bytes.
    std::vector<std::vector<uint8_t>> rows;
    std::vector<png_color> palette;
    // One alpha per palette entry, in palette order.
    std::vector<uint8_t> paletteAlpha;
    // The colour below is written only when this is set, because black is a valid transparent
    // colour and could not stand for "none".
    bool transparentColor = false;
    png_color_16 transparent{};
    bool interlaced = false;
};

// libpng hands over the file in pieces, so each piece is added at the end of the vector that
// encode registered as the io pointer.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

std::vector<uint8_t> encode(const PngRecipe& recipe) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "the test picture could not be written";
        return {};
    }
    // The writer has to be in place before png_write_info, which already sends out the signature
    // and header.
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(recipe.width),
                 static_cast<png_uint_32>(recipe.rows.size()), recipe.bitDepth, recipe.colorType,
                 recipe.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!recipe.palette.empty())
        png_set_PLTE(png, info, recipe.palette.data(), static_cast<int>(recipe.palette.size()));
    if (!recipe.paletteAlpha.empty())
        png_set_tRNS(png, info, recipe.paletteAlpha.data(), static_cast<int>(recipe.paletteAlpha.size()),
                     nullptr);
    // Without a palette, transparency is a single colour or grey level, so no alpha array is
    // passed.
    if (recipe.transparentColor) png_set_tRNS(png, info, nullptr, 0, &recipe.transparent);
    png_write_info(png, info);
    // png_write_image wants pointers to writable rows while the recipe is const, so the rows are
    // copied. The copies must stay unchanged until writing ends, as the pointers refer to their
    // buffers.
    std::vector<std::vector<uint8_t>> rows = recipe.rows;
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    // For an interlaced picture libpng goes through the Adam7 passes itself, so a recipe lists
    // full rows in either case.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Transparent colour and interlacing keep their defaults here; cases that need them set the fields
// on the returned recipe.
PngRecipe plain(int colorType, int bitDepth, int width, std::vector<std::vector<uint8_t>> rows,
                std::vector<png_color> palette = {}, std::vector<uint8_t> paletteAlpha = {}) {
    PngRecipe recipe;
    recipe.colorType = colorType;
    recipe.bitDepth = bitDepth;
    recipe.width = width;
    recipe.rows = std::move(rows);
    recipe.palette = std::move(palette);
    recipe.paletteAlpha = std::move(paletteAlpha);
    return recipe;
}

png_color_16 rgb16(uint16_t r, uint16_t g, uint16_t b) {
    png_color_16 color{};
    color.red = r;
    color.green = g;
    color.blue = b;
    return color;
}

// libpng reads the gray field for a grey picture and the three colour fields for an RGB one, hence
// two helpers.
png_color_16 grey16(uint16_t grey) {
    png_color_16 color{};
    color.gray = grey;
    return color;
}

struct Case {
    const char* name;
    PngRecipe recipe;
    // Row by row, left to right.
    std::vector<Color4B> expected;
};

std::vector<Case> cases() {
    const std::vector<png_color> palette = {{10, 20, 30}, {200, 100, 0}, {0, 0, 255}};
    // The second pixel equals the transparent colour, so it is expected with alpha 0 but its
    // colour kept, while the first stays opaque.
    PngRecipe transparentRgb = plain(PNG_COLOR_TYPE_RGB, 8, 2, {{1, 2, 3, 9, 9, 9}});
    transparentRgb.transparentColor = true;
    transparentRgb.transparent = rgb16(9, 9, 9);
    PngRecipe transparentGrey = plain(PNG_COLOR_TYPE_GRAY, 8, 2, {{40, 77}});
    transparentGrey.transparentColor = true;
    transparentGrey.transparent = grey16(77);
    PngRecipe paletteAlpha = plain(PNG_COLOR_TYPE_PALETTE, 8, 3, {{0, 1, 2}}, palette, {255, 128, 0});
    // Three by nine pixels make uneven Adam7 passes: the second starts at column 4 and so has no
    // pixels, and row 8 begins a new eight-row block.
    PngRecipe interlaced = plain(PNG_COLOR_TYPE_RGBA, 8, 3, {});
    std::vector<Color4B> interlacedPixels;
    for (int y = 0; y < 9; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < 3; ++x) {
            // No two pixels are equal, so one put in the wrong place shows up. The last one, x 2
            // and y 8, is (160, 200, 7, 173).
            const Color4B c(static_cast<uint8_t>(x * 80), static_cast<uint8_t>(y * 25), 7,
                            static_cast<uint8_t>(255 - y * 10 - x));
            row.insert(row.end(), {c.r, c.g, c.b, c.a});
            interlacedPixels.push_back(c);
        }
        interlaced.rows.push_back(row);
    }
    interlaced.interlaced = true;
    // Samples under eight bits are packed from the high bit down: 0b10100000 gives 1, 0, 1, and a
    // one-bit 1 becomes 255. In the four-bit palette, 0x12 holds entries 1 and 2. Sixteen-bit
    // samples keep their high byte: 0x00FF becomes 0 and 0xFF00 becomes 0xFF, where rounding would
    // give 1 and 0xFE.
    return {
        {"rgba",
         plain(PNG_COLOR_TYPE_RGBA, 8, 2, {{1, 2, 3, 4, 250, 251, 252, 0}}),
         {Color4B(1, 2, 3, 4), Color4B(250, 251, 252, 0)}},
        {"rgb",
         plain(PNG_COLOR_TYPE_RGB, 8, 2, {{1, 2, 3, 4, 5, 6}}),
         {Color4B(1, 2, 3, 255), Color4B(4, 5, 6, 255)}},
        {"grey",
         plain(PNG_COLOR_TYPE_GRAY, 8, 2, {{0, 200}}),
         {Color4B(0, 0, 0, 255), Color4B(200, 200, 200, 255)}},
        {"grey and alpha",
         plain(PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2, {{90, 10, 255, 255}}),
         {Color4B(90, 90, 90, 10), Color4B(255, 255, 255, 255)}},
        {"one-bit grey",
         plain(PNG_COLOR_TYPE_GRAY, 1, 3, {{0b10100000}}),
         {Color4B(255, 255, 255, 255), Color4B(0, 0, 0, 255), Color4B(255, 255, 255, 255)}},
        {"sixteen-bit rgba",
         plain(PNG_COLOR_TYPE_RGBA, 16, 1, {{0x12, 0x34, 0xAB, 0xCD, 0x00, 0xFF, 0xFF, 0x00}}),
         {Color4B(0x12, 0xAB, 0x00, 0xFF)}},
        {"palette",
         plain(PNG_COLOR_TYPE_PALETTE, 8, 3, {{2, 0, 1}}, palette),
         {Color4B(0, 0, 255, 255), Color4B(10, 20, 30, 255), Color4B(200, 100, 0, 255)}},
        {"four-bit palette",
         plain(PNG_COLOR_TYPE_PALETTE, 4, 3, {{0x12, 0x00}}, palette),
         {Color4B(200, 100, 0, 255), Color4B(0, 0, 255, 255), Color4B(10, 20, 30, 255)}},
        {"palette with alpha",
         paletteAlpha,
         {Color4B(10, 20, 30, 255), Color4B(200, 100, 0, 128), Color4B(0, 0, 255, 0)}},
        {"rgb with a transparent colour", transparentRgb, {Color4B(1, 2, 3, 255), Color4B(9, 9, 9, 0)}},
        {"grey with a transparent level",
         transparentGrey,
         {Color4B(40, 40, 40, 255), Color4B(77, 77, 77, 0)}},
        {"interlaced", interlaced, interlacedPixels},
    };
}

TEST(PngDecoder, EveryColourTypeComesOutAsStraightRgba) {
    for (const Case& c : cases()) {
        const std::vector<uint8_t> png = encode(c.recipe);
        Image image;
        std::string error;
        // A failed decode or a wrong size ends the whole test, so the pixel loop runs only on a
        // picture of the expected size.
        ASSERT_TRUE(PngDecoder::decode(png.data(), png.size(), image, error)) << c.name << ": " << error;
        ASSERT_EQ(image.getWidth(), c.recipe.width) << c.name;
        ASSERT_EQ(image.getHeight(), static_cast<int>(c.recipe.rows.size())) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            // The flat index is split by the width: in the three-wide picture, index 4 is x 1, y
            // 1.
            const int x = static_cast<int>(i) % c.recipe.width;
            const int y = static_cast<int>(i) / c.recipe.width;
            const Color4B got = image.getPixel(x, y);
            EXPECT_EQ(got, c.expected[i]) << c.name << " at " << x << "," << y << ": got " << int(got.r)
                                          << "," << int(got.g) << "," << int(got.b) << "," << int(got.a);
        }
    }
}

TEST(PngDecoder, DamagedOrShortBytesFailWithAReasonAndAnEmptyImage) {
    const std::vector<uint8_t> good = encode(cases()[0].recipe);
    std::vector<uint8_t> flipped = good;
    // One bit changes past the eight signature bytes, so the file keeps its length and still
    // begins like a PNG.
    flipped[good.size() / 2] ^= 0x40;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } damaged[] = {
        {"cut in the middle", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"cut after the signature", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"a byte flipped", flipped},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
    };
    for (const auto& d : damaged) {
        Image image;
        // The image starts out with pixels, so finding it empty afterwards shows that the failed
        // decode cleared it.
        ASSERT_TRUE(image.initWithRawData(4, 4)) << d.name;
        std::string error;
        EXPECT_FALSE(PngDecoder::decode(d.bytes.data(), d.bytes.size(), image, error)) << d.name;
        EXPECT_TRUE(image.isEmpty()) << d.name;
        EXPECT_FALSE(error.empty()) << d.name;
    }
}

} // namespace
} // namespace e2d::testing
