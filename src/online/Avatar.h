// Avatar: a player's picture cut to the avatar mask and framed.
//
// It shows its frame at once and the picture when it is there: from the
// cache, or once downloaded from its address. A failed download, or a body
// that is not a picture, shows the no-avatar picture instead and caches
// nothing, so a later avatar for that address tries again. The picture is
// scaled to the mask's width.
//
// Depends on: the engine's sprite, clipping node, image, texture and HTTP
// client; AvatarCache.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace e2d {
class HttpClient;
class HttpResponse;
class Texture2D;
} // namespace e2d

namespace kt_game_skyrift {

class Avatar : public e2d::Sprite {
public:
    [[nodiscard]] static Avatar* create(const std::string& address);
    bool init(const std::string& address);

    void _loadAvatar(const std::string& address);
    void _complete(e2d::HttpClient* client, e2d::HttpResponse* response);

    // The clipped picture, once built (null while the download runs).
    e2d::Node* getPicture() const { return picture; }

protected:
    Avatar() = default;
    using e2d::Sprite::init;

private:
    static e2d::Sprite* scaledToMask(e2d::Texture2D* texture);
    void buildPicture(e2d::Sprite* image);
    e2d::Texture2D* decodeBody(const e2d::HttpResponse& response) const;

    e2d::Node* picture = nullptr;
};

} // namespace kt_game_skyrift
