// Shot: the player's projectile, flying straight up until it leaves the screen or hits the boss.
#include "game/Shot.h"

#include "engine/base/Log.h"

namespace kt_game_skyrift {

Shot* Shot::create(BulletInfo& info, int level) {
    return e2d::createWithInit<Shot>(info, level);
}

// Level n reads entry n - 1, so level 3 takes speed[2] and damage[2]. Level 0 would wrap to a huge
// index; the test refuses it before any field of the shot is set.
bool Shot::init(BulletInfo& bulletInfo, int bulletLevel) {
    const size_t index = static_cast<size_t>(bulletLevel - 1);
    if (bulletLevel < 1 || index >= bulletInfo.speed.size() || index >= bulletInfo.damage.size()) {
        e2d::logTagged("game", "Shot::init: bullet type %d has no level %d", bulletInfo.id, bulletLevel);
        return false;
    }
    if (!MovingSprite::init()) return false;
    info = bulletInfo;
    level = bulletLevel;
    direction = 0;
    speed = info.speed[index];
    damage = info.damage[index];
    setSpriteFrame("craft_bullet_" + std::to_string(info.textureId) + ".png");
    type = OBJECT_SHOT;
    return true;
}

// The elapsed time is ignored: each call is one step, and the boundary test comes second so that
// it judges the new position.
void Shot::move(float) {
    if (!isAlive) return;
    stepStraight();
    checkOutOfWall();
}

} // namespace kt_game_skyrift
