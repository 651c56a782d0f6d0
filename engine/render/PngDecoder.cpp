// PngDecoder: libpng's transforms to 8-bit RGBA, rows read into place.
#include "engine/render/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/render/Image.h"

namespace e2d {
namespace {

// What libpng's callbacks reach: the bytes being read and the error text.
// libpng reports errors by longjmp out of its own frames, so nothing in them
// may own memory; the reader lives in decode()'s frame, which survives.
struct Reader {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t at = 0;
    char error[160] = {};
};

void readBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->at) png_error(png, "the picture data ends early");
    std::memcpy(out, reader->bytes + reader->at, length);
    reader->at += length;
}

void onError(png_structp png, png_const_charp message) {
    auto* reader = static_cast<Reader*>(png_get_error_ptr(png));
    std::snprintf(reader->error, sizeof reader->error, "%s", message ? message : "libpng error");
    png_longjmp(png, 1);
}

// Warnings (an unknown ancillary chunk, a bad sRGB profile) do not stop a picture.
void onWarning(png_structp, png_const_charp) {}

// Returns the number of interlace passes to read.
int requestRgba(png_structp png, png_infop info) {
    png_read_info(png, info);
    const int colorType = png_get_color_type(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return passes;
}

void readRows(png_structp png, png_infop info, Image& out) {
    const int passes = requestRgba(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
        png_error(png, "the rows do not come out as 8-bit RGBA");
    if (!out.initForOverwrite(static_cast<int>(width), static_cast<int>(height)))
        png_error(png, "no room for the pixels");
    // Each interlace pass fills in more of every row, reading what is there.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 row = 0; row < height; ++row)
            png_read_row(png, out.getData() + static_cast<size_t>(row) * width * 4, nullptr);
    png_read_end(png, nullptr);
}

} // namespace

bool PngDecoder::decode(const uint8_t* bytes, size_t size, Image& out, std::string& error) {
    Reader reader;
    reader.bytes = bytes;
    reader.size = bytes ? size : 0;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "libpng does not start";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        out = Image();
        error = reader.error;
        return false;
    }
    png_set_read_fn(png, &reader, readBytes);
    readRows(png, info, out);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace e2d
