// Boss_1: a pause-and-slide boss.
#include "game/Boss_1.h"

namespace kt_game_skyrift {

Boss_1* Boss_1::create(BulletMLParser* parser, const BossInfo& info) {
    return e2d::createWithInit<Boss_1>(parser, info);
}

} // namespace kt_game_skyrift
