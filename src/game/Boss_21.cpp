// Boss_21: a pause-and-slide boss.
#include "game/Boss_21.h"

namespace kt_game_skyrift {

Boss_21* Boss_21::create(BulletMLParser* parser, const BossInfo& info) {
    return e2d::createWithInit<Boss_21>(parser, info);
}

} // namespace kt_game_skyrift
