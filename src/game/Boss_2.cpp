// Boss_2: a pause-and-slide boss.
#include "game/Boss_2.h"

namespace kt_game_skyrift {

Boss_2* Boss_2::create(BulletMLParser* parser, const BossInfo& info) {
    return e2d::createWithInit<Boss_2>(parser, info);
}

} // namespace kt_game_skyrift
