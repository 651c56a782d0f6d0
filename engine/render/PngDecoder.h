// PngDecoder: PNG bytes into an Image's RGBA rows with libpng, in one pass
// and straight into the image's own pixels.
//
// Every PNG colour type comes out as 8-bit RGBA with straight alpha: palettes
// and grey expanded, transparency chunks turned into alpha, 16-bit channels
// cut to their high byte, interlacing undone, and no gamma or colour-space
// change. Bytes that do not decode leave the image empty and the reason in
// `error`. Depends on libpng only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace e2d {

class Image;

class PngDecoder {
public:
    PngDecoder() = delete;

    [[nodiscard]] static bool decode(const uint8_t* bytes, size_t size, Image& out, std::string& error);
};

} // namespace e2d
