#include "game/Boss_4.h"

namespace kt_game_skyrift {

Boss_4* Boss_4::create(BulletMLParser* parser, const BossInfo& info) {
    auto* boss = new Boss_4();
    if (boss->init(parser, info)) {
        boss->autorelease();
        return boss;
    }
    delete boss;
    return nullptr;
}

} // namespace kt_game_skyrift
