#include "game/Boss_8.h"

namespace kt_game_skyrift {

Boss_8* Boss_8::create(BulletMLParser* parser, const BossInfo& info) {
    auto* boss = new Boss_8();
    if (boss->init(parser, info)) {
        boss->autorelease();
        return boss;
    }
    delete boss;
    return nullptr;
}

bool Boss_8::init(BulletMLParser* parser, const BossInfo& info) {
    if (!Boss::init(parser, info)) return false;
    lastTurn = phaseEnd = 0;
    return true;
}

void Boss_8::move(float) {
    if (!isAlive) return;
    lastTurn = runPattern();
}

} // namespace kt_game_skyrift
