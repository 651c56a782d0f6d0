#include "game/Boss_21.h"

namespace kt_game_skyrift {

Boss_21* Boss_21::create(BulletMLParser* parser, const BossInfo& info) {
    auto* boss = new Boss_21();
    if (boss->init(parser, info)) {
        boss->autorelease();
        return boss;
    }
    delete boss;
    return nullptr;
}

} // namespace kt_game_skyrift
