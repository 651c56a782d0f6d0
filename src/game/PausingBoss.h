// PausingBoss: the pause-and-slide movement shared by bosses 1, 2, 4, 7 and 21.
// At every turn that is a multiple of 200 the boss holds still for 100 turns,
// then slides sideways until the next multiple of 200.
#pragma once

#include "game/Boss.h"

namespace kt_game_skyrift {

class PausingBoss : public Boss {
public:
    using Boss::init;
    bool init(BulletMLParser* parser, const BossInfo& info) override;
    void move(float dt) override;

    int lastTurn = 0;
    int phaseEnd = 0;

protected:
    PausingBoss() = default;
};

} // namespace kt_game_skyrift
