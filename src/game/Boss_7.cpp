#include "game/Boss_7.h"

namespace kt_game_skyrift {

Boss_7* Boss_7::create(BulletMLParser* parser, const BossInfo& info) {
    auto* boss = new Boss_7();
    if (boss->init(parser, info)) {
        boss->autorelease();
        return boss;
    }
    delete boss;
    return nullptr;
}

} // namespace kt_game_skyrift
