// ImageHeader: the format and pixel size an encoded picture declares, read
// from its first bytes without decoding it, so that a picture too large to
// hold can be refused before any pixel memory is asked for.
//
// PNG gives its size in the IHDR chunk that must come first, and a PNG whose
// chunks run past its end (or that has no IEND) declares no size; JPEG gives
// it in the first start-of-frame segment. Anything else is UNKNOWN.
#pragma once

#include <cstddef>
#include <cstdint>

namespace e2d {

struct ImageHeader {
    enum class Format { UNKNOWN, PNG, JPEG };

    // Larger pictures are refused: the biggest sheet the game packs is well
    // inside, and a side or area past these is a damaged or hostile file.
    static constexpr int MAX_SIDE = 8192;
    static constexpr int64_t MAX_PIXELS = 4096LL * 4096LL;

    Format format = Format::UNKNOWN;
    // 0 when the header is cut short, malformed or declares no size.
    int width = 0;
    int height = 0;

    static ImageHeader read(const uint8_t* bytes, size_t size);

    bool hasSize() const { return width > 0 && height > 0; }
    bool withinLimits() const {
        return hasSize() && width <= MAX_SIDE && height <= MAX_SIDE &&
               static_cast<int64_t>(width) * height <= MAX_PIXELS;
    }
};

} // namespace e2d
