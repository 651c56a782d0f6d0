// AvatarCache: every downloaded avatar picture, by address, for the rest of
// the run, so one address is downloaded once. The cache holds a reference
// to each texture; clear() (when the player quits) drops them all.
#pragma once

#include <map>
#include <string>

namespace e2d {
class Texture2D;
}

namespace kt_game_skyrift {

class AvatarCache {
public:
    static e2d::Texture2D* getAvatar(const std::string& address);
    // The first texture of an address stays; a later one is not stored.
    static void addAvatar(const std::string& address, e2d::Texture2D* texture);
    static void clear();

private:
    static std::map<std::string, e2d::Texture2D*> avatars;
};

} // namespace kt_game_skyrift
