// Shot: the player's projectile, flying straight up until it leaves the screen
// or hits the boss.
#pragma once

#include "data/BulletInfo.h"
#include "game/MovingSprite.h"

namespace kt_game_skyrift {

class Shot : public MovingSprite {
public:
    [[nodiscard]] static Shot* create(BulletInfo& info, int level);

    using MovingSprite::init;
    virtual bool init(BulletInfo& info, int level);
    void move(float dt) override;

    BulletInfo info;
    int level = 1;
    // Hit points one shot takes from the boss.
    int damage = 0;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    Shot() = default;
};

} // namespace kt_game_skyrift
