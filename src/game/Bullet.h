// Bullet: an enemy object a pattern can drive. Base of the simple and action
// bullets and of the boss.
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
