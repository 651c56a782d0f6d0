// Image: RGBA pixels in memory (8 bits per channel, straight alpha, rows from
// the top), decoded from PNG/JPEG files or bytes (PngDecoder, JpegDecoder)
// and saved as PNG with libpng through FileUtils' crash-safe write.
//
// A failed decode leaves the image empty and says why in a tagged log line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/DefaultInitAllocator.h"

namespace e2d {

struct ImageHeader;

class Image {
public:
    Image() = default;

    // Full path, no search.
    [[nodiscard]] bool initWithImageFile(const std::string& fullPath);
    // Encoded PNG or JPEG bytes; a header declaring a size past ImageHeader's
    // limits is refused before anything is decoded.
    [[nodiscard]] bool initWithImageData(const uint8_t* bytes, size_t size);
    // The header of encoded bytes that initWithImageData would go on to
    // decode; false, with the reason logged, for bytes it refuses unread.
    [[nodiscard]] static bool readDecodableHeader(const uint8_t* bytes, size_t size, ImageHeader& header);
    // Decodes bytes whose header readDecodableHeader accepted, logging
    // nothing: false with the reason in `error`. Safe on any thread.
    [[nodiscard]] bool initWithCheckedData(const uint8_t* bytes, size_t size, const ImageHeader& header,
                                           std::string& error);
    // Raw RGBA rows from the top; `pixels` holds width * height * 4 bytes,
    // or nullptr for a transparent image.
    [[nodiscard]] bool initWithRawData(int width, int height, const uint8_t* pixels = nullptr);
    // Room for width * height pixels whose every byte the caller writes next
    // (a decoder's rows): nothing is filled in first.
    [[nodiscard]] bool initForOverwrite(int width, int height);

    // Writes a PNG (any other extension is refused and logged).
    [[nodiscard]] bool saveToFile(const std::string& fullPath) const;
    // The PNG encoding of the image; empty on failure.
    std::vector<uint8_t> encodePNG() const;

    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const uint8_t* getData() const { return pixels_.data(); }
    uint8_t* getData() { return pixels_.data(); }
    size_t getDataLen() const { return pixels_.size(); }
    // Out-of-range reads give transparent black.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& color);

private:
    int width_ = 0;
    int height_ = 0;
    bool setSize(int width, int height);

    std::vector<uint8_t, DefaultInitAllocator<uint8_t>> pixels_;
};

} // namespace e2d
