// Md5: the MD5 digest (RFC 1321) that the request signature is made of. Our
// own, a few dozen lines, so that the game need not load a crypto library of
// several megabytes at every start for one digest of a short text. The
// signature is a checksum the server asks for, not a secret: MD5 is what the
// server's protocol names. Depends on the standard library only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kt_game_skyrift {

class Md5 {
public:
    using Digest = std::array<uint8_t, 16>;

    [[nodiscard]] static Digest digest(const std::string& text);
    // The digest as 32 lower-case hexadecimal digits.
    [[nodiscard]] static std::string hex(const std::string& text);
};

} // namespace kt_game_skyrift
