#include "game/Boss_2.h"

namespace kt_game_skyrift {

Boss_2* Boss_2::create(BulletMLParser* parser, const BossInfo& info) {
    auto* boss = new Boss_2();
    if (boss->init(parser, info)) {
        boss->autorelease();
        return boss;
    }
    delete boss;
    return nullptr;
}

} // namespace kt_game_skyrift
