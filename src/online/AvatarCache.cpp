// AvatarCache: the textures of downloaded avatars.
#include "online/AvatarCache.h"

#include "engine/render/Texture2D.h"

namespace kt_game_skyrift {

// Lookup and insertion share one static map in which each entry holds its own reference, taken on
// insertion and given back when the map is cleared; a lookup returns the bare pointer without
// adding one.
std::map<std::string, e2d::Texture2D*> AvatarCache::avatars;

e2d::Texture2D* AvatarCache::getAvatar(const std::string& address) {
    auto found = avatars.find(address);
    return found == avatars.end() ? nullptr : found->second;
}

void AvatarCache::addAvatar(const std::string& address, e2d::Texture2D* texture) {
    if (!texture || avatars.count(address)) return;
    texture->retain();
    avatars.emplace(address, texture);
}

void AvatarCache::clear() {
    for (auto& [address, texture] : avatars)
        texture->release();
    avatars.clear();
}

} // namespace kt_game_skyrift
