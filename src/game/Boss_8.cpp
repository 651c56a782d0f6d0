// Boss_8: a boss that stays where its entry flight left it; only its pattern moves.
#include "game/Boss_8.h"

namespace kt_game_skyrift {

Boss_8* Boss_8::create(BulletMLParser* parser, const BossInfo& info) {
    return e2d::createWithInit<Boss_8>(parser, info);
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
