// PngRepack: the content build's repacked pictures keep every pixel byte and
// carry only "up" rows; files it cannot or will not rewrite stay as they were.
#include "tools/PngRepack.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using kt_game_skyrift::tools::PngRepack;

namespace {

// Picture as compared by the tests: one byte vector per row, holding pixel data only, without the
// filter byte that precedes each row in the PNG stream. The field order matters because
// makePicture fills the struct positionally.
struct Rows {
    int width = 0, height = 0, colourType = 0, bitDepth = 0;
    std::vector<std::vector<png_byte>> rows;
};

// Samples per pixel. Grey and palette pictures both fall to the default, since each stores a
// single value per pixel.
int channels(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    default: return 1;
    }
}

// A noisy gradient, so that libpng's adaptive writer mixes its filters.
Rows makePicture(int width, int height, int colourType, int bitDepth) {
    Rows picture{width, height, colourType, bitDepth, {}};
    // At 37 pixels wide this gives 111 bytes for RGB, 148 for RGBA and 74 for 16-bit grey.
    const size_t rowBytes = static_cast<size_t>(width) * channels(colourType) * bitDepth / 8;
    // A fixed seed makes the bytes, and so the filters libpng picks for them, repeat from run to
    // run.
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        std::vector<png_byte> row(rowBytes);
        for (size_t i = 0; i < rowBytes; ++i) {
            seed = seed * 1103515245u + 12345u;
            // The slope wraps at 256 and the noise adds 0 to 15: at i = 100, y = 10 the slope is
            // 350, stored as 94 plus the noise.
            row[i] = static_cast<png_byte>((i * 3 + y * 5) + ((seed >> 16) & 15));
        }
        picture.rows.push_back(row);
    }
    return picture;
}

// ASSERT_NE returns from this helper alone, so a caller carries on after a failed open and meets
// the missing file in its own checks.
void writePng(const std::string& path, const Rows& picture, bool withPalette = false) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    if (withPalette) {
        // Entry 10 becomes (10, 0, 245). All 256 entries are filled because makePicture can
        // produce any byte value, and each one must be a valid index.
        for (int i = 0; i < 256; ++i)
            palette[i] = png_color{static_cast<png_byte>(i), 0, static_cast<png_byte>(255 - i)};
        png_set_PLTE(png, info, palette, 256);
    }
    // Allowing every filter lets libpng choose one per row; this has to be set before the first
    // row is written.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    // Writes the header and the palette, so both must already be set in info.
    png_write_info(png, info);
    for (const auto& row : picture.rows)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// Asks libpng for no transformations, so the rows come back as stored, 16-bit samples included,
// and can be compared byte for byte. A file that cannot be opened gives an empty Rows of size
// zero.
Rows readPng(const std::string& path) {
    Rows picture;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return picture;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_read_info(png, info);
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    picture.colourType = png_get_color_type(png, info);
    picture.bitDepth = png_get_bit_depth(png, info);
    for (int y = 0; y < picture.height; ++y) {
        std::vector<png_byte> row(png_get_rowbytes(png, info));
        png_read_row(png, row.data(), nullptr);
        picture.rows.push_back(row);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return picture;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The filter byte that starts each row of the inflated image data.
std::vector<int> rowFilters(const std::string& path, size_t rowBytes, int height) {
    // Walks the chunks by hand because libpng undoes the filters while reading and does not hand
    // out the filter bytes.
    const std::string bytes = fileBytes(path);
    std::string deflated;
    // Starts after the 8-byte signature. Each chunk costs 12 bytes besides its data: length, type
    // and checksum. A 13-byte IHDR at 8 therefore puts the next chunk at 33.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const size_t length = (size_t(p[0]) << 24) | (size_t(p[1]) << 16) | (size_t(p[2]) << 8) | p[3];
        // The image is one zlib stream that may be split over several IDAT chunks, so the pieces
        // are joined before inflating.
        if (bytes.compare(at + 4, 4, "IDAT") == 0) deflated += bytes.substr(at + 8, length);
        at += 12 + length;
    }
    // One filter byte plus the pixel bytes per row: 112 * 23 = 2576 for the RGB case. This layout
    // holds for pictures that are not interlaced.
    std::vector<unsigned char> raw((rowBytes + 1) * height);
    // Passed in as the buffer's capacity; uncompress overwrites it with the size it produced.
    uLongf rawSize = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(deflated.data()), deflated.size()),
              Z_OK);
    std::vector<int> filters;
    for (int y = 0; y < height; ++y)
        filters.push_back(raw[y * (rowBytes + 1)]);
    return filters;
}

