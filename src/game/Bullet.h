// Bullet: a sprite a pattern can drive: the base of the boss. (The bullets the
// patterns fire are enemy bullets, drawn by bullet runs.)
#pragma once

#include "game/MovingSprite.h"

namespace kt_game_skyrift {

class Bullet : public MovingSprite {
public:
    using MovingSprite::init;
    bool init() override;
    bool init(const e2d::Vec2& position, double direction, double speed, const char* texture,
              TextureResType resType);

protected:
    Bullet() = default;
};

} // namespace kt_game_skyrift
