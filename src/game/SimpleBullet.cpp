// SimpleBullet: an enemy bullet that flies straight until it leaves the screen.
#include "game/SimpleBullet.h"

namespace kt_game_skyrift {

SimpleBullet* SimpleBullet::create(const e2d::Vec2& position, double direction, double speed,
                                   const char* texture, TextureResType resType) {
    // The constructor is private and createWithInit is no friend of this class, so the bullet is
    // built by hand. init runs first, as an argument, and its result is passed on with the bullet.
    auto* bullet = new SimpleBullet();
    return e2d::autoreleaseIfInitialised(bullet, bullet->init(position, direction, speed, texture, resType));
}

bool SimpleBullet::init(const e2d::Vec2& startPosition, double startDirection, double startSpeed,
                        const char* texture, TextureResType resType) {
    if (!EnemyBullet::init(startPosition, startDirection, startSpeed, texture, resType)) return false;
    type = OBJECT_SIMPLE_BULLET;
    return true;
}

// The elapsed time is ignored, and the isAlive test is left to flyIn, so a dead bullet stays where
// it is.
void SimpleBullet::move(float) {
    flyIn(Field::current());
}

} // namespace kt_game_skyrift