// Gives each test its own folder, named after the running test, and deletes it with everything
// inside afterwards.
class PngRepackTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("png_repack_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string pathOf(const char* name) const { return (folder / name).string(); }
    std::filesystem::path folder;
};

struct PictureCase {
    const char* name;
    int colourType;
    int bitDepth;
};

TEST_F(PngRepackTest, KeepsEveryPixelByteAndWritesOnlyUpRows) {
    const PictureCase cases[] = {
        {"rgb", PNG_COLOR_TYPE_RGB, 8},
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"grey", PNG_COLOR_TYPE_GRAY, 8},
        {"grey16", PNG_COLOR_TYPE_GRAY, 16},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = pathOf(c.name);
        const Rows original = makePicture(37, 23, c.colourType, c.bitDepth);
        writePng(path, original);
        const size_t rowBytes = original.rows[0].size();
        const std::vector<int> before = rowFilters(path, rowBytes, original.height);
        // If every row already used "up", the same count after repacking would prove nothing.
        ASSERT_NE(std::count(before.begin(), before.end(), PNG_FILTER_VALUE_UP), original.height)
            << "the fixture should mix filters";

        const PngRepack::Result result = PngRepack::repackFile(path);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_FALSE(result.skipped);
        // The reported size must be that of the file now at the path.
        EXPECT_EQ(result.bytesAfter, static_cast<long>(std::filesystem::file_size(path)));

        const Rows repacked = readPng(path);
        EXPECT_EQ(repacked.colourType, c.colourType);
        EXPECT_EQ(repacked.bitDepth, c.bitDepth);
        EXPECT_EQ(repacked.rows, original.rows);
        // The old rowBytes still fits because colour type and bit depth were just checked to be
        // unchanged.
        const std::vector<int> after = rowFilters(path, rowBytes, original.height);
        EXPECT_EQ(std::count(after.begin(), after.end(), PNG_FILTER_VALUE_UP), original.height);
        EXPECT_FALSE(std::filesystem::exists(path + ".repack"));
    }
}

TEST_F(PngRepackTest, LeavesFilesItDoesNotRewriteAsTheyWere) {
    const std::string broken = pathOf("broken.png");
    {
        // The inner block closes the stream, so the bytes are on disk before the file is read
        // back.
        std::ofstream out(broken, std::ios::binary);
        // The signature is valid but no chunk follows, so the failure has to come from reading the
        // contents.
        out << "\x89PNG\r\n\x1a\n not really a picture";
    }
    const std::string palette = pathOf("palette.png");
    writePng(palette, makePicture(16, 4, PNG_COLOR_TYPE_PALETTE, 8), true);
    const std::string missing = pathOf("missing.png");

    const std::string brokenBytes = fileBytes(broken);
    const PngRepack::Result brokenResult = PngRepack::repackFile(broken);
    EXPECT_FALSE(brokenResult.ok);
    EXPECT_FALSE(brokenResult.error.empty());
    EXPECT_EQ(fileBytes(broken), brokenBytes);

    const std::string paletteBytes = fileBytes(palette);
    const PngRepack::Result paletteResult = PngRepack::repackFile(palette);
    // A palette picture counts as success with skipped set, which tells it apart from the broken
    // file's failure.
    EXPECT_TRUE(paletteResult.ok);
    EXPECT_TRUE(paletteResult.skipped);
    EXPECT_EQ(fileBytes(palette), paletteBytes);

    EXPECT_FALSE(PngRepack::repackFile(missing).ok);
    EXPECT_FALSE(std::filesystem::exists(missing));
    // extension() is the last suffix, so a leftover such as broken.png.repack would be caught
    // here.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".repack") << entry.path();
}

} // namespace
