// ActionBullet: an enemy bullet with a pattern runner of its own, which can turn
// it, change its speed, fire further bullets and make it vanish.
#pragma once

#include <optional>

#include "game/BulletCommand.h"
#include "game/EnemyBullet.h"
#include "game/HeadingSines.h"

class BulletMLState;

namespace kt_game_skyrift {

class ActionBullet final : public EnemyBullet {
public:
    // The runner takes the state over, also when creation fails (the state is
    // then deleted here).
    [[nodiscard]] static ActionBullet* create(BulletMLState* state, const e2d::Vec2& position,
                                              double direction, double speed, const char* texture,
                                              TextureResType resType);
    ~ActionBullet() override;

    bool init(BulletMLState* state, const e2d::Vec2& position, double direction, double speed,
              const char* texture, TextureResType resType);
    void move(float dt) override;
    // The step of move(), with the field read once for the controller's whole step.
    void flyIn(const Field& field);

    // The bullet's own runner: it lives inside the bullet, which a move reads anyway.
    BulletCommand* runner() { return &*command_; }
    const BulletCommand* runner() const { return &*command_; }

private:
    ActionBullet() { shape_ = Shape::ACTION_BULLET; }
    // Turns the picture to the heading.
    void turnToHeading();

    // Always set once the bullet is made (a bullet whose init fails is never handed out).
    std::optional<BulletCommand> command_;
    // The runner's ramps turn the bullet a little on every step.
    HeadingSines sines_;
};

} // namespace kt_game_skyrift
