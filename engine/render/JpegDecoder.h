// JpegDecoder: JPEG bytes into an Image's RGBA rows with libjpeg, decoded
// straight into the image's own pixels (alpha 255).
//
// Grey and colour pictures are read; others (CMYK) are refused. Bytes that do
// not decode leave the image empty and the reason in `error`; a picture cut
// short decodes with its missing part grey, as libjpeg gives it. Depends on
// libjpeg only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace e2d {

class Image;

class JpegDecoder {
public:
    JpegDecoder() = delete;

    [[nodiscard]] static bool decode(const uint8_t* bytes, size_t size, Image& out, std::string& error);
};

} // namespace e2d
