// PngRepack: writes a PNG file again with the same pixels, every row filtered
// "up" (zlib at its usual level 6: level 9 is 2-10 times slower to write for
// 3-7 % smaller files that decode no faster). Cairo's writer leaves
// libpng's adaptive filter choice, which picks Paeth for most rows of the
// generated pictures; those decode about half as fast as "up" rows and come out
// larger too, so the content build repacks every picture it writes.
// Depends on libpng only; the colour type, bit depth and every byte of every
// row stay as they were (ancillary chunks such as text or gamma are dropped:
// the game reads none of them).
#pragma once

#include <string>

namespace kt_game_skyrift::tools {

class PngRepack {
public:
    struct Result {
        bool ok = false;
        // A kind of picture this does not rewrite (interlaced, with a palette or
        // a transparency chunk; the generator writes none): ok, file untouched.
        bool skipped = false;
        // Why the file was left alone when it was.
        std::string error;
        long bytesBefore = 0;
        long bytesAfter = 0;
    };

    // Repacks the file in place, through a temporary file beside it; on any
    // error the original stays untouched.
    [[nodiscard]] static Result repackFile(const std::string& path);
};

} // namespace kt_game_skyrift::tools
