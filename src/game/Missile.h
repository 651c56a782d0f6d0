// Missile: a shot that flies a curve to where the boss was at launch and
// explodes at the end. Its motion comes from its flight action; its step only
// turns the nose along the flight.
#pragma once

#include "game/Shot.h"

namespace kt_game_skyrift {

class Missile : public Shot {
public:
    [[nodiscard]] static Missile* create(BulletInfo& info, int level);

    void move(float dt) override;
    void destroy() override;

    e2d::Vec2 lastPosition;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    Missile() = default;
};

} // namespace kt_game_skyrift
