// Boss_3: slides sideways, and every 250 turns (from turn 250) dives 70 steps
// towards the craft and climbs 70 steps back to its home line.
#pragma once

#include "game/Boss.h"

namespace kt_game_skyrift {

class Boss_3 : public Boss {
public:
    static constexpr int DIVE_PERIOD = 250;
    static constexpr int DIVE_STEPS = 70;
    static constexpr float DIVE_SPEED = 4.0f;

    static Boss_3* create(BulletMLParser* parser, const BossInfo& info);

    using Boss::init;
    bool init(BulletMLParser* parser, const BossInfo& info) override;
    void move(float dt) override;

    int lastTurn = 0;
    int phaseEnd = 0;
    int diveEnd = 0;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    Boss_3() = default;
};

} // namespace kt_game_skyrift
