// Bullet: a sprite a pattern can drive: the base of the boss.
#include "game/Bullet.h"

namespace kt_game_skyrift {

bool Bullet::init() {
    return MovingSprite::init();
}

bool Bullet::init(const e2d::Vec2& startPosition, double startDirection, double startSpeed,
                  const char* texture, TextureResType resType) {
    return MovingSprite::init(startPosition, startDirection, startSpeed, texture ? texture : "", resType);
}

} // namespace kt_game_skyrift
