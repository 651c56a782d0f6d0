// SimpleBullet: an enemy bullet that flies straight until it leaves the screen.
#pragma once

#include "game/EnemyBullet.h"

namespace kt_game_skyrift {

class SimpleBullet final : public EnemyBullet {
public:
    // Null when the picture cannot be found (for example a frame no loaded sheet holds).
    [[nodiscard]] static SimpleBullet* create(const e2d::Vec2& position, double direction, double speed,
                                              const char* texture, TextureResType resType);

    bool init(const e2d::Vec2& position, double direction, double speed, const char* texture,
              TextureResType resType);
    void move(float dt) override;
    // The step of move(), with the field read once for the controller's whole step.
    void flyIn(const Field& field) {
        if (!isAlive) return;
        moveTo(pointAhead(), field);
        if (field.isOutside(position)) isAlive = false;
    }

private:
    SimpleBullet() { shape_ = Shape::SIMPLE_BULLET; }
};

} // namespace kt_game_skyrift
