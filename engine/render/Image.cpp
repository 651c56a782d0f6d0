// Image: decoding through libpng and libjpeg, PNG encoding through libpng.
#include "engine/render/Image.h"

#include <png.h>

#include <cctype>
#include <climits>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/JpegDecoder.h"
#include "engine/render/PngDecoder.h"

namespace e2d {
namespace {

// Carries pictures from encoded bytes to tightly packed RGBA rows, and from those rows to PNG.
// Loading goes in stages: the bytes are read, the declared format and size are judged, then the
// matching decoder sizes the image through initForOverwrite and writes into pixels_ directly. The
// judging must come first, because the decoding stage trusts the header it is handed and only
// compares sizes afterwards. A failed load leaves the image empty, which isEmpty() tells from its
// zero width and height. Saving encodes the whole PNG in memory before the disk is touched.
constexpr const char* TAG = "image";

// Ignores case, so "shot.PNG" passes. Characters go through unsigned char because std::tolower is
// undefined for negative values.
bool endsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

// libpng's write callback: the io pointer is the `out` vector encodePNG registered, which grows
// with each piece.
void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Refuses, with the reason, what is not to be decoded: formats other than PNG
// and JPEG, headers without a size, and sizes past the limits, which would
// otherwise ask for gigabytes before failing.
bool acceptable(const ImageHeader& header, size_t size) {
    if (header.format == ImageHeader::Format::UNKNOWN) {
        logTagged(TAG, "not a PNG or JPEG picture; not decoded");
        return false;
    }
    // Tested before the limits because withinLimits() is also false for a missing size, which
    // would then be reported as too large.
    if (!header.hasSize()) {
        logTagged(TAG, "picture header is cut short or declares no size; not decoded");
        return false;
    }
    // Both side and area count: 8192x2048 is exactly MAX_PIXELS and passes, while 8192x2049 fails
    // although neither side is too long.
    if (!header.withinLimits()) {
        logTagged(TAG, "picture of %dx%d pixels is past the limit (%d per side, %lld in all); not decoded",
                  header.width, header.height, ImageHeader::MAX_SIDE,
                  static_cast<long long>(ImageHeader::MAX_PIXELS));
        return false;
    }
    // JpegDecoder casts the size to unsigned long, 32 bits wide on some platforms; INT_MAX fits
    // there without being cut.
    if (size > static_cast<size_t>(INT_MAX)) {
        logTagged(TAG, "picture data of %zu bytes is too large to decode", size);
        return false;
    }
    return true;
}

} // namespace

bool Image::initWithImageFile(const std::string& fullPath) {
    std::string bytes;
    // This path ends before initWithImageData could empty the image, so it drops the old picture
    // itself.
    if (!FileUtils::readContentAt(fullPath, bytes)) {
        logTagged(TAG, "cannot read \"%s\"", fullPath.c_str());
        *this = Image();
        return false;
    }
    if (!initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
        logTagged(TAG, "\"%s\" was not loaded as a picture", fullPath.c_str());
        return false;
    }
    return true;
}

// Null or empty input leaves `header` as it was; otherwise it is overwritten even when the answer
// is false.
bool Image::readDecodableHeader(const uint8_t* bytes, size_t size, ImageHeader& header) {
    if (!bytes || size == 0) {
        logTagged(TAG, "no picture data");
        return false;
    }
    header = ImageHeader::read(bytes, size);
    return acceptable(header, size);
}

bool Image::initWithImageData(const uint8_t* bytes, size_t size) {
    *this = Image();
    ImageHeader header;
    if (!readDecodableHeader(bytes, size, header)) return false;
    std::string error;
    // The header check logs its own refusals, but this step only returns text, so its reason is
    // logged here.
    if (!initWithCheckedData(bytes, size, header, error)) {
        logTagged(TAG, "%s", error.c_str());
        return false;
    }
    return true;
}

// `header` must be the accepted one for these same bytes: any format other than PNG, UNKNOWN
// included, goes to the JPEG decoder.
bool Image::initWithCheckedData(const uint8_t* bytes, size_t size, const ImageHeader& header,
                                std::string& error) {
    *this = Image();
    std::string reason;
    // The decoder of the format whose header was checked, so no other reader
    // can take the bytes for a picture of a size nobody looked at.
    const bool decoded = header.format == ImageHeader::Format::PNG
                             ? PngDecoder::decode(bytes, size, *this, reason)
                             : JpegDecoder::decode(bytes, size, *this, reason);
    if (!decoded) {
        error = "decoding failed: " + reason;
        return false;
    }
    // The limits were applied to our own reading of the header, while the decoder took its size
    // from the library's. A difference means the checked size was not the one decoded.
    if (width_ != header.width || height_ != header.height) {
        // Built before the reset below, which would turn both decoded numbers into 0.
        error = "picture decoded to " + std::to_string(width_) + "x" + std::to_string(height_) +
                " pixels where its header declares " + std::to_string(header.width) + "x" +
                std::to_string(header.height);
        *this = Image();
        return false;
    }
    return true;
}

// Sets the dimensions only; the caller must size pixels_ to match straight after, since getPixel
// and setPixel check bounds against width_ and height_ alone.
bool Image::setSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        logTagged(TAG, "bad picture size %dx%d", width, height);
        *this = Image();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool Image::initWithRawData(int width, int height, const uint8_t* pixels) {
    if (!setSize(width, height)) return false;
    // Widened before multiplying: 30000x30000 pixels take 3,600,000,000 bytes, more than a 32-bit
    // int holds.
    size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (pixels) {
        pixels_.assign(pixels, pixels + bytes);
    } else {
        // The explicit 0 makes the image transparent; initForOverwrite's plain resize promises no
        // such fill.
        pixels_.assign(bytes, 0);
    }
    return true;
}

bool Image::initForOverwrite(int width, int height) {
    if (!setSize(width, height)) return false;
    // Emptied first so that a resize needing a larger block has no old pixels to copy across.
    pixels_.clear();
    pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    // An empty image also ends here, as every x is at or past a width of 0.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B::TRANSPARENT_BLACK;
    // In an image 10 wide, pixel (3, 2) is number 23 and starts at byte 92.
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Image::setPixel(int x, int y, const Color4B& color) {
    // Writes outside the image are dropped; those inside replace all four channels without
    // blending.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

std::vector<uint8_t> Image::encodePNG() const {
    std::vector<uint8_t> out;
    if (isEmpty()) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One test covers both failures, since `info` stays null when `png` could not be created.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    // libpng reports errors by longjmp; nothing with a destructor lives in
    // this frame between here and the end apart from `out`, which is cleared.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        // Bytes written before the error would otherwise pass for a finished PNG, as saveToFile
        // only looks for an empty result.
        out.clear();
        return out;
    }
    png_set_write_fn(png, &out, appendPngBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Without interlacing a single pass from the top row down is enough; rows have no padding, so
    // each starts width_ * 4 bytes after the last.
    for (int row = 0; row < height_; ++row) {
        png_write_row(png, const_cast<png_bytep>(pixels_.data() + static_cast<size_t>(row) * width_ * 4));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool Image::saveToFile(const std::string& fullPath) const {
    if (!endsWithPng(fullPath)) {
        logTagged(TAG, "only PNG can be saved, not \"%s\"", fullPath.c_str());
        return false;
    }
    std::vector<uint8_t> encoded = encodePNG();
    // Covers an image with no pixels as well as an error inside libpng.
    if (encoded.empty()) {
        logTagged(TAG, "encoding \"%s\" failed", fullPath.c_str());
        return false;
    }
    size_t slash = fullPath.find_last_of('/');
    // "shots/a/b.png" asks for "shots/a"; a bare "b.png" or a file directly under "/" has no
    // directory to make.
    if (slash != std::string::npos && slash > 0) FileUtils::createDirectories(fullPath.substr(0, slash));
    if (!FileUtils::getInstance().writeDataToFile(encoded, fullPath)) {
        logTagged(TAG, "cannot write \"%s\"", fullPath.c_str());
        return false;
    }
    return true;
}

} // namespace e2d
