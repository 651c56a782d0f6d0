// Boss_7: a pause-and-slide boss.
#pragma once

#include "game/PausingBoss.h"

namespace kt_game_skyrift {

// Adds no state or movement of its own; how it behaves comes from PausingBoss.
class Boss_7 : public PausingBoss {
public:
    static Boss_7* create(BulletMLParser* parser, const BossInfo& info);

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    // Protected, hence the friend declaration for createWithInit.
    Boss_7() = default;
};

} // namespace kt_game_skyrift
