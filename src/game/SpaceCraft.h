// SpaceCraft: the player's ship, built from the equipped craft at its upgrade
// level. It has hit points, one vulnerable dead point and up to five gun slots,
// each on its own cool-down counted in update steps.
#pragma once

#include <string>
#include <vector>

#include "data/BulletInfo.h"
#include "data/CraftInfo.h"
#include "game/MovingSprite.h"

namespace kt_game_skyrift {

class Shot;

class SpaceCraft : public MovingSprite {
public:
    static constexpr int MAX_SLOTS = 5;

    // Null when the level is not covered by the record's per-level lists.
    [[nodiscard]] static SpaceCraft* create(const CraftInfo& info, int level);
    ~SpaceCraft() override;

    using MovingSprite::init;
    bool init(const CraftInfo& info, int level);

    // Every slot in order.
    void fire();
    void _fireSlot(int slot);
    Shot* _getShot(BulletInfo& info, int level);
    void _createAnimation();

    int beDamaged(int damage) override;
    void destroy() override;

    // Steps a slot waits after firing: ceil(reload * 60) in single precision.
    static int reloadSteps(float reloadSeconds);

    int level = 1;
    int hp = 0;
    int slots = 0;
    CraftInfo info;
    std::string plistName;
    std::vector<e2d::Vec2> slotOffsets;
    std::vector<int> lastFireTurns = std::vector<int>(MAX_SLOTS, 0);

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    SpaceCraft() = default;

private:
    void launchMissile(Shot* missile, float speed);
};

} // namespace kt_game_skyrift
