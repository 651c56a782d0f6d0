// Boss: the enemy of a level. An enemy bullet in its own right, driven by the
// level's pattern through its own runner, with hit points, a ping-pong frame
// animation and a movement rule that depends on the variant. The base rule
// slides sideways 2 points per step, bouncing off the screen edges.
//
// A boss built without a pattern document (missing or broken pattern file)
// fires nothing but still moves, takes hits and can be beaten.
#pragma once

#include <string>

#include "data/BossInfo.h"
#include "game/Bullet.h"

class BulletMLParser;

namespace e2d {
class SpriteFrame;
}

namespace kt_game_skyrift {

class BulletCommand;

class Boss : public Bullet {
public:
    [[nodiscard]] static Boss* create(BulletMLParser* parser, const BossInfo& info);
    ~Boss() override;

    using Bullet::init;
    virtual bool init(BulletMLParser* parser, const BossInfo& info);
    virtual void createAnimation();

    void move(float dt) override;
    int beDamaged(int damage) override;
    void destroy() override;

    int hp = 0;
    // Owned; null when the level has no usable pattern document.
    BulletCommand* runner = nullptr;
    int id = 0;
    int textureId = 0;
    int maxHp = 0;
    std::string actionBulletTexture;
    std::string simpleBulletTexture;
    std::string plistName;
    e2d::SpriteFrame* firstFrame = nullptr;
    e2d::Sprite* animSprite = nullptr;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    Boss() = default;
    // Runs the pattern once and answers the turn it ran at.
    int runPattern();
    // x += direction * speed, turning back past either screen edge (x is not clamped).
    void slide();
};

} // namespace kt_game_skyrift
