#include "game/Boss_1.h"

namespace kt_game_skyrift {

Boss_1* Boss_1::create(BulletMLParser* parser, const BossInfo& info) {
    auto* boss = new Boss_1();
    if (boss->init(parser, info)) {
        boss->autorelease();
        return boss;
    }
    delete boss;
    return nullptr;
}

} // namespace kt_game_skyrift
