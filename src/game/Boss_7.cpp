// Boss_7: a pause-and-slide boss.
#include "game/Boss_7.h"

namespace kt_game_skyrift {

Boss_7* Boss_7::create(BulletMLParser* parser, const BossInfo& info) {
    return e2d::createWithInit<Boss_7>(parser, info);
}

} // namespace kt_game_skyrift
