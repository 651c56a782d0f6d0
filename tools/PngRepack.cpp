// PngRepack: libpng's reader into memory rows, then its writer with one filter.
#include "tools/PngRepack.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace kt_game_skyrift::tools {

namespace {

// Decodes a PNG into one block of memory, encodes it again into a sibling file and renames that
// over the original. repackFile drives both halves: readRows fills the picture and the row
// pointers, and writeRows encodes from them. Both objects belong to repackFile, so libpng's
// longjmp skips no destructor of theirs. The row pointers aim into the pixel vector, which must
// not be resized between the two calls.
struct Picture {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    std::vector<png_byte> pixels;
    size_t rowBytes = 0;
};

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// libpng reports errors by longjmp; each reader and writer keeps its setjmp in
// a function of its own with nothing to destroy across it.
enum class Read { ROWS, UNSUPPORTED, BROKEN };

Read readRows(FILE* file, Picture& picture, std::vector<png_bytep>& rows, std::string& error) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One test covers both failures, since info is also null when png is; the destroy call accepts
    // a null png.
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "libpng cannot start";
        return Read::BROKEN;
    }
    // An error in any libpng call below lands here a second time with a non-zero value, so this
    // must come before the first of them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "not a readable PNG";
        return Read::BROKEN;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &picture.width, &picture.height, &picture.bitDepth, &picture.colourType, &interlace,
                 nullptr, nullptr);
    // png_get_valid returns the bits of the chunks present, so either one makes the test true.
    // Leaving here comes before any pixel memory is reserved.
    if (interlace != PNG_INTERLACE_NONE || png_get_valid(png, info, PNG_INFO_PLTE | PNG_INFO_tRNS)) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "interlaced, palette or transparency-chunk pictures are left as they are";
        return Read::UNSUPPORTED;
    }
    picture.rowBytes = png_get_rowbytes(png, info);
    // Size the block before taking row addresses, as a resize may move it. An 8-bit RGBA picture
    // 100 wide has 400 bytes a row, so row 3 starts at byte 1200.
    picture.pixels.resize(picture.rowBytes * picture.height);
    rows.resize(picture.height);
    for (png_uint_32 y = 0; y < picture.height; ++y)
        rows[y] = picture.pixels.data() + y * picture.rowBytes;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return Read::ROWS;
}

bool writeRows(FILE* file, const Picture& picture, const std::vector<png_bytep>& rows, std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "libpng cannot start";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "the repacked picture cannot be written";
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

PngRepack::Result PngRepack::repackFile(const std::string& path) {
    Result result;
    std::error_code ignored;
    // The error_code overload does not throw; a missing file is reported by the fopen below
    // instead.
    result.bytesBefore = static_cast<long>(std::filesystem::file_size(path, ignored));
    Picture picture;
    std::vector<png_bytep> rows;
    {
        File in(std::fopen(path.c_str(), "rb"));
        if (!in) {
            result.error = "cannot open";
            return result;
        }
        const Read read = readRows(in.get(), picture, rows, result.error);
        if (read == Read::UNSUPPORTED) {
            // A skip counts as success with equal sizes, though error still carries the reason;
            // the next test then returns.
            result.ok = result.skipped = true;
            result.bytesAfter = result.bytesBefore;
        }
        if (read != Read::ROWS) return result;
    }
    // Staying in the same folder normally keeps both names on one file system, which rename needs.
    const std::string temporary = path + ".repack";
    {
        File out(std::fopen(temporary.c_str(), "wb"));
        if (!out) {
            result.error = "cannot create " + temporary;
            return result;
        }
        // The flush forces buffered bytes out, so a full disk is noticed here, while the original
        // is still in place.
        if (!writeRows(out.get(), picture, rows, result.error) || std::fflush(out.get()) != 0) {
            // Closed before removal, because some platforms refuse to delete an open file. The
            // error is still empty only when the flush was what failed.
            out.reset();
            std::filesystem::remove(temporary, ignored);
            if (result.error.empty()) result.error = "cannot write " + temporary;
            return result;
        }
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        std::filesystem::remove(temporary, ignored);
        result.error = "cannot replace the file: " + renamed.message();
        return result;
    }
    result.bytesAfter = static_cast<long>(std::filesystem::file_size(path, ignored));
    result.ok = true;
    return result;
}

} // namespace kt_game_skyrift::tools
