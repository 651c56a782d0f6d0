// The stand-in's profile pictures: a 128 x 128 PNG per player, a mirrored
// 5 x 5 pattern in a colour, both drawn from the SHA-256 of platform and
// name, so a player always gets the same picture and two players rarely share one.
// Depends on: libpng.
#pragma once

#include <string>

namespace skyrift::server {

class AvatarPicture {
public:
    static constexpr int SIZE = 128;
    // The PNG file's bytes; empty (with a log line) if encoding fails.
    static std::string png(const std::string& platform, const std::string& player);
};

} // namespace skyrift::server
