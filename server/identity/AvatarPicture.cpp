// The stand-in's profile pictures: a 128 x 128 PNG per player, a mirrored 5 x 5 pattern in a
// colour, both drawn from the SHA-256 of platform and name, so a player always gets the same
// picture and two ...
#include "server/identity/AvatarPicture.h"

#include <png.h>

#include <vector>

#include "server/base/Log.h"
#include "server/crypto/Digest.h"

namespace skyrift::server {

namespace {

// Hashes platform and player, paints the pattern into an RGB pixel array and has libpng encode
// that into a string. The first three hash bytes choose the ink, and the low bits of the next
// fifteen decide the cells of the left three columns. Nothing is kept between calls, and an empty
// result means that encoding failed.
constexpr int GRID = 5;
constexpr int MARGIN = 14;
// (128 - 28) / 5 = 20, so five cells and two margins fill the width exactly.
constexpr int CELL = (AvatarPicture::SIZE - 2 * MARGIN) / GRID;

int hexByte(const std::string& hex, size_t index) {
    return std::stoi(hex.substr(index * 2, 2), nullptr, 16);
}

std::vector<unsigned char> drawPixels(const std::string& seed) {
    const std::string hash = Digest::sha256Hex(seed);
    // Each channel falls in 60 to 219, darker than the paper: a byte of 255 gives 60 + 95 = 155.
    const unsigned char ink[3] = {static_cast<unsigned char>(60 + hexByte(hash, 0) % 160),
                                  static_cast<unsigned char>(60 + hexByte(hash, 1) % 160),
                                  static_cast<unsigned char>(60 + hexByte(hash, 2) % 160)};
    const unsigned char paper[3] = {236, 240, 246};
    std::vector<unsigned char> pixels(AvatarPicture::SIZE * AvatarPicture::SIZE * 3);
    for (int y = 0; y < AvatarPicture::SIZE; ++y) {
        for (int x = 0; x < AvatarPicture::SIZE; ++x) {
            int gx = (x - MARGIN) / CELL, gy = (y - MARGIN) / CELL;
            // Division rounds toward zero, so x = 5 also gives gx 0 and needs the margin test. x =
            // 120 gives gx 5 and column -1, which the check keeps away from hexByte.
            bool inside = x >= MARGIN && y >= MARGIN && gx < GRID && gy < GRID;
            // Columns 3 and 4 mirror 1 and 0, as faces do.
            int column = gx < 3 ? gx : GRID - 1 - gx;
            bool filled = inside && (hexByte(hash, static_cast<size_t>(3 + gy * 3 + column)) & 1);
            const unsigned char* colour = filled ? ink : paper;
            for (int c = 0; c < 3; ++c)
                pixels[static_cast<size_t>((y * AvatarPicture::SIZE + x) * 3 + c)] = colour[c];
        }
    }
    return pixels;
}

// libpng delivers the encoded stream in pieces; the io pointer is the string given to
// png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

} // namespace

std::string AvatarPicture::png(const std::string& platform, const std::string& player) {
    std::vector<unsigned char> pixels = drawPixels(platform + "/" + player);
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports a later error by jumping back to this setjmp, which then returns non-zero, so
    // one branch cleans up after failed creation and failed writing alike.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        logLine("identity", "the avatar picture could not be encoded");
        png_destroy_write_struct(&png, &info);
        return "";
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, SIZE, SIZE, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < SIZE; ++y)
        png_write_row(png, &pixels[static_cast<size_t>(y * SIZE * 3)]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace skyrift::server
