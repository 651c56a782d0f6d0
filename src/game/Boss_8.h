// Boss_8: a boss that stays where its entry flight left it; only its pattern moves.
#pragma once

#include "game/Boss.h"

namespace kt_game_skyrift {

class Boss_8 : public Boss {
public:
    static Boss_8* create(BulletMLParser* parser, const BossInfo& info);

    using Boss::init;
    bool init(BulletMLParser* parser, const BossInfo& info) override;
    void move(float dt) override;

    int lastTurn = 0;
    int phaseEnd = 0;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    Boss_8() = default;
};

} // namespace kt_game_skyrift
